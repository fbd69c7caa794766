/*
 * Runs a dress-up contest round from scene start to result, for four modes that share one
 * template. The variant V supplies the table of category rows and the mode's part of the save;
 * lists, pictures, scores and worn items are indexed by the same category number. start() fills
 * the lists and merges the saved locks. After that a tap on an item goes through SelectItem to
 * CheckSelectedItem, which wears an open item or records a locked one as pendingOffer. Coins and
 * rewarded videos both pay for an offer by way of clearLock() and wear(). Submit() freezes the
 * look, dresses an opponent and starts StartComparing(), which adds up both sides on a timeline
 * and pays out the result.
 */
#include "game/contest/mode_controller.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "game/ads/ads_service.h"
#include "game/analytics/analytics_manager.h"
#include "game/lookbook/lookbook.h"
#include "game/progress/game_manager.h"
#include "game/progress/loading_bar.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/media/particles.h"
#include "game/settings/player_settings.h"
#include "platform/motion/tween.h"
#include "platform/services/random.h"
#include "platform/ui/hierarchy.h"

namespace contest {

// The number is read back from the text on the tile, so SetItemsInfo() must have written that text
// before an item is scored. A missing or unreadable text is logged and counts 0; it does not stop
// the choice.
int ParseScore(const ItemInfo& item) {
  if (!item.ItemScore) {
    engine::log("Item '" + item.object().path() + "' has no score text; it counts 0.");
    return 0;
  }
  const std::string& s = item.ItemScore->text;
  int value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // from_chars stops at the first character it can't use, so "12a" yields 12 with ptr at the 'a';
  // the ptr != end test is what turns it down. A leading blank or plus sign and a number too big
  // for int are reported through ec.
  if (s.empty() || ec != std::errc() || ptr != end) {
    engine::log("Item '" + item.object().path() + "' shows the score \"" + s +
                "\", which is not a whole number; it counts 0.");
    return 0;
  }
  return value;
}

}  // namespace contest

namespace {

using engine::Ref;

constexpr double kBurstLifetime = 5.0;  // seconds of game time

// Whether an effect or a sound in the object's tree is still going.
bool stillPlaying(const engine::Object& o) {
  for (auto* e : o.getComponentsInChildren<engine::ParticleEffect>(engine::Inactive::Include))
    if (e->isPlaying()) return true;
  for (auto* s : o.getComponentsInChildren<engine::SoundSource>(engine::Inactive::Include))
    if (s->isPlaying()) return true;
  return false;
}

// A scene need not fill in every reference: these small helpers skip an empty one, so callers can
// switch panels and play sounds without testing first.
void setActive(const Ref<engine::Object>& o, bool active) {
  if (o) o->setActive(active);
}
template <class C>
void setActive(const Ref<C>& c, bool active) {
  // Switches the whole object the component sits on, its children included, not just the
  // component.
  if (c) c->object().setActive(active);
}
void play(const Ref<engine::SoundSource>& s) {
  if (s) s->play();
}
// The Image that is a button's own look.
engine::Image* ownImage(const ItemInfo& info) {
  // Null when the item has no button or the button has no Image, so callers test the result. This
  // is the tile's card; the picture lying on it is itemIcon.
  return info.itemBtn ? info.itemBtn->object().template getComponent<engine::Image>() : nullptr;
}

}  // namespace

// The category names are put into the score lines once, here. StartComparing() later resets the
// numbers in a line but carries its name over.
template <class V>
ModeController<V>::ModeController() {
  for (int c = 0; c < kCategories; ++c) {
    scoreTables[c].fill(0);  // the scene's wardrobe gives them
    scoreLines[c].category = V::rows[c].name;
  }
  // -1 stands for nothing worn, because 0 is a valid item index. KeepLook() records only entries
  // of 0 and up.
  wornItems.fill(-1);
}

// ---------------------------------------------------------------- start ----

template <class V>
void ModeController<V>::start() {
  AnalyticsManager::SendSceneEvent();
  // Comes before the first use of the save: the balance, the locks, the avatars and the names
  // below are all read from it.
  GameManager::LoadProgressOnce();
  SaveData& save = SaveData::Instance();

  selectedItem = Category::Dress;
  setActive(uIElements.dressScroller, true);
  showBalance();
  // Has to run before GetItemsInfo(): it fills the item lists and gives each tile its saved lock,
  // and GetItemsInfo() then draws the opening strip from both.
  SetInitialValues();
  GetItemsInfo();
  startRoutine(AdDelay(contest::kPacingSeconds));

  // Avatar numbers come from the save file, which may be hand-edited or from a
  // build with more avatars: an unknown one shows avatar 0.
  auto avatar = [this](int index, const char* who) -> std::string {
    // An empty result tells the loop below to leave the icon with the picture it already has. With
    // 6 avatars, an index of 9 or -1 is logged and becomes 0.
    if (botSprites.empty()) {
      engine::log(std::string(V::controllerName) + ": no avatar pictures (botSprites) for the " + who + ".");
      return {};
    }
    if (index < 0 || index >= static_cast<int>(botSprites.size())) {
      engine::log(std::string(V::controllerName) + ": the " + who + "'s avatar " + std::to_string(index) +
                  " is not one of the " + std::to_string(botSprites.size()) + " avatars; showing avatar 0.");
      index = 0;
    }
    return botSprites[static_cast<std::size_t>(index)];
  };
  const std::string playerAvatar = avatar(save.SelectedAvatar, "player");
  const std::string opponentAvatar = avatar(save.OpponentIndex, "opponent");
  // Each picture goes to two icons, the plain one and its desk counterpart; either may be absent
  // from the scene.
  for (const auto& [icon, picture] : {std::pair{playerIcon, playerAvatar}, std::pair{BotIcon, opponentAvatar},
                                      std::pair{deskPlayerIcon, playerAvatar}, std::pair{deskBotIcon, opponentAvatar}})
    if (icon && !picture.empty()) icon->sprite = picture;
  for (const auto& [label, name] : {std::pair{PlayerName, save.ProfileName}, std::pair{OpponentName, save.OpponentName},
                                    std::pair{deskPlayerName, save.ProfileName},
                                    std::pair{deskOpponentName, save.OpponentName}})
    if (label) label->text = name;
  if (CharactorMover) CharactorMover->Move(contest::kFullFigure, contest::kSlideSeconds, true, false);
}

