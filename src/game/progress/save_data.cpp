/*
 * Fills a save record from given values, putting fresh parts in place of null ones, and works out
 * coin balances that stay within 0 and kMaxCoins.
 */
#include "game/progress/save_data.h"

#include <algorithm>
#include <utility>

namespace {
// A null argument would leave the record with a member the file cannot show.
template <class T>
std::shared_ptr<T> orFresh(std::shared_ptr<T> shared) {
  return shared ? std::move(shared) : std::make_shared<T>();
}
}  // namespace

// Runs the default constructor first, so members without a parameter here keep their defaults.
SaveData::SaveData(bool ads, int levelsUnlocked, int eventsUnlocked, int coins, bool soundOn,
                   bool musicOn, bool vibrationOn, bool rightControls,
                   std::shared_ptr<std::vector<PlayerProps>> _players,
                   std::shared_ptr<SelectionElements> _selectionElements,
                   std::shared_ptr<CasulProps> _CasulProps,
                   std::shared_ptr<DressUpProps> _DressUpProps,
                   std::shared_ptr<FashionDivaProps> _FashionDivaProps,
                   std::shared_ptr<FashionSagaProps> _FashionSagaProps)
    : SaveData() {
  RemoveAds = ads;
  LevelsUnlocked = levelsUnlocked;
  EventsUnlocked = eventsUnlocked;
  Coins = coins;
  isSound = soundOn;
  isMusic = musicOn;
  isVibration = vibrationOn;
  isRightControls = rightControls;
  // A part that is not null is handed on as the same object, not copied, so the caller's other
  // pointers to it still reach it.
  Players = orFresh(std::move(_players));
  vapeSelectionProps = orFresh(std::move(_selectionElements));
  casualProps = orFresh(std::move(_CasulProps));
  dressUpProps = orFresh(std::move(_DressUpProps));
  fashionDivaProps = orFresh(std::move(_FashionDivaProps));
  fashionSagaProps = orFresh(std::move(_FashionSagaProps));
}

int SaveData::CoinsAfter(int balance, long long by) {
  // A change beyond any balance is cut first, so the sum itself cannot overflow.
  constexpr long long kBeyond = 2LL * kMaxCoins + 2;
  const long long sum = static_cast<long long>(balance) + std::clamp(by, -kBeyond, kBeyond);
  // A balance of 50 changed by -80 sums to -30 and comes back as 0; the shortfall is not reported,
  // so a caller that must refuse a purchase has to compare first.
  return static_cast<int>(std::clamp(sum, 0LL, static_cast<long long>(kMaxCoins)));
}
