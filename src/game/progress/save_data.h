#pragma once

// The progress record and everything it holds. The field lists below are the
// file's member order; they must follow the declaration order of each record.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/singleton.h"
#include "platform/data/record.h"

struct PlayerProps {
  std::string playerName;
  int playerHealth = 0;
  int playerDamage = 0;
  int playerRange = 0;
  bool isLocked = true;
};

struct SelectionElements {
  std::vector<bool> vapeLocked;
};

// Lock lists of BridalFashiomMode: entry i true means item i of that category is locked.
struct CasulProps {
  std::vector<bool> dressLocked;
  std::vector<bool> hairLocked;
  std::vector<bool> eyeBrowLocked;
  std::vector<bool> eyeLocked;
  std::vector<bool> lipsTickLocked;
  std::vector<bool> earRingLocked;
  std::vector<bool> necklaceLocked;
  std::vector<bool> bangelsLocked;
  std::vector<bool> bagLocked;
  std::vector<bool> mehndiLock;
  std::vector<bool> shoesLocked;
  std::vector<bool> BGLocked;
};

// Lock lists of DressUpDashMode; the same twelve as CasulProps.
struct DressUpProps {
  std::vector<bool> dressLocked;
  std::vector<bool> hairLocked;
  std::vector<bool> eyeBrowLocked;
  std::vector<bool> eyeLocked;
  std::vector<bool> lipsTickLocked;
  std::vector<bool> earRingLocked;
  std::vector<bool> necklaceLocked;
  std::vector<bool> bangelsLocked;
  std::vector<bool> bagLocked;
  std::vector<bool> mehndiLock;
  std::vector<bool> shoesLocked;
  std::vector<bool> BGLocked;
};

// Lock lists of FashionDivaMode: eleven, no Mehndi; shoes follow the bag.
struct FashionDivaProps {
  std::vector<bool> dressLocked;
  std::vector<bool> hairLocked;
  std::vector<bool> eyeBrowLocked;
  std::vector<bool> eyeLocked;
  std::vector<bool> lipsTickLocked;
  std::vector<bool> earRingLocked;
  std::vector<bool> necklaceLocked;
  std::vector<bool> bangelsLocked;
  std::vector<bool> bagLocked;
  std::vector<bool> shoesLocked;
  std::vector<bool> BGLocked;
};

// Lock lists of FashionSagaMode: Blush where the others have Mehndi.
struct FashionSagaProps {
  std::vector<bool> dressLocked;
  std::vector<bool> hairLocked;
  std::vector<bool> eyeBrowLocked;
  std::vector<bool> eyeLocked;
  std::vector<bool> lipsTickLocked;
  std::vector<bool> earRingLocked;
  std::vector<bool> necklaceLocked;
  std::vector<bool> bangelsLocked;
  std::vector<bool> bagLocked;
  std::vector<bool> blushLock;
  std::vector<bool> shoesLocked;
  std::vector<bool> BGLocked;
};

// The progress record: one per process (SaveData::Instance()), created with the
// values below, filled from and written to "SavedGame.json" by Tov_SaveLoad.
//
// The list and sub-record members are held by shared pointer: the digest copy
// that every save builds with the full constructor shares them with the live
// record instead of copying them, and the file reader fills the pointee in
// place. They are never null in a record built here; reach them with ->, e.g.
// SaveData::Instance().casualProps->dressLocked. Copying a SaveData would share
// its lists without saying so, so it is not allowed; use the full constructor.
class SaveData : public engine::ProcessRecord<SaveData> {
 public:
  bool RemoveAds = false;
  int LevelsUnlocked = 1;
  int EventsUnlocked = 0;
  int SelectedAvatar = 0;
  int OpponentIndex = 0;
  int Selectedvape = 0;
  std::string ProfileName = "Player";
  std::string OpponentName;
  bool ProfileCreated = false;
  bool isSound = true;
  bool isMusic = true;
  bool isVibration = true;
  bool isRightControls = true;
  int Coins = 0;
  std::shared_ptr<std::vector<PlayerProps>> Players = std::make_shared<std::vector<PlayerProps>>();
  std::shared_ptr<SelectionElements> vapeSelectionProps = std::make_shared<SelectionElements>();
  std::shared_ptr<CasulProps> casualProps = std::make_shared<CasulProps>();
  std::shared_ptr<DressUpProps> dressUpProps = std::make_shared<DressUpProps>();
  std::shared_ptr<FashionDivaProps> fashionDivaProps = std::make_shared<FashionDivaProps>();
  std::shared_ptr<FashionSagaProps> fashionSagaProps = std::make_shared<FashionSagaProps>();
  std::string hashOfSaveData;

  // The largest balance: the file holds Coins as a 32-bit signed integer.
  static constexpr int kMaxCoins = std::numeric_limits<int>::max();
  // `balance` changed by `by` (negative takes coins off), held between 0 and
  // kMaxCoins, so an award near the top stops there instead of wrapping round
  // to a negative balance.
  static int CoinsAfter(int balance, long long by);
  // Every change of Coins goes through here (awards, rewards, purchases).
  void ChangeCoins(long long by) { Coins = CoinsAfter(Coins, by); }