// Meant to run once per controller. The lists are only appended to, so a second run would hold
// each tile twice and give each button a second listener.
template <class V>
void ModeController<V>::SetInitialValues() {
  // A button's position in the scroller becomes its category number, so the scene must keep the
  // buttons in the order of V::rows.
  if (uIElements.categoryScroller) {
    for (ItemInfo* info : uIElements.categoryScroller->template getComponentsInChildren<ItemInfo>())
      catList.emplace_back(info);
  }
  // The listeners keep a Ref and ask it at each press instead of holding a bare `this`, so a press
  // that comes after the controller is gone does nothing.
  Ref<ModeController> self(this);
  for (int i = 0; i < static_cast<int>(catList.size()); ++i) {
    if (catList[i] && catList[i]->itemBtn)
      catList[i]->itemBtn->addListener([self, i] {
        if (ModeController* m = self.get()) m->SelectedCatagory(i);
      });
  }

  // Categories are set up by their setupOrder, not by their number: with setupOrder 3, 1, 2 for
  // categories 0, 1, 2 the loop visits 1, 2, 0. std::sort promises no order between equal values,
  // so they should differ if the order matters.
  std::array<int, kCategories> order{};
  for (int c = 0; c < kCategories; ++c) order[c] = c;
  std::sort(order.begin(), order.end(),
            [](int a, int b) { return V::rows[a].setupOrder < V::rows[b].setupOrder; });
  // A reference into the save data, not a copy: the lock flags that SetupItemData() appends land
  // directly in what gets saved.
  auto& props = V::props(SaveData::Instance());
  for (int c : order) {
    const Row& row = V::rows[c];
    if (const auto& strip = uIElements.*(row.strip)) {
      for (ItemInfo* info : strip->template getComponentsInChildren<ItemInfo>()) lists[c].emplace_back(info);
    }
    SetupItemData(props.*(row.lockList), lists[c]);
    SetItemIcon(lists[c], sprites[c]);
  }
  // Stores the flags just added for items that the save did not know yet.
  Tov_SaveLoad::SaveProgress();
}

// Merges saved locks with the scene's. The save wins for items it knows, and later items bring
// their own isLocked. For example, saved {false, true} with three tiles, the third locked in the
// scene, becomes {false, true, true}, and all three tiles then take these values. A save longer
// than the strip keeps its extra entries.
template <class V>
void ModeController<V>::SetupItemData(std::vector<bool>& unlockItems, ItemList& _ItemsInfo) {
  if (_ItemsInfo.empty()) return;
  // An empty slot in the list still gets an entry, false, so that index i means the same item in
  // the save, the list and the pictures.
  for (std::size_t i = unlockItems.size(); i < _ItemsInfo.size(); ++i)
    unlockItems.push_back(_ItemsInfo[i] && _ItemsInfo[i]->isLocked);
  for (std::size_t i = 0; i < _ItemsInfo.size(); ++i)
    if (_ItemsInfo[i]) _ItemsInfo[i]->isLocked = unlockItems[i];
  // The tiles take the mode's own card from the start, not only once something is chosen.
  if (!selectionDefaultSprite.empty())
    for (const auto& item : _ItemsInfo)
      if (engine::Image* look = item ? ownImage(*item) : nullptr) look->sprite = selectionDefaultSprite;
  Ref<ModeController> self(this);
  for (int i = 0; i < static_cast<int>(_ItemsInfo.size()); ++i) {
    if (_ItemsInfo[i] && _ItemsInfo[i]->itemBtn)
      _ItemsInfo[i]->itemBtn->addListener([self, i] {
        if (ModeController* m = self.get()) {
          // Must be set before the call: the selection code works from selectedIndex and takes no
          // notice of the argument.
          m->selectedIndex = i;
          m->SelectItem(i);
        }
      });
  }
}

// Tiles and pictures are paired by position up to the end of the shorter list. A tile without a
// picture keeps the icon the scene gave it.
template <class V>
void ModeController<V>::SetItemIcon(const ItemList& refList, const Pictures& btnIcons) {
  for (std::size_t i = 0; i < refList.size() && i < btnIcons.size(); ++i)
    if (refList[i] && !btnIcons[i].empty() && refList[i]->itemIcon) refList[i]->itemIcon->sprite = btnIcons[i];
}

// Redraws the strip of the current category. It is called after whatever may have changed a lock
// or the category, since the tiles don't follow the data by themselves.
template <class V>
void ModeController<V>::GetItemsInfo() {
  if (!rowOf(current())) return;
  SetItemsInfo(lists[current()], scoreTables[current()]);
}

// Writes each tile's score text and shows or hides its lock and price marks. The text is more than
// display, as ParseScore() takes the item's score from it.
template <class V>
void ModeController<V>::SetItemsInfo(const ItemList& _ItemInfo, const contest::ScoreTable& ScoureArray) {
  for (std::size_t i = 0; i < _ItemInfo.size(); ++i) {
    ItemInfo* item = _ItemInfo[i].get();
    if (!item) continue;
    // A strip holds at most as many items as a score table has entries.
    if (item->ItemScore && i < ScoureArray.size()) item->ItemScore->text = std::to_string(ScoureArray[i]);
    if (item->isLocked) {
      setActive(item->LockIcon, true);
      // With both unlock flags set, the video wins. CheckSelectedItem() chooses the kind of offer
      // by the same precedence, so change the two together or a tile will promise one way and
      // offer the other.
      if (item->videoUnlock) {
        setActive(item->VideoSlot, true);
        setActive(item->coinSlot, false);
      } else if (item->coinsUnlock) {
        setActive(item->VideoSlot, false);
        setActive(item->coinSlot, true);
      }
    } else {
      setActive(item->LockIcon, false);
      setActive(item->VideoSlot, false);
      setActive(item->coinSlot, false);
    }
  }
}

// The reward subscription lasts only while the controller is enabled: onDisable() takes it back
// under the same key, *this. Without an ad service both do nothing.
template <class V>
void ModeController<V>::onEnable() {
  AdsService& ads = engine::Locator::get<AdsService>();
  if (!ads.present()) return;
  Ref<ModeController> self(this);
  ads.subscribeRewarded(*this, [self] {
    if (ModeController* m = self.get()) m->OnRewardedVideoComplete();
  });
}

template <class V>
void ModeController<V>::onDisable() {
  AdsService& ads = engine::Locator::get<AdsService>();
  if (ads.present()) ads.unsubscribeRewarded(*this);
}

// ------------------------------------------------------------ selection ----

template <class V>
void ModeController<V>::SelectedCatagory(int index) {
  // Stored as it came, even if no such button exists; CheckSelectedItem() checks the range before
  // it uses the value to find a tick.
  catindex = index;
  // Resets all buttons and strips first, so that raising the chosen one below leaves just that one
  // lit, with no need to know which was open before.
  DisableScrollers();
  setActive(videoPanel, false);
  setActive(coinPanel, false);
  // The offer goes together with its panel. Left behind, it would let CoinUnlock() buy an item
  // from the category the player has just left.
  pendingOffer.reset();
  play(CategorySFX);
  if (index >= 0 && index < static_cast<int>(catList.size()) && catList[index]) {
    if (engine::Image* look = ownImage(*catList[index])) look->sprite = CatagorySelectedSprites;
  } else {
    engine::log(std::string(V::controllerName) + ": there is no category button " + std::to_string(index) + ".");
  }
  // A button without a row keeps the earlier selectedItem and moves nothing. For the others the
  // row says whether the figure slides to a close-up or is shown in full.
  if (const Row* row = rowOf(index)) {
    selectedItem = static_cast<Category>(index);
    setActive(uIElements.*(row->strip), true);
    if (CharactorMover)
      CharactorMover->Move(row->slide == contest::Slide::CloseUp ? contest::kCloseUp : contest::kFullFigure,
                           contest::kSlideSeconds, true, false);
  }
  GetItemsInfo();
}

template <class V>
void ModeController<V>::DisableScrollers() {
  for (const auto& cat : catList)
    if (cat)
      if (engine::Image* look = ownImage(*cat)) look->sprite = CatagoryDefaultSprites;
  for (const Row& row : V::rows) setActive(uIElements.*(row.strip), false);
}

