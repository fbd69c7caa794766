/*
 * Answers the engine's failed scene loads with a notice built in code, whose one button loads the
 * home scene or asks the engine to quit. install() registers a handler that calls shown(), which
 * finds the notice or builds it and then rewrites its state and texts, so a second failure reuses
 * the same object. Button and keys both end in wayOn(), which acts on what the last shown()
 * stored.
 */
#include "platform/ui/scene_error_screen.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/key_navigation.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_build.h"

namespace engine {
namespace {

constexpr const char* kObjectName = "SceneError";

}  // namespace

void SceneErrorScreen::install(Engine& engine, std::string homeScene, int quitExitCode) {
  engine.setSceneLoadFailedHandler(
      [&engine, home = std::move(homeScene), quitExitCode](const std::string& failed) {
        shown(engine, failed, home, quitExitCode);
      });
}

SceneErrorScreen* SceneErrorScreen::find() {
  if (!Engine::hasCurrent()) return nullptr;
  Object* o = Engine::current().sceneRoot().find(kObjectName);
  // A notice already marked for destruction counts as absent, so shown() builds a new one instead
  // of writing into one about to go.
  return o && !o->isDestroyPending() ? o->getComponent<SceneErrorScreen>() : nullptr;
}

void SceneErrorScreen::shown(Engine& engine, const std::string& failed, const std::string& home,
                             int quitExitCode) {
  SceneErrorScreen* screen = find();
  if (!screen) {
    // Built in code: the content that could not be read is no place to take it from.
    auto root = std::make_unique<Object>(kObjectName);
    stretched(*root);
    root->addComponent<Canvas>().sortingOrder = kSortingOrder;
    addImage(*root, {18, 16, 28, 235});  // catches every tap meant for the screen beneath
    Object& card = *root->createChild("Card");
    card.size = {920, 900};
    addImage(card, {246, 240, 250, 255});
    addLabel(card, "Title", "Something went wrong", 76, {0, 300}, {820, 120}, {107, 31, 86, 255});
    Text& message = addLabel(card, "Message", "", 46, {0, 40}, {820, 360}, {40, 20, 40, 255});
    message.wrap = true;
    auto& s = root->addComponent<SceneErrorScreen>();
    Object& way = addButton(card, "Way", "", {0, -300}, {640, 140}, {107, 31, 86, 255},
                            [self = Ref<SceneErrorScreen>(&s)] {
                              if (self) self->wayOn();
                            });
    // `modal` keeps its default of true, so a StripNavigator drawn beneath ignores the arrow keys
    // while the notice is up.
    auto& keys = root->addComponent<KeyPanel>();
    keys.backButton = Ref<Button>(way.getComponent<Button>());
    keys.defaultButton = keys.backButton;
    s.message_ = Ref<Text>(&message);
    s.wayLabel_ = Ref<Text>(way.find("Label")->getComponent<Text>());
    engine.addToScene(std::move(root));
    screen = &s;
  }
  screen->failed_ = failed;
  screen->home_ = home;
  screen->quitExitCode_ = quitExitCode;
  // Home is offered only if it is named, is not the scene that just failed and has a build index.
  // With home "Menu", a failed "Shop" leads home, a failed "Menu" does not.
  screen->leadsHome_ = !home.empty() && failed != home && engine.buildIndexOf(home) >= 0;
  if (Text* m = screen->message_.get())
    m->text = screen->leadsHome_
                  ? "The next screen could not be opened: the game's files for it are damaged."
                  : "The game could not go on: the files of its main screen are damaged. "
                    "Reinstalling it should help.";
  if (Text* l = screen->wayLabel_.get())
    l->text = screen->leadsHome_ ? "Back to the main menu" : "Close the game";
  log("Scene '" + failed + "' could not be opened; the player is offered " +
      (screen->leadsHome_ ? "the way back to '" + home + "'." : std::string("to close the game.")));
}

void SceneErrorScreen::wayOn() {
  Engine& engine = Engine::current();
  // If this load fails as well, shown() runs again with `failed` equal to home, and the same
  // button then closes the game.
  if (leadsHome_) {
    log("Going back to '" + home_ + "' after '" + failed_ + "' could not be opened.");
    engine.loadScene(home_);
    return;
  }
  log("Closing the game: '" + failed_ + "' could not be opened.");
  engine.requestQuit(quitExitCode_);
}

void SceneErrorScreen::describe(TypeBuilder<SceneErrorScreen>& t) {
  t.field("failedScene", &SceneErrorScreen::failed_)
      .field("leadsHome", &SceneErrorScreen::leadsHome_);
  t.operation("wayOn", &SceneErrorScreen::wayOn);
}

}  // namespace engine
