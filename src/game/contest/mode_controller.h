#pragma once

// The contest mode controller: one implementation for the four modes, made a
// mode by its variant (mode_variants.h). BridalFashiomMode, DressUpDashMode,
// FashionDivaMode and FashionSagaMode are its four instances, registered as
// four component types.
//
// Every per-category step reads the variant's row table: a category's strip,
// item list, lock list, pictures, layers, score table, score fields, slide
// target, judging group and readiness flag are all found there by the
// category's value, so nothing per category is written twice.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/contest/mode_variants.h"
#include "game/contest/scorecard.h"
#include "game/widgets/coins_adder.h"
#include "game/widgets/item_info.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/data/type_builder.h"
#include "platform/media/sound_source.h"
#include "platform/motion/mrs_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace contest {

// The role the four controllers play: the contest scenes' buttons name it
// (with the object that holds the controller) instead of the mode's type, so
// one base scene serves every mode.
inline constexpr const char* kModeControllerRole = "ModeController";

// Positions and amounts every mode shares.
inline constexpr engine::Vec3 kFullFigure{100, -150, 200};
inline constexpr engine::Vec3 kCloseUp{50, -500, -900};
inline constexpr float kSlideSeconds = 0.5f;
inline constexpr float kPacingSeconds = 35.0f;
inline constexpr float kAdNoticeSeconds = 0.5f;
inline constexpr float kVideoNoticeSeconds = 1.3f;
inline constexpr float kLoadingRate = 0.25f;
// Less than the half second between two steps that add to one side, so a
// plate has always reached the total when the next score comes.
inline constexpr float kPlateCountSeconds = 0.4f;
inline constexpr float kGainSeconds = 1.5f;
inline constexpr int kRewardedCoins = 2000;
inline constexpr int kWinCoins = 2000;
inline constexpr int kLossCoins = 300;

// How a locked item is offered: bought with coins or opened by a video.
enum class UnlockKind { Coins, Video };

// The purchase a tap on a locked item offers, taken when its offer opens. The
// coin purchase and the video unlock both act on this, never on whatever the
// screen shows when they run: a video's reward comes half a second after the
// video, time enough to close the offer, change category and tap elsewhere.
struct PendingOffer {
  int category = -1;  // a value of the mode's category enumeration
  int index = -1;     // the item's number in that category
  engine::Ref<ItemInfo> item;
  UnlockKind kind = UnlockKind::Coins;

  bool sameItem(const PendingOffer& o) const { return category == o.category && index == o.index; }
};

// A score as the item's text holds it; text that is not a decimal integer
// counts 0, with one log line naming the item.
int ParseScore(const ItemInfo& item);

}  // namespace contest

template <class V>
class ModeController : public engine::Component {
 public:
  using Category = typename V::Category;
  using UiElements = typename V::UiElements;
  using Opponent = typename V::Opponent;
  using Row = typename V::R::Row;
  using RewardType = ::RewardType;
  using ItemList = std::vector<engine::Ref<ItemInfo>>;
  using Pictures = std::vector<std::string>;
  static constexpr int kCategories = static_cast<int>(V::rows.size());

  ModeController();