// The one entry for choosing an item, shared by a tap, Surprise me and wear(). The caller sets
// selectedItem, catindex and selectedIndex beforehand. The strip and the balance are redrawn
// afterwards whether or not anything was worn.
template <class V>
void ModeController<V>::SelectItem(int /*index: the handler has set selectedIndex*/) {
  if (const Row* row = rowOf(current())) CheckSelectedItem(lists[current()], sprites[current()], uIElements.*(row->layer));
  GetItemsInfo();
  showBalance();
}

// Gives the flag that wearing something in a category raises. Ready::None yields null, which means
// that sheIsReady does not wait for that category.
template <class V>
bool* ModeController<V>::readyFlag(contest::Ready r) {
  switch (r) {
    case contest::Ready::Dress: return &IsDressTrue;
    case contest::Ready::Hair: return &IsHairTrue;
    case contest::Ready::NeckLace: return &IsNecklacetrue;
    case contest::Ready::Bangle: return &IsBangleTrue;
    case contest::Ready::None: break;
  }
  return nullptr;
}

// Wears the item at selectedIndex if it is open; otherwise fills the offer panels and opens one of
// them. The tick is found through catindex but score and worn index through current(), so the two
// must name the same category; surpriseIn() and wear() set both for that reason.
template <class V>
void ModeController<V>::CheckSelectedItem(ItemList& itemInfoList, const Pictures& itemSprites,
                                          Ref<engine::Image> itemImage) {
  // Cancels a wish for coins left over from NeedMoreCoins(), so a video watched next pays for the
  // item on offer.
  rewardType = RewardType::SelectionItem;
  // A tap closes whatever was offered before; a locked item offers itself below.
  pendingOffer.reset();
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(itemInfoList.size())) return;
  if (catindex >= 0 && catindex < static_cast<int>(catList.size()) && catList[catindex])
    setActive(catList[catindex]->TickIcon, true);
  tempItem = itemInfoList[selectedIndex];
  ItemInfo* item = tempItem.get();
  if (!item) return;

  if (!item->isLocked) {
    const auto i = static_cast<std::size_t>(selectedIndex);
    // An item counts only if it can be drawn: without a picture or a layer to put it on, neither
    // the score nor the worn index changes.
    if (i < itemSprites.size() && !itemSprites[i].empty() && itemImage) {
      if (const Row* row = rowOf(current())) {
        // There is one score per category, so a new choice replaces the old one: a 5 followed by
        // an 8 in the same category leaves 8, not 13.
        values[current()] = contest::ParseScore(*item);
        wornItems[current()] = selectedIndex;
        if (bool* flag = readyFlag(row->ready)) *flag = true;
      }
      // All four flags are needed, in whatever order they come. Trying on another item later never
      // lowers them here, so the object stays up.
      if (IsDressTrue && IsNecklacetrue && IsHairTrue && IsBangleTrue && sheIsReady) sheIsReady->setActive(true);
      play(itemSelectSFX);
      // Enables each button in the strip again and resets its card, which frees the item worn
      // before without having to remember which it was.
      for (std::size_t j = 0; j < itemInfoList.size(); ++j) {
        ItemInfo* other = itemInfoList[j].get();
        if (!other || !other->itemBtn) continue;
        other->itemBtn->setInteractable(true);
        if (engine::Image* look = ownImage(*other))
          look->sprite = j == i ? selectionSelectedSprite : selectionDefaultSprite;
      }
      // Comes after the loop, which has just enabled this button too. Disabled, the worn item
      // can't be tapped again and replay its sound and burst.
      if (item->itemBtn) item->itemBtn->setInteractable(false);
      startRoutine(SoureParticalPlay(itemInfoList));
      // The layer may already be showing from an earlier choice; switching it off and on makes it
      // go through activation again each time and leaves it on in either case.
      itemImage->object().setActive(false);
      itemImage->object().setActive(true);
      itemImage->sprite = itemSprites[i];
    }
    CheckInterstitialAD();
    return;
  }

  // Both panels are filled in, whichever of them opens below.
  const std::string score = item->ItemScore ? item->ItemScore->text : std::string();
  if (oppElements.CoinScore) oppElements.CoinScore->text = score;
  if (oppElements.videoScore) oppElements.videoScore->text = score;
  if (oppElements.requirdCoins) oppElements.requirdCoins->text = std::to_string(item->requiredCoins);
  const std::string picture = item->itemIcon ? item->itemIcon->sprite : std::string();
  if (uIElements.coinslotItem) uIElements.coinslotItem->sprite = picture;
  if (uIElements.videoSlotItem) uIElements.videoSlotItem->sprite = picture;
  // Locked with no way to open it: nothing is offered, and pendingOffer stays empty from the reset
  // above.
  if (!item->videoUnlock && !item->coinsUnlock) return;
  const auto kind = item->videoUnlock ? contest::UnlockKind::Video : contest::UnlockKind::Coins;
  // The offer keeps its own category, index and item, so payment does not depend on what is
  // selected by the time it comes.
  pendingOffer = contest::PendingOffer{current(), selectedIndex, tempItem, kind};
  setActive(kind == contest::UnlockKind::Video ? videoPanel : coinPanel, true);
}

// Dresses the categories at random by replaying a tap in each one, so scores, ticks and ready
// flags follow the same path as a choice by hand. A category with nothing unlocked keeps what it
// had and is named in the log.
template <class V>
void ModeController<V>::SurpriseMe() {
  if (submitted_) {
    engine::log(std::string(V::controllerName) + ": the look is already submitted; Surprise me changes nothing.");
    return;
  }
  setActive(videoPanel, false);
  setActive(coinPanel, false);
  const int shown = current();
  const int shownButton = catindex;
  const int shownIndex = selectedIndex;
  // The category on screen goes last, so its strip ends as a tap there leaves it.
  std::vector<int> order;
  // For example, with four categories and category 1 on screen, the order is 0, 2, 3, 1.
  for (int c = 0; c < kCategories; ++c)
    if (c != shown) order.push_back(c);
  if (rowOf(shown)) order.push_back(shown);
  std::string empty;
  bool shownDressed = false;
  for (int c : order) {
    const bool dressed = surpriseIn(c);
    if (c == shown) shownDressed = dressed;
    if (!dressed) empty += (empty.empty() ? "" : ", ") + std::string(V::rows[c].name);
  }
  if (!empty.empty())
    engine::log(std::string(V::controllerName) + ": Surprise me found no unlocked item in " + empty +
                "; those stay as they were.");
  // surpriseIn() walked the selection through the categories, so the one on screen is put back.
  // selectedIndex is restored only if that category got nothing new; otherwise it already names
  // the new item, because that category came last.
  selectedItem = static_cast<Category>(shown);
  catindex = shownButton;
  if (!shownDressed) selectedIndex = shownIndex;
  GetItemsInfo();
}

