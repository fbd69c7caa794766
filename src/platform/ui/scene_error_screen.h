#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"

namespace engine {

class Engine;
class Text;

// What a player sees when a scene asked for during the game cannot be opened
// (its file, or a prefab it uses, is broken or missing): a plain notice over
// the screen they are on, which keeps running beneath it, and one way on.
// The way on is back to the home scene; when the home scene itself is what
// cannot be opened, it closes the game with the exit code given to install.
// The log says what exactly was wrong.
//
// Objects: "SceneError" (with "Card/Title", "Card/Message", "Card/Way");
// Escape, the back key and Enter press "Way".
class SceneErrorScreen : public Component {
 public:
  static constexpr int kSortingOrder = 29000;  // over every scene, under the ad screen

  // From now on every failed load of `engine` shows the notice.
  static void install(Engine& engine, std::string homeScene, int quitExitCode);
  static SceneErrorScreen* find();

  const std::string& failedScene() const { return failed_; }
  bool leadsHome() const { return leadsHome_; }
  // The notice's button: back to the home scene, or close the game.
  void wayOn();

  static void describe(TypeBuilder<SceneErrorScreen>& t);

 private:
  static void shown(Engine& engine, const std::string& failed, const std::string& home,
                    int quitExitCode);

  std::string failed_;
  std::string home_;
  bool leadsHome_ = true;
  int quitExitCode_ = 1;
  Ref<Text> message_;
  Ref<Text> wayLabel_;
};

}  // namespace engine
