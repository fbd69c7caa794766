#pragma once

// A mode's wardrobe as a designer edits it: content/wardrobe/<Mode>.json,
// per category one entry per item button in strip order, each with its
// picture, score, lock, unlock kind and price. The contest scene names its
// file ("data": {"wardrobe": "<Mode>"}) and the scene loader writes it into
// the item buttons and the mode controller before the scene is built, so a
// change shows on the next start without a rebuild. The format is in
// content/scenes/README.md.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace contest {

struct WardrobeItem {
  std::string picture;
  int score = 0;
  bool locked = false;
  bool videoUnlock = false;
  bool coinsUnlock = false;
  int price = 0;
};

// The categories in the order the caller listed them, each with its items.
using Wardrobe = std::vector<std::pair<std::string, std::vector<WardrobeItem>>>;

// Reads a parsed wardrobe file that must hold exactly `categories`, each
// with 1 to `maxItems` items. Throws engine::SceneError naming `file`, the
// JSON path in it and what was expected.
Wardrobe readWardrobe(const nlohmann::json& data, const std::string& file, const std::vector<std::string>& categories,
                      std::size_t maxItems);
// The same, from a file on disk (tests, tools).
Wardrobe loadWardrobeFile(const std::filesystem::path& path, const std::vector<std::string>& categories,
                          std::size_t maxItems);

// Registers the scene loader's reader of "wardrobe" files. Safe to call again.
void registerWardrobeData();

}  // namespace contest