// Puts a random unlocked item on in category c. Returns false, before it has changed anything, if
// there is none.
template <class V>
bool ModeController<V>::surpriseIn(int c) {
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(lists[c].size()); ++i)
    if (lists[c][i] && !lists[c][i]->isLocked) open.push_back(i);
  if (open.empty()) return false;
  // The draw is a position in `open`, not an item index: with items 0, 2 and 5 unlocked, a draw of
  // 1 picks item 2.
  const int pick = open[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(open.size())))];
  selectedItem = static_cast<Category>(c);
  catindex = c;  // the category button at position c: its tick follows
  // As a tap on the category would: its score texts are written before the
  // chosen item's score is read back from them.
  GetItemsInfo();
  selectedIndex = pick;
  SelectItem(pick);
  return true;
}

// Added up afresh on each call, so replacing an item needs no subtraction of its old score.
template <class V>
int ModeController<V>::playerScoreSum() const {
  int sum = 0;
  for (int v : values) sum += v;
  return sum;
}

// Plays the burst for a chosen item and then updates the total: the copy appears after 0.5 s, the
// total's own effect at 1.5 s and the new number at 2 s. The list is taken by value because the
// coroutine goes on using it after the caller has moved on.
template <class V>
engine::Routine ModeController<V>::SoureParticalPlay(ItemList itemInfo) {
  co_await engine::waitSeconds(0.5f);
  // Held as a Ref and tested after the waits, since the object may be destroyed in between.
  Ref<engine::Object> copy;
  if (scorePartical && totalScore && selectedIndex >= 0 && selectedIndex < static_cast<int>(itemInfo.size()) &&
      itemInfo[selectedIndex] && itemInfo[selectedIndex]->itemBtn) {
    // Created at the tile so that it takes its place from there, then hung under the total without
    // moving on screen.
    engine::Object& made = engine::copyTemplate(*scorePartical, itemInfo[selectedIndex]->itemBtn->object());
    engine::setParentKeepScreen(made, totalScore->object());
    made.setActive(true);
    copy = Ref<engine::Object>(&made);
  }
  co_await engine::waitSeconds(1.0f);
  if (totalScore) {
    if (engine::Object* first = totalScore->object().child(0)) {
      if (auto* effect = first->getComponent<engine::ParticleEffect>()) effect->play();
      if (auto* sound = first->getComponent<engine::SoundSource>()) sound->play();
    }
  }
  co_await engine::waitSeconds(0.5f);
  // The sum is taken now rather than at the tap, so when several of these overlap, each writes the
  // total that is true at that moment.
  if (totalScore) totalScore->text = std::to_string(playerScoreSum());

  // Each copy removes itself once its effect and sound are over, so a long
  // session does not pile them up under the total.
  // A looping effect would hold a copy forever; none outlives kBurstLifetime.
  // (A plain loop, not waitUntil with a capturing predicate: g++ 12 destroys
  // such co_await temporaries twice.)
  const double until = engine::frameClock().time + kBurstLifetime;
  while (copy && engine::frameClock().time < until && stillPlaying(*copy)) co_await engine::nextFrame();
  if (engine::Object* o = copy.get()) engine::destroy(*o);
}

// ------------------------------------------------------------ unlocking ----

template <class V>
void ModeController<V>::CoinUnlock() {
  // The buy button does not say which item it is for; the open offer does.
  if (!pendingOffer) {
    engine::log(std::string(V::controllerName) + ": no item is on offer; nothing is bought.");
    return;
  }
  if (!rowOf(pendingOffer->category)) return;
  CheckCoinUnlock(lists[pendingOffer->category]);
}

// Pays for the open offer with coins, or asks for more coins if there are too few. It reads the
// offer again instead of trusting the selection, and checks its index against the list it was
// given.
template <class V>
void ModeController<V>::CheckCoinUnlock(ItemList& itemInfoList) {
  if (!pendingOffer) return;
  // A copy on purpose: wear() ends up in CheckSelectedItem(), which resets pendingOffer, and a
  // reference into it would not last until the end.
  const contest::PendingOffer offer = *pendingOffer;
  if (offer.index < 0 || offer.index >= static_cast<int>(itemInfoList.size())) return;
  ItemInfo* item = itemInfoList[offer.index].get();
  if (!item || !item->coinsUnlock) return;
  // An item already owned is not paid for twice (a second press of a buy
  // button that has not closed yet, or a script).
  if (!item->isLocked) {
    engine::log(std::string(V::controllerName) + ": '" + item->object().path() +
                "' is already unlocked; no coins taken.");
    return;
  }
  SaveData& save = SaveData::Instance();
  // The exact price is enough: 100 coins buy an item that costs 100 and leave 0.
  if (save.Coins >= item->requiredCoins) {
    // There are two locks to open: this flag on the tile, which the screen and CheckSelectedItem()
    // read, and the saved one, which clearLock() opens. If this one stayed set, wear() would offer
    // the item again instead of putting it on.
    item->isLocked = false;
    save.ChangeCoins(-static_cast<long long>(item->requiredCoins));
    clearLock(offer);
    // The coins and the lock in one save: a kill finds the purchase whole or
    // not made, never the coins gone with the item still locked.
    Tov_SaveLoad::SaveProgress();
    play(purchaseSFX);
    setActive(coinPanel, false);
    wear(offer);
  } else {
    // With 70 coins and a price of 100, 30 are missing. The offer and its panel stay open, so the
    // player can press buy again after earning the rest.
    const int missing = item->requiredCoins - save.Coins;
    showNeedCoins("NOT ENOUGH COINS", "You need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins") +
                                          " for this look. Watch a video and get " +
                                          std::to_string(contest::kRewardedCoins) + " coins!");
  }
}

// One panel serves both a failed purchase and a plain request for coins; only the two texts
// differ.
template <class V>
void ModeController<V>::showNeedCoins(const std::string& title, const std::string& message) {
  if (needCoinsTitle) needCoinsTitle->text = title;
  if (needCoinsMessage) needCoinsMessage->text = message;
  setActive(needMoreCoins, true);
}

template <class V>
void ModeController<V>::UnlockSingleItem() {
  if (pendingOffer) clearLock(*pendingOffer);
  Tov_SaveLoad::SaveProgress();
}

// Opens the lock in memory only. Callers save afterwards, so a payment and its lock can go out in
// the same write. The index is checked against the saved flags, not against the strip.
template <class V>
void ModeController<V>::clearLock(const contest::PendingOffer& offer) {
  if (const Row* row = rowOf(offer.category)) {
    std::vector<bool>& locks = V::props(SaveData::Instance()).*(row->lockList);
    if (offer.index >= 0 && offer.index < static_cast<int>(locks.size()) && locks[offer.index]) {
      locks[offer.index] = false;
      // Only a saved lock that really opens sounds: a second call for the
      // same item, or one for an item already owned, stays quiet.
      play(itemUnlockSFX);
    }
  }
  player_settings::Vibrate();
}