  // --- settings (scene references and pictures; no operation assigns them) ---
  UiElements uIElements;
  Opponent oppElements;
  engine::Ref<engine::Object> AdPenl, topBar, JudgementPanel, sheIsReady, needMoreCoins, videoNotAvalible,
      videoPanel, coinPanel, LevelComplete, decisionPanel, WinerPanel, LoserPanel, LoadingPanel;
  engine::Ref<engine::Image> fillBar;
  engine::Ref<engine::Object> scorePartical, Confetti;
  engine::Ref<engine::Image> playerIcon, BotIcon;
  Pictures botSprites;
  engine::Ref<engine::Text> TotalCoins, totalScore, PlayerName, OpponentName;
  // Optional: the coins panel's title and message, which say why it opened:
  // a purchase short of coins, or the COINS button's request for more.
  engine::Ref<engine::Text> needCoinsTitle, needCoinsMessage;
  engine::Ref<engine::SoundSource> itemSelectSFX, purchaseSFX, CategorySFX, winSFX, LoseSFX;
  // Optional: an item coming out of its lock, and a total going up on a
  // score plate during the judging (one tick per judging step that adds).
  engine::Ref<engine::SoundSource> itemUnlockSFX, scoreTickSFX;
  engine::Ref<engine::MRS_Manager> CharactorMover, OpponentMover;
  engine::Ref<CoinsAdder> coinsAdder;
  // Optional: the result screen's card of the judging's scores per category.
  engine::Ref<Scorecard> scorecard;
  // Optional, the judging as a show: the stage's card that fills in each
  // category's score the moment the judging adds it; the numbers the plates
  // count up to the totals (the totals' own labels keep the exact sums); a
  // crown over the plate of the side the decision goes to; the rays behind
  // the player's model on a win.
  engine::Ref<Scorecard> liveScores;
  engine::Ref<engine::Text> playerCount, opponentCount;
  engine::Ref<engine::Object> playerCrown, opponentCrown, winnerRays;
  // Optional: says what a coin video paid ("+2000") under the balance for a moment.
  engine::Ref<engine::Text> coinsGain;
  // Optional: the avatars and names on the judges' desk, under each model.
  engine::Ref<engine::Image> deskPlayerIcon, deskBotIcon;
  engine::Ref<engine::Text> deskPlayerName, deskOpponentName;
  std::string selectionSelectedSprite, selectionDefaultSprite, CatagoryDefaultSprites, CatagorySelectedSprites;
  // One picture array per category, in enumeration order; each is the setting
  // its row names ("dressSprites", ...).
  std::array<Pictures, kCategories> sprites;

  // --- runtime state ---
  ItemList catList;
  std::array<ItemList, kCategories> lists;  // "dressList", ...
  Category selectedItem = Category::Dress;
  int catindex = 0;
  int selectedIndex = 0;
  engine::Ref<ItemInfo> tempItem;
  RewardType rewardType = RewardType::none;
  // The offer the last tap on a locked item opened. Gone once bought, and
  // when another tap or a change of category closes it.
  std::optional<contest::PendingOffer> pendingOffer;
  std::array<int, kCategories> values{};       // "dressValue", ...
  std::array<int, kCategories> oppoValues{};   // "oppodressValue", ...; background unused
  std::array<int, kCategories> wornItems;      // the item number applied last per category, -1 for none
  bool IsDressTrue = false, IsHairTrue = false, IsNecklacetrue = false, IsBangleTrue = false;
  bool canShowInterstitial = false;
  // "DressScore", ...: settings the scene's wardrobe file fills, item i scoring entry i.
  std::array<contest::ScoreTable, kCategories> scoreTables;
  // What the judging added per category for each side, as it added it: the
  // scorecard shows exactly these.
  std::array<contest::ScoreLine, kCategories> scoreLines;

  // --- public operations (buttons, scripts) ---
  void SelectedCatagory(int index);
  void SelectItem(int index);
  void CoinUnlock();
  void CheckVideoStatus();
  void GetRewardedCoins();
  void NeedMoreCoins();
  void videoPanelOf();
  void UnlockSingleItem();
  void OnRewardedVideoComplete();
  void Submit();
  void Play(std::string str);
  // Dresses the model with a random unlocked item in every category, each
  // through SelectItem as a tap would, and leaves the player on the category
  // they were looking at.
  void SurpriseMe();

