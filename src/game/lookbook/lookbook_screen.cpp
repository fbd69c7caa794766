/*
 * Draws the kept looks as a grid of dressed cards and opens one large for sharing. Looks are
 * addressed by their position counted from the newest, and one helper turns that position into an
 * entry of the lookbook's vector. Starting the screen builds the grid; a card's button opens its
 * position, which is remembered so that sharing finds the same look later. Positions shift when a
 * look is added, so the grid has to be rebuilt after that.
 */
#include "game/lookbook/lookbook_screen.h"

#include <algorithm>

#include "game/analytics/analytics_manager.h"
#include "game/lookbook/mode_name.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/hierarchy.h"
#include "platform/ui/text.h"

using lookbook::Look;

namespace {

// A missing object or one without a Text is skipped, so a card template may leave out some of its
// texts.
void setText(engine::Object* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

}  // namespace

// Position 0 is the vector's last entry: with 5 looks, index 1 gives looks[3]. The pointer leads
// into the lookbook's own vector, so use it before a look is added. Out of range, -1 included,
// gives null.
const Look* LookbookScreen::newestFirst(int index) const {
  const auto& looks = lookbook::Lookbook::Looks();
  if (index < 0 || index >= static_cast<int>(looks.size())) return nullptr;
  return &looks[looks.size() - 1 - static_cast<std::size_t>(index)];
}

void LookbookScreen::start() {
  AnalyticsManager::SendSceneEvent();
  if (detailPanel) detailPanel->setActive(false);
  Refresh();
}

void LookbookScreen::Refresh() {
  const auto& looks = lookbook::Lookbook::Looks();
  lookCount = static_cast<int>(looks.size());
  // Set before the check below, so the empty notice is right even when the grid cannot be built.
  if (emptyState) emptyState->setActive(looks.empty());
  if (!content || !cardTemplate) {
    engine::log("LookbookScreen: content and cardTemplate must name the grid and its card; no looks are shown.");
    return;
  }
  // Everything under content goes, so cardTemplate must not be one of its children.
  for (const auto& old : content->children()) engine::destroy(*old);
  const int cols = columns < 1 ? 1 : columns;
  // Rounds up so a part-filled row counts: 5 looks in 2 columns give (5 + 1) / 2 = 3 rows.
  const int rows = (lookCount + cols - 1) / cols;
  // The grid grows downward from the top of the content, which the scroll view
  // moves; never shorter than the view, which would hold a short grid at its bottom.
  const float viewHeight = content->parent() ? content->parent()->size.y : 0;
  content->size.y = std::max(static_cast<float>(rows) * cardStep.y + 40, viewHeight);
  for (int i = 0; i < lookCount; ++i) {
    const Look& look = *newestFirst(i);
    engine::Object& card = engine::copyTemplate(*cardTemplate, *content);
    card.setName("Look" + std::to_string(i));
    const int col = i % cols;
    const int row = i / cols;
    // Centres the columns on x 0: two columns 500 apart stand at -250 and 250, three at -500, 0
    // and 500.
    card.localPosition = {(static_cast<float>(col) - static_cast<float>(cols - 1) / 2) * cardStep.x,
                          -20 - static_cast<float>(row) * cardStep.y, 0};
    if (engine::Object* backdrop = card.find("Backdrop")) {
      // A look without a background keeps the template's own sprite.
      if (auto* bg = backdrop->getComponent<engine::Image>(); bg && !look.background.empty())
        bg->sprite = look.background;
      if (engine::Object* model = backdrop->find("Model")) LookCard::dress(*model, look);
    }
    setText(card.find("Mode"), LookCard::modeTitle(look.mode));
    setText(card.find("Totals"), LookCard::totalsText(look));
    setText(card.find("Result"), LookCard::resultText(look));
    setText(card.find("Date"), LookCard::dateText(look.date));
    // The button holds the position, not the look; Open checks it again when pressed.
    if (auto* button = card.getComponent<engine::Button>()) button->onPress.add(*this, [this, i] { Open(i); });
    card.setActive(true);
  }
}

void LookbookScreen::Open(int index) {
  const Look* look = newestFirst(index);
  // A bad index changes nothing: a look already open stays open.
  if (!look) {
    engine::log("LookbookScreen: there is no look " + std::to_string(index) + " (the lookbook holds " +
                std::to_string(lookCount) + ").");
    return;
  }
  openLook = index;
  if (detailCard) detailCard->show(*look);
  // Hides a message left from sharing the look opened before.
  if (sharer && sharer->toast) sharer->toast->object().setActive(false);
  if (detailPanel) detailPanel->setActive(true);
}

void LookbookScreen::CloseLook() {
  openLook = -1;
  if (detailPanel) detailPanel->setActive(false);
}

void LookbookScreen::Share() {
  // With no look open, openLook is -1 and this gives null.
  const Look* look = newestFirst(openLook);
  if (!look || !sharer) {
    engine::log("LookbookScreen: Share needs an open look and a sharer; nothing was written.");
    return;
  }
  sharer->ShareLook(*look);
}

void LookbookScreen::Back() { engine::Engine::current().loadScene(backScene); }

void SceneLink::Open() {
  if (scene.empty()) {
    engine::log("SceneLink on '" + object().path() + "' names no scene; the button does nothing.");
    return;
  }
  engine::Engine::current().loadScene(scene);
}

void LookbookScreen::describe(engine::TypeBuilder<LookbookScreen>& t) {
  using S = LookbookScreen;
  t.setting("content", &S::content)
      .setting("cardTemplate", &S::cardTemplate)
      .setting("emptyState", &S::emptyState)
      .setting("detailPanel", &S::detailPanel)
      .setting("detailCard", &S::detailCard)
      .setting("sharer", &S::sharer)
      .setting("backScene", &S::backScene)
      .setting("columns", &S::columns)
      .setting("cardStep", &S::cardStep)
      .field("openLook", &S::openLook)
      .field("lookCount", &S::lookCount)
      .operation("Refresh", &S::Refresh)
      .operation("Open", &S::Open)
      .operation("CloseLook", &S::CloseLook)
      .operation("Share", &S::Share)
      .operation("Back", &S::Back);
}

void registerLookbookComponents() {
  engine::registerComponent<LookbookScreen>("LookbookScreen");
  engine::registerComponent<SceneLink>("SceneLink");
  engine::registerComponent<LookCard>("LookCard");
  engine::registerComponent<LookShare>("LookShare");
  engine::registerComponent<ModeName>("ModeName");
}