// Puts an item on right after its unlock by replaying a tap on it. Its isLocked must already be
// false. If the player was looking at something else by then, the selection is put back
// afterwards.
template <class V>
void ModeController<V>::wear(const contest::PendingOffer& offer) {
  // A reward that comes once the look is being judged opens the item but
  // leaves the judged look as it was submitted.
  if (submitted_) {
    GetItemsInfo();
    return;
  }
  // Another item in the same category counts as moved on too: an offer for item 5 while item 3 is
  // selected gets the selection restored.
  const bool movedOn = current() != offer.category || selectedIndex != offer.index;
  // Everything a tap changes, to be put back when the player has moved on.
  auto selection = [this] {
    return std::tie(selectedItem, catindex, selectedIndex, tempItem, pendingOffer, rewardType);
  };
  // std::tie holds references to the fields while make_tuple copies them, so this snapshot keeps
  // the old values through the changes below.
  const auto shown = std::apply([](const auto&... field) { return std::make_tuple(field...); }, selection());
  selectedItem = static_cast<Category>(offer.category);
  catindex = offer.category;  // the category button at that position: its tick follows
  selectedIndex = offer.index;
  SelectItem(offer.index);
  if (!movedOn) return;
  // Assigning to the tie writes the six saved values back into their fields. The worn item, its
  // score and its ready flag are not among them and so stay. The redraw after it is needed because
  // the selection is back on the player's own category.
  selection() = shown;
  GetItemsInfo();
}

// Shows a rewarded video if one can be had, after noting what it will pay; otherwise a notice
// comes up for a few seconds.
template <class V>
void ModeController<V>::CheckVideoStatus() {
  AdsService& ads = engine::Locator::get<AdsService>();
  if (ads.present() && ads.IsRewardedAvailable()) {
    // The reward kind is taken now: what is on screen when the reward comes
    // may be another offer. Coins if asked for; otherwise the video offer open.
    VideoReward reward;
    if (rewardType == RewardType::Coins) {
      reward.pays = RewardType::Coins;
    } else if (pendingOffer && pendingOffer->kind == contest::UnlockKind::Video) {
      reward.pays = RewardType::SelectionItem;
      reward.offer = pendingOffer;
    }
    // Noted before the video starts, so the reward finds it even if it is reported from within the
    // call.
    showingVideo_ = reward;
    ads.ShowRewardedVideos();
    return;
  }
  setActive(videoNotAvalible, true);
  // videoPanelOf is called by its name, the one describe() registers it under, so a rename has to
  // change both.
  invoke("videoPanelOf", contest::kVideoNoticeSeconds);
}

template <class V>
void ModeController<V>::videoPanelOf() {
  setActive(videoNotAvalible, false);
}

// rewardType comes first because CheckVideoStatus() decides by it; set to Coins, it wins over a
// video offer that is still open.
template <class V>
void ModeController<V>::GetRewardedCoins() {
  rewardType = RewardType::Coins;
  CheckVideoStatus();
}

// Only opens the panel. The wish for coins waits in rewardType until a video is asked for, and a
// tap on an item in the meantime withdraws it.
template <class V>
void ModeController<V>::NeedMoreCoins() {
  rewardType = RewardType::Coins;
  showNeedCoins("GET COINS", "Watch a video and get " + std::to_string(contest::kRewardedCoins) + " coins!");
}

template <class V>
void ModeController<V>::OnRewardedVideoComplete() {
  // A rewarded video also starts the pause between interstitials anew. If the flag is already
  // down, no second delay is started: two of them would flip it twice and leave it as it was.
  if (canShowInterstitial) {
    canShowInterstitial = false;
    startRoutine(AdDelay(contest::kPacingSeconds));
  }
  // Pays what the video was shown for; a report of a video this mode did not
  // show (or of one already paid) pays nothing.
  const std::optional<VideoReward> reward = std::exchange(showingVideo_, std::nullopt);
  std::optional<contest::PendingOffer> paid;
  switch (reward ? reward->pays : RewardType::none) {
    case RewardType::Coins:
      SaveData::Instance().ChangeCoins(contest::kRewardedCoins);
      showBalance();
      Tov_SaveLoad::SaveProgress();
      startRoutine(showGain(contest::kRewardedCoins, ++gainShows_));
      break;
    case RewardType::SelectionItem:
      if (!reward->offer) break;
      paid = reward->offer;
      // The tile may be gone by the time the reward comes; the saved lock is opened in any case.
      if (ItemInfo* item = paid->item.get()) item->isLocked = false;
      clearLock(*paid);
      Tov_SaveLoad::SaveProgress();
      wear(*paid);
      break;
    case RewardType::none:
      break;
  }
  GetItemsInfo();
  // An offer the player opened since stays open for them.
  if (!pendingOffer || (paid && pendingOffer->sameItem(*paid))) setActive(videoPanel, false);
  setActive(needMoreCoins, false);
  rewardType = RewardType::none;
  play(purchaseSFX);
}

// -------------------------------------------------------------- judging ----

template <class V>
void ModeController<V>::Submit() {
  // Set before anything else: from here on SurpriseMe() and wear() leave the look alone, so a late
  // reward can't change what is being judged.
  submitted_ = true;
  startRoutine(ShowInterstitialAD());
  setActive(topBar, false);
  setActive(uIElements.aLLScrollers, false);
  setActive(sheIsReady, false);
  setActive(JudgementPanel, true);
  setActive(OpponentMover, true);
  if (CharactorMover) CharactorMover->Move({-250, -150, 0}, contest::kSlideSeconds, true, false);
  if (OpponentMover) OpponentMover->Move({250, -150, 0}, contest::kSlideSeconds, true, false);
  if (CharactorMover) CharactorMover->object().localScale = {-1, 1, 1};
  // Settles the opponent's items and scores before StartComparing() starts to add them up.
  DressUpOpponent();
  // Counted for each submit, before it is known who wins.
  SaveData::Instance().LevelsUnlocked += 1;
  startRoutine(StartComparing());
}

// Gives the opponent a random item per category from the player's own strips, locked items
// included, and takes over its picture and score. A row with opponentOrder 0 or without an
// opponent layer is left out.
template <class V>
void ModeController<V>::DressUpOpponent() {
  std::array<int, kCategories> order{};
  for (int c = 0; c < kCategories; ++c) order[c] = c;
  std::sort(order.begin(), order.end(),
            [](int a, int b) { return V::rows[a].opponentOrder < V::rows[b].opponentOrder; });
  for (int c : order) {
    const Row& row = V::rows[c];
    if (row.opponentOrder == 0 || !row.oppLayer) continue;
    // The opponent competes only where the player's item scores at least 2: with player scores of
    // 5, 1 and 0, it is dressed in the first of these categories alone. pulse() uses the same
    // limit.
    if (values[c] < 2) continue;
    const int n = static_cast<int>(lists[c].size());
    const int i = engine::random().range(0, n);
    const auto& layer = oppElements.*(row.oppLayer);
    // The first test also covers an empty strip, where n is 0 and no index is valid.
    if (i >= n || !lists[c][i] || !layer) continue;
    if (i >= static_cast<int>(sprites[c].size())) {
      engine::log(std::string(V::controllerName) + ": no picture " + std::to_string(i) + " in " + row.spritesName +
                  "; the opponent wears no " + row.name + ".");
      continue;
    }
    layer->object().setActive(true);
    layer->sprite = sprites[c][static_cast<std::size_t>(i)];
    // The score text on this tile is already written, because a player score of 2 or more means
    // that the category's strip has been drawn.
    oppoValues[c] = contest::ParseScore(*lists[c][i]);
  }
}

