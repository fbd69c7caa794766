#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/data/type_builder.h"
#include "platform/media/sound_source.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

class ItemInfo;

// The selection scene: the profile panel (a name and an avatar), the mode
// panel with the four contests, and the versus panel, where the opponent is
// drawn before the chosen contest loads. The profile and the drawn opponent
// go into the progress record, from which the contest shows them.
class SelectionMode : public engine::Component {
 public:
  // --- scene elements ---
  engine::Ref<engine::Object> AvatarPanel;
  engine::Ref<engine::Object> ModePanel;
  engine::Ref<engine::Object> VsPanel;
  engine::Ref<engine::Object> StartBtn;  // hidden until the draw has settled
  engine::Ref<engine::Object> AdPenl;    // optional notice before an interstitial
  engine::Ref<engine::Object> loadindPanel;
  engine::Ref<engine::Image> fillBar;
  engine::Ref<engine::Image> PlayerAvatar;
  engine::Ref<engine::Image> PlayerAvatarSelected;
  engine::Ref<engine::Image> payerAvatarInTopBar;
  engine::Ref<engine::Image> OpponentAvater;
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Text> mainName;
  engine::Ref<engine::Text> inputFiedText;
  engine::Ref<engine::InputField> editorName;
  engine::Ref<engine::Text> OpponentName;
  engine::Ref<engine::SoundSource> CategorySfx;  // optional
  // Optional: the profile panel's close button, shown only when the panel is
  // opened to edit a saved profile (a new player must save one first).
  engine::Ref<engine::Object> profileCloseBtn;
  // Avatar pictures; a picture's position is the avatar number.
  std::vector<std::string> AvatarSprites;
  // At least seven; only the first seven are ever drawn.
  std::vector<std::string> oppoNames = {"Jackline", "Alex", "Diana", "Muskan",
                                        "Jannat",   "Iqra", "Dipti", "Maria"};

  // --- working state ---
  // The avatar buttons, gathered at start; of each, its itemBtn is pressed
  // and its TickIcon (optional) marks the chosen avatar.
  std::vector<engine::Ref<ItemInfo>> AvatarList;
  int oppoIndex = 0;
  int oppoNameNum = 0;
  std::string SceneName;

  // --- bound to the scene's buttons ---
  void Avatar(int num);
  void Save();
  void Edit();
  void Play(std::string str);
  void LoadScene();
  // The ways back: the versus panel to the mode panel (the draw stops; the
  // next mode button draws afresh), and profile editing to where it was
  // opened from, with the typed name dropped (avatars are kept as chosen).
  void BackToModes();
  void CloseProfile();

  // The draw: a bound of 25..29 drawn before every cycle, 0.1 s per cycle.
  static constexpr int kMinCycles = 25;
  static constexpr int kMaxCycles = 29;
  static constexpr float kCycleSeconds = 0.1f;
  static constexpr float kDrawDelay = 2.5f;
  static constexpr float kSettleSeconds = 0.5f;
  static constexpr int kDrawnNames = 7;
  static constexpr float kLoadRate = 0.25f;
  static constexpr float kAdNoticeSeconds = 0.5f;
  // Cycles the latest draw ran (tests and the log).
  int drawnCycles() const { return drawnCycles_; }

  static void describe(engine::TypeBuilder<SelectionMode>& t);

 protected:
  void start() override;

 private:
  engine::Routine ShowInterstitialAD();
  engine::Routine VSAnim();
  // Picture `index` of AvatarSprites; avatar 0 (with one log line) for a
  // number outside the list, none when the list is empty.
  std::string avatarSprite(int index, const char* whose) const;
  void showPlayerAvatar();
  void showName(const std::string& name);
  void gatherAvatarButtons();
  // The avatar number the player's images show: SelectedAvatar, or 0 when
  // it is not one of the pictures.
  int shownAvatar() const;
  void markChosenAvatar();

  int drawnCycles_ = 0;
  std::uint64_t draw_ = 0;  // the running opponent draw, if any
};
