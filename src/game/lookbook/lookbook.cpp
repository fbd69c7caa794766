#include "game/lookbook/lookbook.h"

#include <time.h>

#include <climits>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/background_writer.h"
#include "platform/services/json_file.h"
#include "platform/services/storage.h"

namespace fs = std::filesystem;

namespace lookbook {
namespace {

std::optional<fs::path> bookPath;
std::optional<LookbookFile> book;
// Set when an unusable lookbook could not be moved aside: writing would destroy it.
bool writeRefused = false;

// Names and dates are short; a hand-edited file with megabytes of text in one
// of them is not a look this game kept.
constexpr std::size_t kMaxNameLength = 128;

bool isPlainName(std::string_view name) { return !name.empty() && name.size() <= kMaxNameLength; }

// Whether everything the screen would show or draw of the look is something
// this game writes. The result is taken from the totals when it is not one of
// the three words.
bool usable(Look& look) {
  if (!isPlainName(look.mode) || look.date.size() > kMaxNameLength) return false;
  for (const LookItem& i : look.items)
    if (!isPlainName(i.category) || i.item < 0) return false;
  for (const LookLayer& l : look.layers)
    if (!isPictureName(l.layer) || !isPictureName(l.picture)) return false;
  if (!look.background.empty() && !isPictureName(look.background)) return false;
  if (look.result != "win" && look.result != "tie" && look.result != "loss")
    look.result = resultOf(look.playerTotal, look.opponentTotal);
  return true;
}

void write();

void keepNewest() {
  auto& looks = book->looks;
  if (looks.size() > Lookbook::kMaxLooks)
    looks.erase(looks.begin(), looks.end() - static_cast<std::ptrdiff_t>(Lookbook::kMaxLooks));
}

// Moves an unusable lookbook out of the way so the next write does not
// destroy what the player may still want back.
void setAside(const fs::path& file, const std::string& why) {
  std::string error;
  const std::optional<fs::path> aside = engine::setFileAside(file, &error);
  if (!aside) {
    writeRefused = true;
    engine::log("The lookbook " + file.string() + " cannot be used (" + why + ") and could not be moved aside (" +
                error + "); it is left as it is and no look will be written over it in this run.");
    return;
  }
  engine::log("The lookbook " + file.string() + " cannot be used (" + why + "); it was kept as " + aside->string() +
              " and the game goes on with " + std::to_string(book->looks.size()) + " look(s).");
}

void load() {
  book.emplace();
  const fs::path& file = Lookbook::Path();
  engine::dataWriter().flush(file);  // a write still on its way is what the file holds
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return;  // nothing submitted yet
  std::string why;
  const std::optional<nlohmann::json> parsed =
      engine::readJsonObjectFile(file, Lookbook::kMaxFileBytes, Lookbook::kMaxDepth, why);
  if (!parsed) {
    setAside(file, why);
    return;
  }
  const auto list = parsed->find("looks");
  if (list == parsed->end() || !list->is_array()) {
    setAside(file, "it holds no list of looks");
    return;
  }
  std::size_t bad = 0;
  for (const nlohmann::json& entry : *list) {
    Look look;
    if (!entry.is_object() || !engine::readInto(look, entry).empty() || !usable(look)) {
      ++bad;
      continue;
    }
    book->looks.push_back(std::move(look));
  }
  keepNewest();
  if (bad == 0) return;
  setAside(file, std::to_string(bad) + " look(s) in it cannot be read");
  // The looks that could be read are written back at once, so a start before
  // the next look still finds them.
  if (!writeRefused && !book->looks.empty()) write();
}

void write() {
  const fs::path& file = Lookbook::Path();
  if (writeRefused) {
    engine::log("The look is kept until the game ends but not written: " + file.string() +
                " holds a lookbook that could not be read or moved aside.");
    return;
  }
  // Formed here, written by the data folder's writer (beside the frames in a window).
  engine::dataWriter().post(file, [file, text = engine::toPrettyJson(*book)] {
    std::string error;
    if (!engine::writeWholeText(file, text, &error))
      engine::log("The lookbook could not be written (" + error +
                  "); the file stays as it was and the look is kept until the game ends.");
  });
}

}  // namespace

std::string resultOf(int playerTotal, int opponentTotal) {
  if (playerTotal == opponentTotal) return "tie";
  return playerTotal > opponentTotal ? "win" : "loss";
}

bool isPictureName(std::string_view name) {
  if (!isPlainName(name) || name.front() == '/' || name.back() == '/') return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '/';
    if (!plain) return false;  // no dots: nothing can climb out of the art folder
  }
  return name.find("//") == std::string_view::npos;
}

std::string utcDate(std::int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  struct tm parts {};
  if (gmtime_r(&t, &parts) == nullptr) return {};
  char text[32];
  if (strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) == 0) return {};
  return text;
}

const std::vector<Look>& Lookbook::Looks() {
  if (!book) load();
  return book->looks;
}

const Look& Lookbook::Add(Look look) {
  Looks();
  const int last = book->looks.empty() ? 0 : book->looks.back().number;
  look.number = last >= 0 && last < INT_MAX ? last + 1 : 1;
  book->looks.push_back(std::move(look));
  keepNewest();
  write();
  return book->looks.back();
}

const fs::path& Lookbook::Path() {
  if (!bookPath) bookPath = engine::dataDir() / "Lookbook.json";
  return *bookPath;
}

void Lookbook::resetForTesting() {
  engine::dataWriter().flush();
  bookPath.reset();
  book.reset();
  writeRefused = false;
}

}  // namespace lookbook