// Highlights one side's layer just before its score is added. Scores under 2 pass without it, as
// does an opponent category that has no layer.
template <class V>
void ModeController<V>::pulse(bool player, int category) {
  const Row& row = V::rows[category];
  if (judged(player, category) < 2) return;
  Ref<engine::Image> layer;
  if (player) layer = uIElements.*(row.layer);
  else if (row.oppLayer) layer = oppElements.*(row.oppLayer);
  if (layer) startRoutine(scoreImage(layer));
}

// Plays the whole judging on a timeline that counts from the submit. Several steps refer to local
// variables of this coroutine, so each timeline must be awaited here; if the coroutine ended
// first, those steps would write to variables that no longer exist.
template <class V>
engine::Routine ModeController<V>::StartComparing() {
  using contest::JudgeGroup;
  int playerTotal = 0;
  int opTotal = 0;
  // Adds the categories that `takes` accepts to one side's total and brings the score lines, the
  // live card, the label and the plate up to date. From a total of 12, a group that scores 3 and 4
  // makes the plate count from 12 to 19.
  auto addTo = [this, &playerTotal, &opTotal](bool player, auto&& takes) {
    int& total = player ? playerTotal : opTotal;
    const int before = total;
    for (int c = 0; c < kCategories; ++c) {
      if (!takes(c)) continue;
      const int added = judged(player, c);
      total += added;
      if (player) scoreLines[c].player = added;
      else scoreLines[c].opponent = added;
      if (Scorecard* live = liveScores.get()) live->reveal(V::rows[c].name, player, added);
    }
    const auto& label = player ? oppElements.playerTotal : oppElements.oppoTotal;
    if (label) label->text = std::to_string(total);
    // No counting starts when the step added nothing.
    if (const auto& count = player ? playerCount : opponentCount; count && total != before)
      startRoutine(countPlate(count, before, total));
    // A tick for each step that raises a plate; the steps are half a second
    // apart or more, so the ticks never run together.
    if (total > before) play(scoreTickSFX);
  };
  // Dress, shoes and hair lead one at a time (the player's background counts
  // with the dress); the face and the accessories follow as groups.
  auto lead = [](int step) {
    // A mode may have no category for a step. The -1 then makes pulseLead() skip it, and in
    // addLead() it matches no category.
    for (int c = 0; c < kCategories; ++c)
      if (V::rows[c].judging == JudgeGroup::Lead && V::rows[c].leadStep == step) return c;
    return -1;
  };
  auto pulseLead = [this, lead](bool player, int step) {
    if (int c = lead(step); c >= 0) pulse(player, c);
  };
  auto addLead = [addTo, lead](bool player, int step) {
    addTo(player, [&](int c) {
      // A WithDress row is taken in the player's first step and in no other, so it never enters
      // the opponent's total.
      return c == lead(step) || (player && step == 1 && V::rows[c].judging == JudgeGroup::WithDress);
    });
  };
  auto pulseGroup = [this](bool player, JudgeGroup group) {
    for (int c = 0; c < kCategories; ++c)
      if (V::rows[c].judging == group) pulse(player, c);
  };
  auto addGroup = [addTo](bool player, JudgeGroup group) {
    addTo(player, [&](int c) { return V::rows[c].judging == group; });
  };
  constexpr bool You = true, Rival = false;
  bool won = false;

  // Seconds since the submit.
  std::vector<engine::TimelineStep> judging = {
      {0.0, [this, &playerTotal, &opTotal] {
         // Everything starts from zero, with the category names kept. The opponent's entry is
         // empty rather than 0, so a category in which the opponent is not judged can be told from
         // one that scored nothing.
         playerTotal = opTotal = 0;
         for (contest::ScoreLine& line : scoreLines) line = {line.category, 0, std::nullopt};
       }},
      {0.5, [=] { pulseLead(You, 1); }},
      {1.0, [=] { addLead(You, 1); pulseLead(You, 2); }},
      {1.5, [=] { addLead(You, 2); pulseLead(You, 3); }},
      {2.0, [=] { addLead(You, 3); }},
      {2.5, [=] { pulseLead(Rival, 1); }},
      {3.0, [=] { addLead(Rival, 1); pulseLead(Rival, 2); }},
      {3.5, [=] { addLead(Rival, 2); pulseLead(Rival, 3); }},
      {4.0, [=] { addLead(Rival, 3); }},
      {4.5, [=] { pulseGroup(You, JudgeGroup::Face); }},
      {5.0, [=] { addGroup(You, JudgeGroup::Face); }},
      {5.5, [=] { pulseGroup(Rival, JudgeGroup::Face); }},
      {6.0, [=] { addGroup(Rival, JudgeGroup::Face); }},
      {6.5, [=] { pulseGroup(You, JudgeGroup::Accessories); }},
      {7.0, [=] { addGroup(You, JudgeGroup::Accessories); }},
      {7.5, [=] { pulseGroup(Rival, JudgeGroup::Accessories); }},
      {8.0, [=] { addGroup(Rival, JudgeGroup::Accessories); }},
      {11.0, [&] { won = decide(playerTotal, opTotal); }},
  };
  // A layer pulses half a second before its score counts: the first lead pulses at 0.5 and is
  // added at 1.0, just as the second begins to pulse. The last scores are in at 8.0, and the
  // decision at 11.0 relies on that.
  engine::Routine scores = engine::timeline(std::move(judging));
  co_await scores;

  // Null for an unset object, so the steps below test the result before they use it.
  auto child = [](const Ref<engine::Object>& o, std::size_t i) { return o ? o->child(i) : nullptr; };
  auto settle = [this, &won] {
    const auto& winner = won ? CharactorMover : OpponentMover;
    if (winner) winner->object().setSiblingIndex(-1);
    setActive(JudgementPanel, false);
  };
  auto opponentAside = [this] {
    if (!OpponentMover) return;
    OpponentMover->Move({300, -150, 0}, contest::kSlideSeconds, true, false);
    OpponentMover->ScaleTo({0.5f, 0.5f, 0.5f}, 0.5f, true, false, engine::Ease::Linear, engine::LoopType::None);
  };
  auto playerToCentre = [this] {
    if (CharactorMover) CharactorMover->Move({0, -150, 0}, contest::kSlideSeconds, true, false);
  };
  // These three steps are the same for both outcomes. The ones pushed below must follow in rising
  // time order.
  std::vector<engine::TimelineStep> result = {{12.0, settle}, {13.0, opponentAside}, {13.3, playerToCentre}};
  if (won) {
    result.push_back({14.3, [this] {
                        setActive(winnerRays, true);
                        setActive(Confetti, true);
                        if (engine::reduceMotion()) stillConfetti();
                        setActive(decisionPanel, true);
                        setActive(WinerPanel, true);
                        startRoutine(AddCoins(0.5f, contest::kWinCoins));
                      }});
    result.push_back({16.3, [this, child] {
                        setActive(LevelComplete, true);
                        if (auto* c = child(LevelComplete, 1)) c->setActive(false);
                        if (auto* c = child(LevelComplete, 0)) c->setActive(true);
                      }});
    result.push_back({18.3, [this, child] {
                        if (auto* c = child(decisionPanel, 0)) c->setActive(false);
                        // The win coins were handed to the coin counter at 14.8, that is 14.3 plus
                        // the delay of 0.5, so they come before this save.
                        Tov_SaveLoad::SaveProgress();
                      }});
  } else {
    result.push_back({14.3, [this] {
                        setActive(decisionPanel, true);
                        setActive(LoserPanel, true);
                        startRoutine(AddCoins(0.5f, contest::kLossCoins));
                      }});
    result.push_back({16.3, [this, child] {
                        if (auto* c = child(decisionPanel, 0)) c->setActive(false);
                        setActive(LevelComplete, true);
                      }});
  }
  // The 11.0 says how much of the time since the submit has already passed, so the step at 12.0
  // comes one second after the decision.
  engine::Routine show = engine::timeline(std::move(result), 11.0);
  co_await show;
}

