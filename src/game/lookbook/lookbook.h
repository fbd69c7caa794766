#pragma once

// The lookbook: every submitted look with the judging's result, kept in
// "Lookbook.json" beside the save file so the player can look back at (and
// share) what they wore. The save file's members are not touched by any of it.
//
// The file is written the way the save is: whole and crash-safely (temporary
// file, sync, rename), so a kill leaves the old lookbook or the new one. A
// lookbook that cannot be read, or holds looks that cannot be read, is moved
// aside as "Lookbook.json.corrupt-<unix time>" with a log line saying where;
// the game goes on with the looks it could read (none, for a file cut short).
// Only the newest kMaxLooks are kept.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/record.h"

namespace lookbook {

// The category and the number of the item the player wore in it (0 first).
struct LookItem {
  std::string category;
  int item = 0;
};

// A picture on one layer of the model, by the layer's name in the model
// ("Body", "Dress", "Hair", ...), so the look can be drawn on any copy of it.
struct LookLayer {
  std::string layer;
  std::string picture;
};

struct Look {
  int number = 0;              // 1 for the first look ever kept, then counting up
  std::string mode;            // the contest mode's name, e.g. "BridalFashiomMode"
  std::string date;            // UTC, "2026-12-23T01:40:00Z"
  std::vector<LookItem> items;
  std::vector<LookLayer> layers;  // every layer the model showed, back to front
  std::string background;         // the background category's picture, or ""
  int playerTotal = 0;
  int opponentTotal = 0;
  std::string result;             // "win", "tie" or "loss"
};

struct LookbookFile {
  int version = 1;
  std::vector<Look> looks;  // oldest first
};

// "win", "tie" or "loss" for the player; a tie is won, as the judging decides.
std::string resultOf(int playerTotal, int opponentTotal);

// Whether a picture name may be drawn: a name under the art folder, the way
// scene files name pictures ("wardrobe/BridalFashiomMode/Dress_03"). A
// hand-edited lookbook could name anything else.
bool isPictureName(std::string_view name);

// The date as the lookbook keeps it: UTC, seconds, ISO 8601.
std::string utcDate(std::int64_t unixSeconds);

class Lookbook {
 public:
  // The looks, oldest first; read from the file on first use in the process.
  static const std::vector<Look>& Looks();
  // Keeps a look as the newest (its number is given here) and writes the file.
  // A failed write logs and keeps the look in memory.
  static const Look& Add(Look look);

  static const std::filesystem::path& Path();
  // Tests: forget the looks and the path, so the next use reads the file again.
  static void resetForTesting();

  static constexpr std::size_t kMaxLooks = 100;
  // A hundred looks of twelve categories take about 260 KB.
  static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;
  static constexpr int kMaxDepth = 8;
};

}  // namespace lookbook

template <>
struct engine::RecordFields<lookbook::LookItem> {
  static constexpr auto fields = std::make_tuple(engine::field("category", &lookbook::LookItem::category),
                                                 engine::field("item", &lookbook::LookItem::item));
};
template <>
struct engine::RecordFields<lookbook::LookLayer> {
  static constexpr auto fields = std::make_tuple(engine::field("layer", &lookbook::LookLayer::layer),
                                                 engine::field("picture", &lookbook::LookLayer::picture));
};
template <>
struct engine::RecordFields<lookbook::Look> {
  using L = lookbook::Look;
  static constexpr auto fields =
      std::make_tuple(engine::field("number", &L::number), engine::field("mode", &L::mode),
                      engine::field("date", &L::date), engine::field("items", &L::items),
                      engine::field("layers", &L::layers), engine::field("background", &L::background),
                      engine::field("playerTotal", &L::playerTotal), engine::field("opponentTotal", &L::opponentTotal),
                      engine::field("result", &L::result));
};
template <>
struct engine::RecordFields<lookbook::LookbookFile> {
  static constexpr auto fields = std::make_tuple(engine::field("version", &lookbook::LookbookFile::version),
                                                 engine::field("looks", &lookbook::LookbookFile::looks));
};
