#include "game/frontend/selection_mode.h"

#include "game/ads/ads_service.h"
#include "game/analytics/analytics_manager.h"
#include "game/progress/game_manager.h"
#include "game/progress/loading_bar.h"
#include "game/progress/save_data.h"
#include "game/progress/tov_save_load.h"
#include "game/widgets/item_info.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/motion/tween.h"
#include "platform/services/random.h"

namespace {

void show(engine::Object* o, bool shown) {
  if (o) o->setActive(shown);
}

// Hidden and shown again at once: restarts whatever appearance effect the
// element plays when it is shown.
void reshow(engine::Object* o) {
  if (!o) return;
  o->setActive(false);
  o->setActive(true);
}

void setSprite(engine::Image* image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}

void setText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// Whether `o` is shown within `panel`, whatever the panel itself shows: every
// object from `o` up to the panel (not included) is active.
bool shownWithin(const engine::Object& o, const engine::Object& panel) {
  for (const engine::Object* at = &o; at && at != &panel; at = at->parent())
    if (!at->activeSelf()) return false;
  return true;
}

}  // namespace

void SelectionMode::start() {
  AnalyticsManager::SendSceneEvent();
  GameManager::LoadProgressOnce();
  SaveData& save = SaveData::Instance();

  if (save.ProfileCreated) {
    show(AvatarPanel.get(), false);
    show(ModePanel.get(), true);
  } else {
    show(AvatarPanel.get(), true);
  }

  setText(mainName.get(), save.ProfileName);
  if (editorName) editorName->setText(save.ProfileName);
  setText(PlayerName.get(), save.ProfileName);

  showPlayerAvatar();
  gatherAvatarButtons();
}

void SelectionMode::gatherAvatarButtons() {
  engine::Object* panel = AvatarPanel.get();
  if (!panel) return;
  // A returning player's panel is already hidden here; its buttons are
  // gathered all the same, so that they answer once Edit shows the panel.
  for (ItemInfo* item : panel->getComponentsInChildren<ItemInfo>(engine::Inactive::Include))
    if (shownWithin(item->object(), *panel)) AvatarList.emplace_back(item);

  for (std::size_t i = 0; i < AvatarList.size(); ++i) {
    engine::Button* button = AvatarList[i] ? AvatarList[i]->itemBtn.get() : nullptr;
    if (!button) {
      engine::log("SelectionMode: avatar button " + std::to_string(i) + " on '" +
                  AvatarList[i]->object().path() + "' has no itemBtn; it cannot be pressed.");
      continue;
    }
    if (i >= AvatarSprites.size()) {
      engine::log("SelectionMode: avatar button " + std::to_string(i) + " has no picture in AvatarSprites (" +
                  std::to_string(AvatarSprites.size()) + " given); add one per button. It stays unwired.");
      continue;
    }
    if (auto* image = button->object().getComponent<engine::Image>()) image->sprite = AvatarSprites[i];
    // Bound to this controller's lifetime: a button outliving it calls nothing.
    const int num = static_cast<int>(i);
    button->addListener(*this, [this, num] { Avatar(num); });
  }
  markChosenAvatar();
}

int SelectionMode::shownAvatar() const {
  const int chosen = SaveData::Instance().SelectedAvatar;
  return chosen >= 0 && static_cast<std::size_t>(chosen) < AvatarSprites.size() ? chosen : 0;
}

void SelectionMode::markChosenAvatar() {
  // The strip marks the button whose picture the preview shows (avatar 0 for
  // a stored number no button has), through the button's TickIcon.
  const int shown = shownAvatar();
  for (std::size_t i = 0; i < AvatarList.size(); ++i) {
    ItemInfo* item = AvatarList[i].get();
    if (engine::Image* mark = item ? item->TickIcon.get() : nullptr)
      mark->object().setActive(static_cast<int>(i) == shown);
  }
}