// The decision: a tie goes to the player. The scorecard and the lookbook get
// the judging's own totals.
template <class V>
bool ModeController<V>::decide(int playerTotal, int opTotal) {
  const bool won = playerTotal >= opTotal;
  if (Scorecard* card = scorecard.get())
    card->show(std::vector<contest::ScoreLine>(scoreLines.begin(), scoreLines.end()), playerTotal, opTotal);
  KeepLook(playerTotal, opTotal);
  setActive(won ? playerCrown : opponentCrown, true);
  play(won ? winSFX : LoseSFX);
  if (won) player_settings::Vibrate();
  return won;
}

// Counts by the clock and not by frames, so it takes equally long at any frame rate. The epsilon
// lets a frame that falls just short of the end count as the end.
template <class V>
engine::Routine ModeController<V>::countPlate(Ref<engine::Text> plate, int from, int to) {
  const double start = engine::Engine::current().clock().time;
  while (plate) {
    const double elapsed = engine::Engine::current().clock().time - start + engine::kTimeEpsilon;
    const double t = elapsed / contest::kPlateCountSeconds;
    if (t >= 1) break;
    // From 12 to 20 at t = 0.5 this shows 12 + 4 = 16. The cast cuts off the fraction, and the
    // difference is taken in double so that it can't overflow an int.
    plate->text = std::to_string(from + static_cast<int>((static_cast<double>(to) - from) * t));
    co_await engine::nextFrame();
  }
  // The loop leaves before t reaches 1, so the exact total is written here.
  if (plate) plate->text = std::to_string(to);
}

// `show` is the number of this payout. If payout 2 comes while payout 1 is still on display, the
// end of payout 1 finds gainShows_ at 2 and leaves the label to the later one.
template <class V>
engine::Routine ModeController<V>::showGain(int coins, int show) {
  if (!coinsGain) co_return;
  coinsGain->text = "+" + std::to_string(coins);
  coinsGain->object().setActive(true);
  co_await engine::waitSeconds(contest::kGainSeconds);
  // A later payout put up its own and takes it down itself.
  if (coinsGain && show == gainShows_) coinsGain->object().setActive(false);
}

// Under reduce motion the confetti shows at its end: nothing flies, while its
// pop and every wait around it stay.
template <class V>
void ModeController<V>::stillConfetti() {
  if (!Confetti) return;
  for (auto* effect : Confetti->getComponentsInChildren<engine::ParticleEffect>(engine::Inactive::Include))
    effect->stopAndClear();
}

