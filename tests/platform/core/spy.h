/*
 * Supplies a component that writes down the lifecycle calls it gets, so tests can compare the
 * order of calls, also across several spies sharing one journal.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/data/type_builder.h"

namespace testing_support {

// Records every lifecycle call as "<tag>:<call>" in a shared journal.
class Spy : public engine::Component {
 public:
  std::string tag = "spy";
  // Not owned. It has to outlive the spy, because "destroy" is noted too; null turns recording
  // off.
  std::vector<std::string>* journal = nullptr;
  // Runs after "update" is noted, so whatever the hook records follows that entry.
  std::function<void(Spy&)> onUpdate;
  std::function<void(Spy&)> onAwake;
  int calls = 0;

  void note(const std::string& what) {
    if (journal) journal->push_back(tag + ":" + what);
  }
  void poke() { ++calls; note("poke"); }
  void pokeWith(int n) { calls += n; note("poke" + std::to_string(n)); }

  // Makes the tag and both operations reachable by name; the journal and the hooks can be set from
  // code only.
  static void describe(engine::TypeBuilder<Spy>& t) {
    t.setting("tag", &Spy::tag).operation("poke", &Spy::poke).operation("pokeWith", &Spy::pokeWith);
  }

 protected:
  void awake() override {
    note("awake");
    if (onAwake) onAwake(*this);
  }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

inline void registerSpy() { engine::registerComponent<Spy>("Spy"); }

}  // namespace testing_support