std::string SelectionMode::avatarSprite(int index, const char* whose) const {
  if (AvatarSprites.empty()) {
    engine::log("SelectionMode on '" + object().path() + "' has no AvatarSprites; the " + whose +
                " avatar stays as the scene drew it.");
    return {};
  }
  if (index < 0 || static_cast<std::size_t>(index) >= AvatarSprites.size()) {
    engine::log("SelectionMode: the " + std::string(whose) + " avatar number " + std::to_string(index) +
                " is not one of the " + std::to_string(AvatarSprites.size()) + " pictures; showing avatar 0.");
    return AvatarSprites.front();
  }
  return AvatarSprites[static_cast<std::size_t>(index)];
}

void SelectionMode::showPlayerAvatar() {
  const std::string sprite = avatarSprite(SaveData::Instance().SelectedAvatar, "player's");
  if (sprite.empty()) return;
  setSprite(payerAvatarInTopBar.get(), sprite);
  setSprite(PlayerAvatarSelected.get(), sprite);
  setSprite(PlayerAvatar.get(), sprite);
}

void SelectionMode::Avatar(int num) {
  if (num < 0 || static_cast<std::size_t>(num) >= AvatarSprites.size()) {
    engine::log("SelectionMode.Avatar(" + std::to_string(num) + "): there are " +
                std::to_string(AvatarSprites.size()) + " avatars; nothing changed.");
    return;
  }
  if (engine::SoundSource* sfx = CategorySfx.get()) sfx->play();
  SaveData::Instance().SelectedAvatar = num;
  if (PlayerAvatarSelected) reshow(&PlayerAvatarSelected->object());
  showPlayerAvatar();
  markChosenAvatar();
  Tov_SaveLoad::SaveProgress();
}

void SelectionMode::Save() {
  show(ModePanel.get(), true);
  show(AvatarPanel.get(), false);
  SaveData& save = SaveData::Instance();
  save.ProfileCreated = true;
  // As typed: an empty name is a name too.
  const std::string name = editorName ? editorName->text() : save.ProfileName;
  setText(inputFiedText.get(), name);
  setText(mainName.get(), name);
  setText(PlayerName.get(), name);
  save.ProfileName = name;
  Tov_SaveLoad::SaveProgress();
}

void SelectionMode::Edit() {
  show(AvatarPanel.get(), true);
  show(profileCloseBtn.get(), true);
}

void SelectionMode::CloseProfile() {
  if (editorName) editorName->setText(SaveData::Instance().ProfileName);
  show(AvatarPanel.get(), false);
  show(profileCloseBtn.get(), false);
}

void SelectionMode::Play(std::string str) {
  startRoutine(ShowInterstitialAD());
  SceneName = std::move(str);
  show(VsPanel.get(), true);
  draw_ = startRoutine(VSAnim());
}

void SelectionMode::BackToModes() {
  // A draw left running would settle on the hidden panel and run beside the
  // next mode's own.
  stopRoutine(draw_);
  draw_ = 0;
  show(StartBtn.get(), false);
  show(VsPanel.get(), false);
  show(ModePanel.get(), true);
}

void SelectionMode::LoadScene() {
  show(loadindPanel.get(), true);
  startRoutine(LoadingBar(fillBar, SceneName, kLoadRate));
}

engine::Routine SelectionMode::ShowInterstitialAD() {
  AdsService& ads = engine::Locator::get<AdsService>();
  if (!ads.present() || !ads.IsInterstitialAvailable()) co_return;
  if (engine::Object* notice = AdPenl.get()) {
    notice->setActive(true);
    co_await engine::waitSeconds(kAdNoticeSeconds);
    if (engine::Object* stillThere = AdPenl.get()) stillThere->setActive(false);
  }
  // Asked again: the manager may have gone during the notice.
  if (AdsService& now = engine::Locator::get<AdsService>(); now.present()) now.ShowInterstitialAds();
}