  // --- the controller's own steps (public for tests) ---
  void SetInitialValues();
  void SetupItemData(std::vector<bool>& unlockItems, ItemList& _ItemsInfo);
  void SetItemIcon(const ItemList& refList, const Pictures& btnIcons);
  void GetItemsInfo();
  void SetItemsInfo(const ItemList& _ItemInfo, const contest::ScoreTable& ScoureArray);
  void DisableScrollers();
  void CheckSelectedItem(ItemList& itemInfoList, const Pictures& itemSprites, engine::Ref<engine::Image> itemImage);
  engine::Routine SoureParticalPlay(ItemList itemInfo);
  void CheckCoinUnlock(ItemList& itemInfoList);
  void showNeedCoins(const std::string& title, const std::string& message);
  void DressUpOpponent();
  engine::Routine StartComparing();
  // The judging's decision at its totals; true when the player won.
  bool decide(int playerTotal, int opTotal);
  // A plate's number counting from `from` up to `to` in contest::kPlateCountSeconds.
  engine::Routine countPlate(engine::Ref<engine::Text> plate, int from, int to);
  // Shows "+coins" in coinsGain; `show` numbers the payouts.
  engine::Routine showGain(int coins, int show);
  engine::Routine scoreImage(engine::Ref<engine::Image> img);
  engine::Routine AddCoins(float delay, int Coins);
  // Keeps the player's look with the judging's totals in the lookbook.
  void KeepLook(int playerTotal, int opTotal);
  engine::Routine AdDelay(float _Delay);
  void CheckInterstitialAD();
  engine::Routine ShowInterstitialAD();
  // Shows the loading panel and starts the loading-bar routine toward `str`.
  void LoadingScene(std::string str);

  // The category's row, or null for a value outside the enumeration.
  static const Row* rowOf(int category) {
    return category >= 0 && category < kCategories ? &V::rows[static_cast<std::size_t>(category)] : nullptr;
  }
  int current() const { return static_cast<int>(selectedItem); }
  // The player's total as the score text shows it after a burst.
  int playerScoreSum() const;

  static void describe(engine::TypeBuilder<ModeController>& t);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  template <int I>
  Pictures picturesOf() const { return sprites[I]; }
  template <int I>
  void setPicturesOf(Pictures p) { sprites[I] = std::move(p); }
  template <int I>
  ItemList listOf() const { return lists[I]; }
  template <int I>
  int valueOf() const { return values[I]; }
  template <int I>
  int oppoValueOf() const { return oppoValues[I]; }
  template <int I>
  std::vector<int> scoresOf() const { return {scoreTables[I].begin(), scoreTables[I].end()}; }
  // Entries past the table's end have no item to score (the wardrobe file
  // holds at most that many); missing ones score 0.
  template <int I>
  void setScoresOf(std::vector<int> s) {
    scoreTables[I].fill(0);
    std::copy_n(s.begin(), std::min(s.size(), scoreTables[I].size()), scoreTables[I].begin());
  }
  // The per-category settings and runtime fields, each under its row's name.
  template <std::size_t... I>
  static void describeCategories(engine::TypeBuilder<ModeController>& t, std::index_sequence<I...>);

  bool* readyFlag(contest::Ready r);
  // Puts a random unlocked item of category c on the model; false when the
  // category has none.
  bool surpriseIn(int c);
  bool submitted_ = false;  // the look is being judged: the wardrobe is closed
  int gainShows_ = 0;       // coin payouts shown in coinsGain
  // What the rewarded video on screen pays, fixed when it is shown: by the
  // time its reward comes, taps may have opened another offer or none.
  struct VideoReward {
    RewardType pays = RewardType::none;
    std::optional<contest::PendingOffer> offer;  // with SelectionItem
  };
  std::optional<VideoReward> showingVideo_;
  // Opens the offered item in the mode's lock list (the caller saves).
  void clearLock(const contest::PendingOffer& offer);
  // Puts the offered item on the model as a tap in its category would, and
  // leaves the screen as the player left it if they have moved on since.
  void wear(const contest::PendingOffer& offer);
  void pulse(bool player, int category);
  int judged(bool player, int category) const { return player ? values[category] : oppoValues[category]; }
  void showBalance();
  void stillConfetti();
};

using BridalFashiomMode = ModeController<BridalFashiomVariant>;
using DressUpDashMode = ModeController<DressUpDashVariant>;
using FashionDivaMode = ModeController<FashionDivaVariant>;
using FashionSagaMode = ModeController<FashionSagaVariant>;

extern template class ModeController<BridalFashiomVariant>;
extern template class ModeController<DressUpDashVariant>;
extern template class ModeController<FashionDivaVariant>;
extern template class ModeController<FashionSagaVariant>;
