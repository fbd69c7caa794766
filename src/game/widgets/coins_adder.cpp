#include "game/widgets/coins_adder.h"

#include <cstdlib>
#include <string>

#include "game/progress/game_manager.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"

void CoinsAdder::start() {
  GameManager::LoadProgressOnce();
  if (coins) coins->text = std::to_string(SaveData::Instance().Coins);
}

void CoinsAdder::update() {
  if (addNow) {
    totalCoins = SaveData::Instance().Coins;
    addNow = false;
    if (gain) gain->text = (addCoins < 0 ? "" : "+") + std::to_string(addCoins);
    startRoutine(CoinsAddition());
    if (coinsAnim) coinsAnim->setActive(true);
  }
  if (resetNow) {
    resetNow = false;
    totalCoins = 0;
    addCoins = 0;
  }
}

CoinsAdder::Split CoinsAdder::SplitAmount(int amount, int iterations) {
  Split s;
  // A step count of 0 would divide by zero; it takes the one-coin path below.
  s.perStep = iterations != 0 ? amount / iterations : 0;
  if (s.perStep == 0) {
    // One coin per step, as many steps as the amount. A negative amount (a
    // charge) steps down one coin at a time rather than being dropped.
    s.perStep = amount < 0 ? -1 : 1;
    s.steps = std::abs(amount);
    s.remainder = 0;
  } else {
    s.steps = iterations;
    s.remainder = amount - s.perStep * iterations;
  }
  return s;
}

void CoinsAdder::show() {
  if (coins) coins->text = std::to_string(totalCoins);
}

engine::Routine CoinsAdder::CoinsAddition() {
  const Split split = SplitAmount(addCoins, doItrations);
  // The whole amount is the player's, and on disk, before the count shows it:
  // a game closed or a scene left halfway through the count-up must not keep
  // only the steps shown so far.
  SaveData::Instance().ChangeCoins(addCoins);
  Tov_SaveLoad::SaveProgress();
  if (coinSound) coinSound->play();
  for (int i = 0; i < split.steps; ++i) {
    totalCoins = SaveData::CoinsAfter(totalCoins, split.perStep);
    show();
    co_await engine::waitRealSeconds(0.1f);
  }
  totalCoins = SaveData::CoinsAfter(totalCoins, split.remainder);
  show();
  if (coinSound) coinSound->stop();
  Tov_SaveLoad::SaveProgress();
  if (coinsAnim) coinsAnim->setActive(false);
}

void CoinsAdder::describe(engine::TypeBuilder<CoinsAdder>& t) {
  t.setting("coins", &CoinsAdder::coins)
      .setting("totalCoins", &CoinsAdder::totalCoins)
      .setting("addCoins", &CoinsAdder::addCoins)
      .setting("doItrations", &CoinsAdder::doItrations)
      .setting("addNow", &CoinsAdder::addNow)
      .setting("resetNow", &CoinsAdder::resetNow)
      .setting("coinSound", &CoinsAdder::coinSound)
      .setting("coinsAnim", &CoinsAdder::coinsAnim)
      .setting("gain", &CoinsAdder::gain);
}
