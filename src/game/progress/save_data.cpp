#include "game/progress/save_data.h"

#include <utility>

namespace {
// A null argument would leave the record with a member the file cannot show.
template <class T>
std::shared_ptr<T> orFresh(std::shared_ptr<T> shared) {
  return shared ? std::move(shared) : std::make_shared<T>();
}
}  // namespace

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
  Players = orFresh(std::move(_players));
  vapeSelectionProps = orFresh(std::move(_selectionElements));
  casualProps = orFresh(std::move(_CasulProps));
  dressUpProps = orFresh(std::move(_DressUpProps));
  fashionDivaProps = orFresh(std::move(_FashionDivaProps));
  fashionSagaProps = orFresh(std::move(_FashionSagaProps));
}