// Builds the lookbook entry from the worn items, the layers as they are drawn right now, and the
// totals it is handed. It runs for a loss as well as for a win.
template <class V>
void ModeController<V>::KeepLook(int playerTotal, int opTotal) {
  lookbook::Look look;
  look.mode = V::controllerName;
  look.date = lookbook::utcDate(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  for (int c = 0; c < kCategories; ++c) {
    // A category in which nothing was chosen still holds -1 and is left out.
    if (wornItems[c] >= 0) look.items.push_back({V::rows[c].name, wornItems[c]});
    // The background is recognised by its row name, so renaming that row would leave the entry
    // without one.
    const auto& layer = uIElements.*(V::rows[c].layer);
    if (layer && std::string_view(V::rows[c].name) == "BackGround") look.background = layer->sprite;
  }
  // Every layer the model shows, so the lookbook draws it on a model of its own.
  if (CharactorMover) {
    // Kept in child order. Only a child's own switch is looked at, so a layer counts as shown even
    // if something above it is off.
    for (const auto& part : CharactorMover->object().children())
      if (const auto* picture = part->getComponent<engine::Image>(); picture && part->activeSelf())
        look.layers.push_back({part->name(), picture->sprite});
  }
  look.playerTotal = playerTotal;
  look.opponentTotal = opTotal;
  look.result = lookbook::resultOf(playerTotal, opTotal);
  lookbook::Lookbook::Add(std::move(look));
}

// Half a second each to grow, to glow and to shrink back, 1.5 s in all. The image is tested again
// after each wait because it may be gone by then.
template <class V>
engine::Routine ModeController<V>::scoreImage(Ref<engine::Image> img) {
  if (!img) co_return;
  engine::tweenScale(img->object(), {1.1f, 1.1f, 1.1f}, 0.5f);
  co_await engine::waitSeconds(0.5f);
  if (!img) co_return;
  if (engine::Object* glow = img->object().child(0)) glow->setActive(true);
  co_await engine::waitSeconds(0.5f);
  if (!img) co_return;
  engine::tweenScale(img->object(), {1, 1, 1}, 0.5f);
  co_await engine::waitSeconds(0.5f);
  if (!img) co_return;
  if (engine::Object* glow = img->object().child(0)) glow->setActive(false);
}

// Leaves the balance alone and hands the award to the coin counter in the scene. Without one, the
// award is only logged.
template <class V>
engine::Routine ModeController<V>::AddCoins(float delay, int Coins) {
  co_await engine::waitSeconds(delay);
  if (CoinsAdder* adder = coinsAdder.get()) {
    // The amount is written before addNow is raised, so the counter finds it there when it reacts.
    adder->addCoins = Coins;
    adder->addNow = true;
  } else {
    engine::log(std::string(V::controllerName) + ": no coin counter (coinsAdder) in the scene; the award of " +
                std::to_string(Coins) + " coins is not credited.");
  }
}

// ---------------------------------------------------- pacing and leaving ----

template <class V>
engine::Routine ModeController<V>::AdDelay(float _Delay) {
  co_await engine::waitSeconds(_Delay);
  // This flips the flag rather than setting it. CheckInterstitialAD() and
  // OnRewardedVideoComplete() therefore lower it first, and start a delay only when it was up.
  canShowInterstitial = !canShowInterstitial;
}

template <class V>
void ModeController<V>::CheckInterstitialAD() {
  AdsService& ads = engine::Locator::get<AdsService>();
  if (!ads.present()) return;
  engine::log("ffff");
  if (!ads.IsInterstitialAvailable()) return;
  if (!canShowInterstitial) return;
  // Lowered before the ad routine starts. Surprise me gets here once for each category it dresses,
  // and this keeps it to one interstitial.
  canShowInterstitial = false;
  startRoutine(AdDelay(contest::kPacingSeconds));
  startRoutine(ShowInterstitialAD());
}

template <class V>
engine::Routine ModeController<V>::ShowInterstitialAD() {
  AdsService& ads = engine::Locator::get<AdsService>();
  // Asked before the notice goes up, so that no notice appears when there is no ad to follow it.
  if (!ads.present() || !ads.IsInterstitialAvailable()) co_return;
  if (AdPenl) {
    AdPenl->setActive(true);
    co_await engine::waitSeconds(contest::kAdNoticeSeconds);
    setActive(AdPenl, false);
    // The service is looked up again because the wait lies in between and the one found earlier
    // may have been replaced.
    if (AdsService& now = engine::Locator::get<AdsService>(); now.present()) now.ShowInterstitialAds();
  } else {
    ads.ShowInterstitialAds();
  }
}

// The interstitial and the loading are started side by side, and neither waits for the other.
template <class V>
void ModeController<V>::Play(std::string str) {
  setActive(Confetti, false);
  startRoutine(ShowInterstitialAD());
  LoadingScene(std::move(str));
}

template <class V>
void ModeController<V>::LoadingScene(std::string str) {
  setActive(LoadingPanel, true);
  startRoutine(LoadingBar(fillBar, std::move(str), contest::kLoadingRate));
}

// The label does not follow the save by itself, so this has to be called after the coins change.
template <class V>
void ModeController<V>::showBalance() {
  if (TotalCoins) TotalCoins->text = std::to_string(SaveData::Instance().Coins);
}

// -------------------------------------------------------------- settings ----

template <class V>
template <std::size_t... I>
void ModeController<V>::describeCategories(engine::TypeBuilder<ModeController>& t, std::index_sequence<I...>) {
  using M = ModeController;
  (t.property(V::rows[I].spritesName, &M::template picturesOf<static_cast<int>(I)>,
              &M::template setPicturesOf<static_cast<int>(I)>),
   ...);
  (t.field(V::rows[I].listName, &M::template listOf<static_cast<int>(I)>), ...);
  (t.field(V::rows[I].valueName, &M::template valueOf<static_cast<int>(I)>), ...);
  (t.property(V::rows[I].scoreName, &M::template scoresOf<static_cast<int>(I)>,
              &M::template setScoresOf<static_cast<int>(I)>),
   ...);
  ((V::rows[I].oppValueName ? (void)t.field(V::rows[I].oppValueName, &M::template oppoValueOf<static_cast<int>(I)>)
                            : void()),
   ...);
}

// Registers the members under the names by which they are reached from outside the class. The
// strings are used as they stand, odd spellings included: changing one is more than a rename in
// the code.
template <class V>
void ModeController<V>::describe(engine::TypeBuilder<ModeController>& t) {
  using M = ModeController;
  t.setting("uIElements", &M::uIElements)
      .setting("oppElements", &M::oppElements)
      .setting("AdPenl", &M::AdPenl)
      .setting("topBar", &M::topBar)
      .setting("JudgementPanel", &M::JudgementPanel)
      .setting("sheIsReady", &M::sheIsReady)
      .setting("needMoreCoins", &M::needMoreCoins)
      .setting("needCoinsTitle", &M::needCoinsTitle)
      .setting("needCoinsMessage", &M::needCoinsMessage)
      .setting("videoNotAvalible", &M::videoNotAvalible)
      .setting("videoPanel", &M::videoPanel)
      .setting("coinPanel", &M::coinPanel)
      .setting("LevelComplete", &M::LevelComplete)
      .setting("decisionPanel", &M::decisionPanel)
      .setting("WinerPanel", &M::WinerPanel)
      .setting("LoserPanel", &M::LoserPanel)
      .setting("LoadingPanel", &M::LoadingPanel)
      .setting("fillBar", &M::fillBar)
      .setting("scorePartical", &M::scorePartical)
      .setting("Confetti", &M::Confetti)
      .setting("playerIcon", &M::playerIcon)
      .setting("BotIcon", &M::BotIcon)
      .setting("botSprites", &M::botSprites)
      .setting("TotalCoins", &M::TotalCoins)
      .setting("totalScore", &M::totalScore)
      .setting("PlayerName", &M::PlayerName)
      .setting("OpponentName", &M::OpponentName)
      .setting("itemSelectSFX", &M::itemSelectSFX)
      .setting("purchaseSFX", &M::purchaseSFX)
      .setting("CategorySFX", &M::CategorySFX)
      .setting("winSFX", &M::winSFX)
      .setting("LoseSFX", &M::LoseSFX)
      .setting("itemUnlockSFX", &M::itemUnlockSFX)
      .setting("scoreTickSFX", &M::scoreTickSFX)
      .setting("CharactorMover", &M::CharactorMover)
      .setting("OpponentMover", &M::OpponentMover)
      .setting("coinsAdder", &M::coinsAdder)
      .setting("scorecard", &M::scorecard)
      .setting("liveScores", &M::liveScores)
      .setting("playerCount", &M::playerCount)
      .setting("opponentCount", &M::opponentCount)
      .setting("playerCrown", &M::playerCrown)
      .setting("opponentCrown", &M::opponentCrown)
      .setting("winnerRays", &M::winnerRays)
      .setting("coinsGain", &M::coinsGain)
      .setting("deskPlayerIcon", &M::deskPlayerIcon)
      .setting("deskBotIcon", &M::deskBotIcon)
      .setting("deskPlayerName", &M::deskPlayerName)
      .setting("deskOpponentName", &M::deskOpponentName)
      .setting("selectionSelectedSprite", &M::selectionSelectedSprite)
      .setting("selectionDefaultSprite", &M::selectionDefaultSprite)
      .setting("CatagoryDefaultSprites", &M::CatagoryDefaultSprites)
      .setting("CatagorySelectedSprites", &M::CatagorySelectedSprites);
  t.field("catList", &M::catList)
      .field("selectedItem", &M::selectedItem)
      .field("catindex", &M::catindex)
      .field("selectedIndex", &M::selectedIndex)
      .field("tempItem", &M::tempItem)
      .field("rewardType", &M::rewardType)
      .field("IsDressTrue", &M::IsDressTrue)
      .field("IsHairTrue", &M::IsHairTrue)
      .field("IsNecklacetrue", &M::IsNecklacetrue)
      .field("IsBangleTrue", &M::IsBangleTrue)
      .field("canShowInterstitial", &M::canShowInterstitial);
  // The remaining names come from V::rows. The index sequence makes each row number a compile-time
  // constant, so each category gets accessors of its own; a row without an oppValueName registers
  // no opponent value.
  describeCategories(t, std::make_index_sequence<kCategories>());
  t.operation("SelectedCatagory", &M::SelectedCatagory)
      .operation("SelectItem", &M::SelectItem)
      .operation("CoinUnlock", &M::CoinUnlock)
      .operation("CheckVideoStatus", &M::CheckVideoStatus)
      .operation("GetRewardedCoins", &M::GetRewardedCoins)
      .operation("NeedMoreCoins", &M::NeedMoreCoins)
      .operation("videoPanelOf", &M::videoPanelOf)
      .operation("UnlockSingleItem", &M::UnlockSingleItem)
      .operation("OnRewardedVideoComplete", &M::OnRewardedVideoComplete)
      .operation("Submit", &M::Submit)
      .operation("SurpriseMe", &M::SurpriseMe)
      .operation("Play", &M::Play);
}

// The member definitions live in this source file, so each variant has to be instantiated here. A
// new mode without its line would compile elsewhere and then fail to link.
template class ModeController<BridalFashiomVariant>;
template class ModeController<DressUpDashVariant>;
template class ModeController<FashionDivaVariant>;
template class ModeController<FashionSagaVariant>;
