#include <gtest/gtest.h>

#include <memory>

#include "game/widgets/panel_switch.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

// The coins panel opens over the offer: the offer's card is hidden while it
// shows and back when it closes; a card that was hidden already stays so.
TEST(PanelSwitch, APanelOverAnotherHidesItWhileItShows) {
  engine::setLogToStdout(false);
  engine::Engine e;
  engine::Object* offer = e.addToScene(std::make_unique<engine::Object>("Offer"));
  engine::Object* card = offer->createChild("Card");
  auto built = std::make_unique<engine::Object>("NeedCoins");
  built->setActive(false);
  auto& over = built->addComponent<PanelSwitch>();
  over.covers = card;
  e.addToScene(std::move(built));

  over.Show();
  EXPECT_FALSE(card->activeSelf());
  over.Hide();
  EXPECT_TRUE(card->activeSelf());

  card->setActive(false);
  over.Show();
  over.Hide();
  EXPECT_FALSE(card->activeSelf());
}

}  // namespace
