#include "game/lookbook/lookbook_screen.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "game/analytics/analytics_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/media/picture_writer.h"
#include "platform/services/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/hierarchy.h"

namespace fs = std::filesystem;
using lookbook::Look;

namespace {

constexpr const char* kModes[][2] = {{"BridalFashiomMode", "Bridal Fashion"},
                                     {"DressUpDashMode", "Dress Up Dash"},
                                     {"FashionDivaMode", "Fashion Diva"},
                                     {"FashionSagaMode", "Fashion Saga"}};

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void setText(engine::Object* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}
void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

std::string totalsText(const Look& look) {
  return std::to_string(look.playerTotal) + "  vs  " + std::to_string(look.opponentTotal);
}
std::string resultText(const Look& look) {
  if (look.result == "tie") return "Tie - you win";
  return look.result == "win" ? "You win" : "You lose";
}
// "2026-12-23T01:40:00Z" as "2026-12-23 01:40"; anything else as it is.
std::string dateText(const std::string& date) {
  if (date.size() != 20 || date[10] != 'T' || date[19] != 'Z') return date;
  return date.substr(0, 10) + " " + date.substr(11, 5);
}

}  // namespace

std::string LookbookScreen::modeTitle(const std::string& mode) {
  for (const auto& m : kModes)
    if (mode == m[0]) return m[1];
  return "Contest";
}

fs::path LookbookScreen::sharePath(const fs::path& folder, const Look& look, std::int64_t unixSeconds) {
  std::string mode = "Look";
  for (const auto& m : kModes)
    if (look.mode == m[0]) mode = m[0];
  std::string date = lookbook::utcDate(unixSeconds);  // "2026-12-23T01:40:00Z"
  std::erase_if(date, [](char c) { return c == '-' || c == ':' || c == 'Z'; });
  std::replace(date.begin(), date.end(), 'T', '-');
  const std::string stem = "look-" + date + "-" + mode + "-" + std::to_string(look.number < 0 ? 0 : look.number);
  fs::path candidate = folder / (stem + ".png");
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = folder / (stem + "-" + std::to_string(n) + ".png");
  return candidate;
}

void LookbookScreen::dress(engine::Object& model, const Look& look) {
  for (const auto& part : model.children()) {
    auto* picture = part->getComponent<engine::Image>();
    if (!picture) continue;
    const lookbook::LookLayer* worn = nullptr;
    for (const auto& layer : look.layers)
      if (layer.layer == part->name()) worn = &layer;
    if (worn) picture->sprite = worn->picture;
    part->setActive(worn != nullptr);
  }
}

const Look* LookbookScreen::newestFirst(int index) const {
  const auto& looks = lookbook::Lookbook::Looks();
  if (index < 0 || index >= static_cast<int>(looks.size())) return nullptr;
  return &looks[looks.size() - 1 - static_cast<std::size_t>(index)];
}

void LookbookScreen::start() {
  AnalyticsManager::SendSceneEvent();
  if (detailPanel) detailPanel->setActive(false);
  if (toast) toast->object().setActive(false);
  Refresh();
}

void LookbookScreen::Refresh() {
  const auto& looks = lookbook::Lookbook::Looks();
  lookCount = static_cast<int>(looks.size());
  if (emptyState) emptyState->setActive(looks.empty());
  if (!content || !cardTemplate) {
    engine::log("LookbookScreen: content and cardTemplate must name the grid and its card; no looks are shown.");
    return;
  }
  for (const auto& old : content->children()) engine::destroy(*old);
  const int cols = columns < 1 ? 1 : columns;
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
    card.localPosition = {(static_cast<float>(col) - static_cast<float>(cols - 1) / 2) * cardStep.x,
                          -20 - static_cast<float>(row) * cardStep.y, 0};
    if (engine::Object* backdrop = card.find("Backdrop")) {
      if (auto* bg = backdrop->getComponent<engine::Image>(); bg && !look.background.empty())
        bg->sprite = look.background;
      if (engine::Object* model = backdrop->find("Model")) dress(*model, look);
    }
    setText(card.find("Mode"), modeTitle(look.mode));
    setText(card.find("Totals"), totalsText(look));
    setText(card.find("Result"), resultText(look));
    setText(card.find("Date"), dateText(look.date));
    if (auto* button = card.getComponent<engine::Button>()) button->onPress.add(*this, [this, i] { Open(i); });
    card.setActive(true);
  }
}

void LookbookScreen::Open(int index) {
  const Look* look = newestFirst(index);
  if (!look) {
    engine::log("LookbookScreen: there is no look " + std::to_string(index) + " (the lookbook holds " +
                std::to_string(lookCount) + ").");
    return;
  }
  openLook = index;
  if (detailModel) dress(*detailModel, *look);
  if (detailBackground && !look->background.empty()) detailBackground->sprite = look->background;
  setText(detailMode, modeTitle(look->mode));
  setText(detailTotals, totalsText(*look));
  setText(detailResult, resultText(*look));
  setText(detailDate, dateText(look->date));
  if (toast) toast->object().setActive(false);
  if (detailPanel) detailPanel->setActive(true);
}

void LookbookScreen::CloseLook() {
  openLook = -1;
  if (detailPanel) detailPanel->setActive(false);
}

void LookbookScreen::Share() {
  const Look* look = newestFirst(openLook);
  if (!look || !detailCard) {
    engine::log("LookbookScreen: Share needs an open look and its card (detailCard); nothing was written.");
    return;
  }
  std::string message;
  const fs::path folder = engine::dataDir() / "looks";
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string error;
  std::optional<std::string> png = engine::Locator::get<engine::PictureWriter>().renderPng(
      engine::Engine::current(), *detailCard, kShareWidth, kShareHeight, &error);
  const fs::path file = sharePath(folder, *look, nowSeconds());
  if (ec) {
    error = "cannot make the folder " + folder.string() + ": " + ec.message();
  } else if (png && engine::writeWholeText(file, *png, &error)) {
    lastShared = file.string();
    engine::log("Look " + std::to_string(look->number) + " shared as " + lastShared);
    message = "Saved to " + lastShared;
  }
  if (message.empty()) {
    engine::log("The look could not be shared: " + error);
    message = "The picture could not be saved";
  }
  if (toast) {
    toast->text = message;
    toast->object().setActive(true);
    startRoutine(HideToast(message));
  }
}

engine::Routine LookbookScreen::HideToast(std::string shown) {
  co_await engine::waitRealSeconds(toastSeconds);
  // A later share shows its own message for its own time.
  if (toast && toast->text == shown) toast->object().setActive(false);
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
      .setting("detailModel", &S::detailModel)
      .setting("detailBackground", &S::detailBackground)
      .setting("detailMode", &S::detailMode)
      .setting("detailTotals", &S::detailTotals)
      .setting("detailResult", &S::detailResult)
      .setting("detailDate", &S::detailDate)
      .setting("toast", &S::toast)
      .setting("backScene", &S::backScene)
      .setting("columns", &S::columns)
      .setting("cardStep", &S::cardStep)
      .setting("toastSeconds", &S::toastSeconds)
      .field("openLook", &S::openLook)
      .field("lookCount", &S::lookCount)
      .field("lastShared", &S::lastShared)
      .operation("Refresh", &S::Refresh)
      .operation("Open", &S::Open)
      .operation("CloseLook", &S::CloseLook)
      .operation("Share", &S::Share)
      .operation("Back", &S::Back);
}

void registerLookbookComponents() {
  engine::registerComponent<LookbookScreen>("LookbookScreen");
  engine::registerComponent<SceneLink>("SceneLink");
}