engine::Routine SelectionMode::VSAnim() {
  co_await engine::waitSeconds(kDrawDelay);
  engine::Random& random = engine::random();
  const int pictures = static_cast<int>(AvatarSprites.size());
  const int names = std::min(kDrawnNames, static_cast<int>(oppoNames.size()));
  if (names < kDrawnNames)
    engine::log("SelectionMode: oppoNames holds " + std::to_string(oppoNames.size()) + " names, fewer than " +
                std::to_string(kDrawnNames) + "; drawing from those.");
  int counter = 0;
  while (counter < random.range(kMinCycles, kMaxCycles + 1)) {
    // Reduce motion: the same draws and the same wait, but the faces and names
    // do not flicker past; the drawn one is shown when the shuffle ends.
    const bool shuffleShown = !engine::reduceMotion();
    oppoIndex = random.range(0, pictures);
    if (OpponentAvater && shuffleShown) {
      reshow(&OpponentAvater->object());
      if (pictures > 0) OpponentAvater->sprite = AvatarSprites[static_cast<std::size_t>(oppoIndex)];
    }
    oppoNameNum = random.range(0, names);
    if (names > 0 && shuffleShown) setText(OpponentName.get(), oppoNames[static_cast<std::size_t>(oppoNameNum)]);
    co_await engine::waitSeconds(kCycleSeconds);
    ++counter;
  }
  drawnCycles_ = counter;

  SaveData& save = SaveData::Instance();
  save.OpponentIndex = oppoIndex;
  save.OpponentName = names > 0 ? oppoNames[static_cast<std::size_t>(oppoNameNum)] : std::string();
  if (OpponentAvater && pictures > 0) OpponentAvater->sprite = AvatarSprites[static_cast<std::size_t>(oppoIndex)];
  setText(OpponentName.get(), save.OpponentName);
  // Saved now, while the drawn opponent stands still on the panel: the contest
  // saves again as it starts, and with the draw already on disk that save
  // usually has nothing to write while the model slides in.
  Tov_SaveLoad::SaveProgress();
  co_await engine::waitSeconds(kSettleSeconds);
  show(StartBtn.get(), true);
}

void SelectionMode::describe(engine::TypeBuilder<SelectionMode>& t) {
  t.setting("AvatarPanel", &SelectionMode::AvatarPanel)
      .setting("ModePanel", &SelectionMode::ModePanel)
      .setting("VsPanel", &SelectionMode::VsPanel)
      .setting("StartBtn", &SelectionMode::StartBtn)
      .setting("AdPenl", &SelectionMode::AdPenl)
      .setting("loadindPanel", &SelectionMode::loadindPanel)
      .setting("fillBar", &SelectionMode::fillBar)
      .setting("PlayerAvatar", &SelectionMode::PlayerAvatar)
      .setting("PlayerAvatarSelected", &SelectionMode::PlayerAvatarSelected)
      .setting("payerAvatarInTopBar", &SelectionMode::payerAvatarInTopBar)
      .setting("OpponentAvater", &SelectionMode::OpponentAvater)
      .setting("PlayerName", &SelectionMode::PlayerName)
      .setting("mainName", &SelectionMode::mainName)
      .setting("inputFiedText", &SelectionMode::inputFiedText)
      .setting("editorName", &SelectionMode::editorName)
      .setting("OpponentName", &SelectionMode::OpponentName)
      .setting("CategorySfx", &SelectionMode::CategorySfx)
      .setting("profileCloseBtn", &SelectionMode::profileCloseBtn)
      .setting("AvatarSprites", &SelectionMode::AvatarSprites)
      .setting("oppoNames", &SelectionMode::oppoNames)
      .operation("Avatar", &SelectionMode::Avatar)
      .operation("Save", &SelectionMode::Save)
      .operation("Edit", &SelectionMode::Edit)
      .operation("Play", &SelectionMode::Play)
      .operation("LoadScene", &SelectionMode::LoadScene)
      .operation("BackToModes", &SelectionMode::BackToModes)
      .operation("CloseProfile", &SelectionMode::CloseProfile);
}
