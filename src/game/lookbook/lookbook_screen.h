#pragma once

#include <string>

#include "game/lookbook/look_share.h"
#include "game/lookbook/lookbook.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/data/type_builder.h"

// The lookbook screen: the kept looks as small dressed models, newest first,
// in a scrolling grid; a tap opens one large on its LookCard, and Share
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
  engine::Ref<LookCard> detailCard;
  engine::Ref<LookShare> sharer;
  std::string backScene = "MyMainMenu";
  int columns = 2;
  engine::Vec2 cardStep{500, 790};           // from one card to the next, right and down

  // The look shown large, as its position newest first; -1 while none is.
  int openLook = -1;
  int lookCount = 0;

  // Builds the grid from the lookbook.
  void Refresh();
  // Shows look `index` (0 the newest) large.
  void Open(int index);
  void CloseLook();
  // Writes the open look's card as a PNG and says where.
  void Share();
  void Back();

  static void describe(engine::TypeBuilder<LookbookScreen>& t);

 protected:
  void start() override;

 private:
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
