#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"
#include "game/frontend/store_links.h"

// The first scene of the app: on a first start (or until the player accepts)
// it shows the consent dialog; either way it then moves on to SplashScreen.
// The answer lives in the preferences as "IsFirstTime": 0 not given, 1 given.
class Concent : public engine::Component {
 public:
  std::string PrivacyPolicyLink = store_links::kPrivacyPolicy;
  std::string SplashScreen = "Splash";
  // Hidden until the dialog is needed.
  engine::Ref<engine::Object> dialog;

  // Records the consent (written to disk at once), then moves on.
  void Yes();
  // Moves on without recording anything: the dialog comes back next start.
  void No();
  // Opens the privacy policy; the dialog stays waiting for an answer.
  void openPrivacyPolicy();

  static constexpr const char* kKey = "IsFirstTime";

  static void describe(engine::TypeBuilder<Concent>& t);

 protected:
  void start() override;

 private:
  void showDialog(bool shown);
};
