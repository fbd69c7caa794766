#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/lookbook/lookbook.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/data/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// The lookbook screen: the kept looks as small dressed models, newest first,
// in a scrolling grid; a tap opens one large with its totals, and Share
// writes that card as a PNG under the data folder's "looks/".
//
// A thumbnail is a copy of `cardTemplate`, whose children are found by name:
// "Backdrop" (an Image showing the look's background) holding "Model" (a copy
// of the model prefab, dressed layer by layer), and the texts "Mode",
// "Totals", "Result" and "Date". The card itself is the button.
class LookbookScreen : public engine::Component {
 public:
  engine::Ref<engine::Object> content;       // the scrolled grid the thumbnails go in
  engine::Ref<engine::Object> cardTemplate;  // inactive
  engine::Ref<engine::Object> emptyState;    // shown while there are no looks
  engine::Ref<engine::Object> detailPanel;   // one look, large
  engine::Ref<engine::Object> detailCard;    // what Share draws: covers the canvas
  engine::Ref<engine::Object> detailModel;
  engine::Ref<engine::Image> detailBackground;
  engine::Ref<engine::Text> detailMode, detailTotals, detailResult, detailDate;
  engine::Ref<engine::Text> toast;           // says where a shared picture went
  std::string backScene = "MyMainMenu";
  int columns = 2;
  engine::Vec2 cardStep{500, 790};           // from one card to the next, right and down
  float toastSeconds = 4;

  // The look shown large, as its position newest first; -1 while none is.
  int openLook = -1;
  int lookCount = 0;
  std::string lastShared;  // the path of the last picture written

  // Builds the grid from the lookbook.
  void Refresh();
  // Shows look `index` (0 the newest) large.
  void Open(int index);
  void CloseLook();
  // Writes the open look's card as a PNG and says where.
  void Share();
  void Back();

  // The picture's path for a look shared at `unixSeconds`: built from the
  // date, the mode (one of the four, else "Look") and the look's number only,
  // never from other text of the file; "-2", "-3", ... while a file is there.
  static std::filesystem::path sharePath(const std::filesystem::path& folder, const lookbook::Look& look,
                                         std::int64_t unixSeconds);
  // Puts the look's pictures on a copy of the model: each layer named in the
  // look shows its picture, every other layer is hidden.
  static void dress(engine::Object& model, const lookbook::Look& look);
  // "Bridal", "Dress Up Dash", ... for the four modes.
  static std::string modeTitle(const std::string& mode);

  static constexpr int kShareWidth = 720;
  static constexpr int kShareHeight = 1280;

  static void describe(engine::TypeBuilder<LookbookScreen>& t);

 protected:
  void start() override;

 private:
  engine::Routine HideToast(std::string shown);
  const lookbook::Look* newestFirst(int index) const;
};

// A button's way to another scene at once (the lookbook has no loading to wait for).
class SceneLink : public engine::Component {
 public:
  std::string scene;
  void Open();
  static void describe(engine::TypeBuilder<SceneLink>& t) {
    t.setting("scene", &SceneLink::scene).operation("Open", &SceneLink::Open);
  }
};

void registerLookbookComponents();
