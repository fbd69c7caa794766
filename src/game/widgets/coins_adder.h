#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/data/type_builder.h"
#include "platform/media/sound_source.h"
#include "platform/ui/text.h"

// The coin counter: shows the balance and, when a caller sets addCoins and
// then addNow, counts addCoins into the balance in doItrations steps of real
// time, with a sound and an effect, and saves at the end. The caller never
// adds the amount itself. resetNow zeroes totalCoins and addCoins.
class CoinsAdder : public engine::Component {
 public:
  engine::Ref<engine::Text> coins;
  int totalCoins = 0;
  int addCoins = 0;
  int doItrations = 10;
  bool addNow = false;
  bool resetNow = false;
  engine::Ref<engine::SoundSource> coinSound;  // optional
  engine::Ref<engine::Object> coinsAnim;       // optional
  // Optional: says what a count-up adds ("+2000") from its first step.
  engine::Ref<engine::Text> gain;

  // The count-up; the first step runs when it is started.
  engine::Routine CoinsAddition();

  // How an amount splits into steps: `steps` of `perStep`, then `remainder`.
  struct Split {
    int perStep = 0;
    int steps = 0;
    int remainder = 0;
  };
  static Split SplitAmount(int amount, int iterations);

  static void describe(engine::TypeBuilder<CoinsAdder>& t);

 protected:
  void start() override;
  void update() override;
  bool wantsUpdate() const override { return addNow || resetNow; }

 private:
  void show();
};