  // The creation values.
  SaveData() = default;
  // The creation values, then these from the arguments; the list and record
  // arguments are shared, not copied (a null one stays a fresh empty one).
  SaveData(bool ads, int levelsUnlocked, int eventsUnlocked, int coins, bool soundOn, bool musicOn,
           bool vibrationOn, bool rightControls, std::shared_ptr<std::vector<PlayerProps>> _players,
           std::shared_ptr<SelectionElements> _selectionElements,
           std::shared_ptr<CasulProps> _CasulProps, std::shared_ptr<DressUpProps> _DressUpProps,
           std::shared_ptr<FashionDivaProps> _FashionDivaProps,
           std::shared_ptr<FashionSagaProps> _FashionSagaProps);

  SaveData(const SaveData&) = delete;
  SaveData& operator=(const SaveData&) = delete;

  // Instance() comes from ProcessRecord; tests start over with resetForTesting().
};

template <>
struct engine::RecordFields<PlayerProps> {
  static constexpr auto fields =
      std::make_tuple(engine::field("playerName", &PlayerProps::playerName),
                      engine::field("playerHealth", &PlayerProps::playerHealth),
                      engine::field("playerDamage", &PlayerProps::playerDamage),
                      engine::field("playerRange", &PlayerProps::playerRange),
                      engine::field("isLocked", &PlayerProps::isLocked));
};

template <>
struct engine::RecordFields<SelectionElements> {
  static constexpr auto fields =
      std::make_tuple(engine::field("vapeLocked", &SelectionElements::vapeLocked));
};

namespace save_data_detail {
// The twelve-list records share one field list shape.
template <class P>
constexpr auto twelveLockLists(std::vector<bool> P::*tenth, const char* tenthName) {
  return std::make_tuple(
      engine::field("dressLocked", &P::dressLocked), engine::field("hairLocked", &P::hairLocked),
      engine::field("eyeBrowLocked", &P::eyeBrowLocked), engine::field("eyeLocked", &P::eyeLocked),
      engine::field("lipsTickLocked", &P::lipsTickLocked),
      engine::field("earRingLocked", &P::earRingLocked),
      engine::field("necklaceLocked", &P::necklaceLocked),
      engine::field("bangelsLocked", &P::bangelsLocked), engine::field("bagLocked", &P::bagLocked),
      engine::field(tenthName, tenth), engine::field("shoesLocked", &P::shoesLocked),
      engine::field("BGLocked", &P::BGLocked));
}
}  // namespace save_data_detail

template <>
struct engine::RecordFields<CasulProps> {
  static constexpr auto fields =
      save_data_detail::twelveLockLists(&CasulProps::mehndiLock, "mehndiLock");
};

template <>
struct engine::RecordFields<DressUpProps> {
  static constexpr auto fields =
      save_data_detail::twelveLockLists(&DressUpProps::mehndiLock, "mehndiLock");
};

template <>
struct engine::RecordFields<FashionSagaProps> {
  static constexpr auto fields =
      save_data_detail::twelveLockLists(&FashionSagaProps::blushLock, "blushLock");
};

template <>
struct engine::RecordFields<FashionDivaProps> {
  using P = FashionDivaProps;
  static constexpr auto fields = std::make_tuple(
      engine::field("dressLocked", &P::dressLocked), engine::field("hairLocked", &P::hairLocked),
      engine::field("eyeBrowLocked", &P::eyeBrowLocked), engine::field("eyeLocked", &P::eyeLocked),
      engine::field("lipsTickLocked", &P::lipsTickLocked),
      engine::field("earRingLocked", &P::earRingLocked),
      engine::field("necklaceLocked", &P::necklaceLocked),
      engine::field("bangelsLocked", &P::bangelsLocked), engine::field("bagLocked", &P::bagLocked),
      engine::field("shoesLocked", &P::shoesLocked), engine::field("BGLocked", &P::BGLocked));
};

template <>
struct engine::RecordFields<SaveData> {
  using S = SaveData;
  static constexpr auto fields = std::make_tuple(
      engine::field("RemoveAds", &S::RemoveAds),
      engine::field("LevelsUnlocked", &S::LevelsUnlocked),
      engine::field("EventsUnlocked", &S::EventsUnlocked),
      engine::field("SelectedAvatar", &S::SelectedAvatar),
      engine::field("OpponentIndex", &S::OpponentIndex),
      engine::field("Selectedvape", &S::Selectedvape),
      engine::field("ProfileName", &S::ProfileName),
      engine::field("OpponentName", &S::OpponentName),
      engine::field("ProfileCreated", &S::ProfileCreated), engine::field("isSound", &S::isSound),
      engine::field("isMusic", &S::isMusic), engine::field("isVibration", &S::isVibration),
      engine::field("isRightControls", &S::isRightControls), engine::field("Coins", &S::Coins),
      engine::field("Players", &S::Players),
      engine::field("vapeSelectionProps", &S::vapeSelectionProps),
      engine::field("casualProps", &S::casualProps),
      engine::field("dressUpProps", &S::dressUpProps),
      engine::field("fashionDivaProps", &S::fashionDivaProps),
      engine::field("fashionSagaProps", &S::fashionSagaProps),
      engine::field("hashOfSaveData", &S::hashOfSaveData));
};
