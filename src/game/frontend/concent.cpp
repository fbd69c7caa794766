/*
 * Decides at scene start whether the player still has to be asked. A stored answer other than 0,
 * or a missing dialog, goes straight through No(); otherwise the dialog waits until Yes() or No(),
 * both offered as operations in describe(), closes it and loads the next scene.
 */
#include "game/frontend/concent.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/preferences.h"
#include "platform/services/url_opener.h"

void Concent::start() {
  engine::Preferences& prefs = engine::preferences();
  if (!prefs.hasKey(kKey)) prefs.setInt(kKey, 0);
  if (prefs.getInt(kKey) != 0) {
    // No() doubles as the plain way onward: it writes nothing, so a 1 stored earlier survives.
    No();
    return;
  }
  if (!dialog) {
    // Without a dialog nobody can answer: go on rather than stay stuck here.
    engine::log("Concent on '" + object().path() + "' has no dialog to show; going on without asking.");
    No();
    return;
  }
  showDialog(true);
}

void Concent::Yes() {
  engine::Preferences& prefs = engine::preferences();
  prefs.setInt(kKey, 1);
  // The game goes on either way; the dialog simply comes back next start.
  if (!prefs.save())
    engine::log("Consent: the answer could not be written (" + prefs.lastError() +
                "); the dialog will be shown again at the next start.");
  engine::loadScene(SplashScreen);
  showDialog(false);
}

void Concent::No() {
  showDialog(false);
  engine::loadScene(SplashScreen);
}

void Concent::openPrivacyPolicy() {
  engine::openUrl(PrivacyPolicyLink);
}

void Concent::showDialog(bool shown) {
  // The dialog may be missing here, since start() also calls No() when there is none.
  if (engine::Object* panel = dialog.get()) panel->setActive(shown);
}

void Concent::describe(engine::TypeBuilder<Concent>& t) {
  t.setting("PrivacyPolicyLink", &Concent::PrivacyPolicyLink)
      .setting("SplashScreen", &Concent::SplashScreen)
      .setting("dialog", &Concent::dialog)
      .operation("Yes", &Concent::Yes)
      .operation("No", &Concent::No)
      .operation("openPrivacyPolicy", &Concent::openPrivacyPolicy);
}
