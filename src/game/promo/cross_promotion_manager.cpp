/*
 * Downloads a list of promoted games, then an icon for the leading entries, and switches on a slot
 * for each icon that arrives. The list request from start() ends in OnListLoaded(), which fills
 * the shared GamesInfo and asks for the icons; OnIconLoaded() registers each picture, stores its
 * name in the entry and fires the static event that EnableCP() listens to. One index ties the
 * steps together: entry i of gamesData belongs to slot i of cpIcons. A download that fails or
 * cannot be used is logged and leaves its slot as it was.
 */
#include "game/promo/cross_promotion_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/promo/games_info.h"
#include "platform/core/log.h"
#include "platform/media/runtime_pictures.h"
#include "platform/services/config.h"
#include "platform/services/http.h"

namespace {

// What a downloaded file may be: small, like the files we put there.
constexpr std::size_t kListCapBytes = 64 * 1024;
constexpr std::size_t kIconCapBytes = 1024 * 1024;
// Bounds the decoded picture apart from the byte cap, as a small PNG can unpack into a very large
// surface.
constexpr int kIconMaxPixels = 1024;
// The list is logged whole up to this many characters, more than the usual cut.
constexpr std::size_t kLoggedChars = 1024;
constexpr std::size_t kReportedIssues = 3;

engine::HttpLimits limitsFor(std::size_t cap) {
  engine::HttpLimits limits;
  limits.maxBodyBytes = cap;
  return limits;
}

// The list index makes the name unique per entry: index 2 gives "@promo/2".
std::string iconPictureName(int listIndex) { return "@promo/" + std::to_string(listIndex); }

}  // namespace

CrossPromotionManager::actionCpLoaded& CrossPromotionManager::onCpLoadedEvent() {
  // Static like the list it reports on; leaked so no listener outlives it at exit.
  static auto* event = new actionCpLoaded();
  return *event;
}

void CrossPromotionManager::awake() {
  if (claimService(*this)) return;
  // A copy in a scene we return to is about to remove itself. The icons that
  // arrived on an earlier visit would otherwise never show in this scene's
  // slots, since nothing downloads them again.
  const GamesInfo& info = GamesInfo::Instance();
  // Stops at the shorter of the two lists, so a scene with fewer slots than entries, or the
  // reverse, stays in range.
  for (std::size_t i = 0; i < cpIcons.size() && i < info.gamesData.size(); ++i)
    if (!info.gamesData[i].appIcon.empty()) EnableCP(static_cast<int>(i));
}

void CrossPromotionManager::start() {
  // --config may point the strip at another host (a local one for testing).
  listAddress = engine::config().get<std::string>("promo.listAddress", listAddress);
  iconBaseAddress = engine::config().get<std::string>("promo.iconBaseAddress", iconBaseAddress);
  GetText();
  onCpLoadedEvent().add(*this, "EnableCP", [this](int index) { EnableCP(index); });
}

// The event outlives this component, so the listener must come off under the same name it was
// added with.
void CrossPromotionManager::onDestroy() { onCpLoadedEvent().remove(*this, "EnableCP"); }

void CrossPromotionManager::EnableCP(int index) {
  // The list may hold more entries than this scene has slots; an index beyond them is ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= cpIcons.size()) return;
  if (engine::Object* slot = cpIcons[static_cast<std::size_t>(index)].get()) slot->setActive(true);
}

std::string CrossPromotionManager::IconAddress(const std::string& appName) const {
  // Nothing is put between the two parts, so iconBaseAddress must bring its own closing separator.
  return iconBaseAddress + engine::percentEncode(appName) + ".png";
}

void CrossPromotionManager::GetText() {
  engine::http().get(engine::Ref<CrossPromotionManager>(this), listAddress, limitsFor(kListCapBytes),
                     [](CrossPromotionManager& m, const engine::HttpRequest& r) { m.OnListLoaded(r); });
}

void CrossPromotionManager::OnListLoaded(const engine::HttpRequest& request) {
  if (!request.succeeded()) {
    engine::log("Promotion list not loaded from " + engine::escapeForLog(listAddress) + ": " +
                engine::escapeForLog(request.error()));
    return;
  }
  const std::string& text = request.body();
  engine::log("Promotion list (" + std::to_string(text.size()) + " bytes): " + engine::escapeForLog(text, kLoggedChars));

  GamesInfo& info = GamesInfo::Instance();
  std::vector<engine::ReadIssue> issues;
  std::string why;
  if (!readGamesList(text, info, issues, why)) {
    engine::log("Promotion list from " + engine::escapeForLog(listAddress) + " not used: " + engine::escapeForLog(why) +
                "; no icons are shown.");
    return;
  }
  // With five issues, three are logged one by one and the line after them counts the other two.
  for (std::size_t i = 0; i < issues.size() && i < kReportedIssues; ++i)
    engine::log("Promotion list: " + engine::escapeForLog(issues[i].path) + " should be " + issues[i].expected +
                ", found " + engine::escapeForLog(issues[i].found) + "; ignored.");
  if (issues.size() > kReportedIssues)
    engine::log("Promotion list: " + std::to_string(issues.size() - kReportedIssues) + " more bad members ignored.");

  if (!info.canShowCP()) return;
  for (std::size_t i = 0; i < info.gamesData.size(); ++i) {
    // With maxLoads 3 and five entries, icons 0, 1 and 2 are requested; 0 or less requests none.
    if (static_cast<int>(i) >= maxLoads) break;
    GetTexture(static_cast<int>(i), IconAddress(info.gamesData[i].appName));
  }
}

void CrossPromotionManager::GetTexture(int listIndex, const std::string& address) {
  engine::http().get(engine::Ref<CrossPromotionManager>(this), address, limitsFor(kIconCapBytes),
                     [listIndex](CrossPromotionManager& m, const engine::HttpRequest& r) { m.OnIconLoaded(listIndex, r); });
}

void CrossPromotionManager::OnIconLoaded(int listIndex, const engine::HttpRequest& request) {
  const std::string address = engine::escapeForLog(request.url());
  if (!request.succeeded()) {
    engine::log("Promotion icon not loaded from " + address + ": " + engine::escapeForLog(request.error()));
    return;
  }
  std::string why;
  SDL_Surface* picture = engine::decodePng(request.body(), kIconMaxPixels, kIconMaxPixels, why);
  GamesInfo& info = GamesInfo::Instance();
  // The entry is looked up again because the list may have changed while the icon was under way. A
  // picture turned down here has not been handed on, so it is freed here.
  if (!picture || static_cast<std::size_t>(listIndex) >= info.gamesData.size()) {
    if (picture) SDL_FreeSurface(picture);
    engine::log("Promotion icon from " + address + " not used: " +
                (picture ? std::string("its entry is gone") : engine::escapeForLog(why)) + ".");
    return;
  }
  const std::string name = iconPictureName(listIndex);
  // The picture is registered and its name stored before the event fires, so listeners find both
  // in place. The stored name is also what awake() looks for on a later visit.
  engine::addRuntimePicture(name, picture);
  info.gamesData[static_cast<std::size_t>(listIndex)].appIcon = name;
  onCpLoadedEvent().fire(listIndex);
}

void CrossPromotionManager::describe(engine::TypeBuilder<CrossPromotionManager>& t) {
  t.setting("maxLoads", &CrossPromotionManager::maxLoads)
      .setting("cpIcons", &CrossPromotionManager::cpIcons)
      .setting("listAddress", &CrossPromotionManager::listAddress)
      .setting("iconBaseAddress", &CrossPromotionManager::iconBaseAddress)
      .operation("EnableCP", &CrossPromotionManager::EnableCP);
}
