/*
 * Checks a JSON wardrobe strictly and writes its items into a composed scene that is itself still
 * JSON. The callback set up by registerWardrobeData() passes the scene to writeScene(), which
 * searches it depth first for a known mode controller and calls writeInto() for that variant.
 * writeInto() has readWardrobe() check the whole wardrobe before it changes the scene, then pairs
 * items with item buttons by position. A problem is thrown as engine::SceneError, so work stops at
 * the first one. loadWardrobeFile() runs the same checks on a file from disk and touches no scene.
 */
#include "game/contest/wardrobe_file.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>
#include <algorithm>
#include <tuple>

#include "game/contest/mode_controller.h"
#include "platform/data/json_text.h"
#include "platform/data/scene_loader.h"
#include "platform/data/settings.h"

namespace contest {
namespace {

using json = nlohmann::json;

// Being noreturn, it lets callers use a value right after its check without an else branch. `file`
// is the wardrobe or the scene, whichever holds the faulty entry.
[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& expected,
                       const json& found) {
  throw engine::SceneError(file, path, expected, engine::detail::describeJson(found));
}

std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The range is compared as long long before narrowing, so 3000000000 is refused instead of
// wrapping to another int. A fraction such as 2.5 or a quoted "5" fails the integer test.
int whole(const json& v, const std::string& file, const std::string& at, int min, const std::string& expected) {
  if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > std::numeric_limits<int>::max())
    fail(file, at, expected, v);
  return static_cast<int>(v.get<long long>());
}

// Only picture and score are required; the other keys fall back to the defaults in WardrobeItem.
// Unknown keys are refused, so a misspelt "prise" is reported instead of quietly leaving the price
// at 0.
WardrobeItem readItem(const json& e, const std::string& file, const std::string& at) {
  static const std::vector<std::string> keys{"picture", "score", "locked", "unlock", "price"};
  if (!e.is_object()) fail(file, at, "an item: an object with " + listed(keys), e);
  for (const auto& [key, value] : e.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      fail(file, at + "/" + key, "one of the item keys " + listed(keys), json(key));
  WardrobeItem item;
  if (!e.contains("picture") || !e["picture"].is_string() || e["picture"].get<std::string>().empty())
    fail(file, at + "/picture", "the item's picture (a file under art/ without its extension)",
         e.value("picture", json()));
  item.picture = e["picture"].get<std::string>();
  if (!e.contains("score")) fail(file, at + "/score", "the item's score, a whole number", json());
  // The lower bound is the smallest int, so a negative score is accepted.
  item.score = whole(e["score"], file, at + "/score", std::numeric_limits<int>::min(), "the item's score, a whole number");
  if (e.contains("locked")) {
    if (!e["locked"].is_boolean()) fail(file, at + "/locked", "true or false", e["locked"]);
    item.locked = e["locked"].get<bool>();
  }
  if (e.contains("unlock")) {
    const json& u = e["unlock"];
    // A value that is not a string becomes an empty kind and ends in the failing branch below.
    // "none" passes and leaves both flags false, the same as omitting the key.
    const std::string kind = u.is_string() ? u.get<std::string>() : std::string();
    if (kind == "coins") item.coinsUnlock = true;
    else if (kind == "video") item.videoUnlock = true;
    else if (kind != "none") fail(file, at + "/unlock", "how the item unlocks: \"coins\", \"video\" or \"none\"", u);
  }
  // A price may stand without a "coins" unlock; writeInto() then still copies it to the button but
  // leaves the badge text alone.
  if (e.contains("price"))
    item.price = whole(e["price"], file, at + "/price", 0, "the price in coins, a whole number from 0");
  return item;
}

// The name under which the wardrobe record lists the member `strip`.
template <class UI>
std::string stripField(engine::Ref<engine::Object> UI::*strip) {
  // Stays empty if no field of the record matches `strip`.
  std::string name;
  std::apply(
      [&](const auto&... f) {
        auto one = [&](const auto& field) {
          // A record may inherit its members (DressUpDashUiElements), so compare as members of UI.
          using Member = engine::Ref<engine::Object> UI::*;
          // Fields of other types drop out at compile time, because their member pointers could
          // not be cast to Member.
          if constexpr (std::is_convertible_v<std::decay_t<decltype(field.member)>, Member>)
            if (static_cast<Member>(field.member) == strip) name = std::string(field.name);
        };
        (one(f), ...);
      },
      engine::RecordFields<UI>::fields);
  return name;
}

// The objects carrying an ItemInfo on and under `obj`, depth first in sibling
// order: the order the mode collects its items in.
void itemButtons(json& obj, std::vector<json*>& out) {
  if (!obj.is_object()) return;
  if (obj.contains("components") && obj["components"].is_array())
    for (const json& c : obj["components"])
      if (c.is_object() && c.value("type", "") == "ItemInfo") {
        // These pointers lead into the scene itself, so they hold only while no children array
        // around them is resized. The break lists an object once even if it carries two ItemInfo
        // components.
        out.push_back(&obj);
        break;
      }
  if (obj.contains("children") && obj["children"].is_array())
    for (json& child : obj["children"]) itemButtons(child, out);
}

// Returns the first component of that type, or null if there is none, as a pointer for editing in
// place.
json* componentOf(json& obj, std::string_view type) {
  if (!obj.contains("components") || !obj["components"].is_array()) return nullptr;
  for (json& c : obj["components"])
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

// `controller` must be a component inside `composed`: strip paths are resolved from the root,
// while the picture and score lists go into the controller.
template <class V>
void writeInto(json& composed, json& controller, const json& data, const std::string& file,
               const std::string& sceneFile) {
  using M = ModeController<V>;
  std::vector<std::string> names;
  for (const auto& row : V::rows) names.emplace_back(row.name);
  // The result follows the order of V::rows, which is why the index c below serves both. The size
  // of ScoreTable caps each category's list.
  const Wardrobe wardrobe = readWardrobe(data, file, names, std::tuple_size_v<ScoreTable>);
  for (int c = 0; c < M::kCategories; ++c) {
    const auto& row = V::rows[static_cast<std::size_t>(c)];
    const auto& items = wardrobe[static_cast<std::size_t>(c)].second;
    const std::string field = stripField<typename V::UiElements>(row.strip);
    const std::string stripAt = "/uIElements/" + field;
    // value() returns a copy, kept alive by this reference for the rest of the pass. A missing
    // "uIElements" becomes an empty object, so the check below reports the strip that was wanted.
    const json& ui = controller.value("uIElements", json::object());
    if (!ui.is_object() || !ui.contains(field) || !ui[field].is_string())
      fail(sceneFile, stripAt, "the path of the " + std::string(row.name) + " strip the wardrobe fills",
           ui.is_object() ? ui.value(field, json()) : ui);
    json* strip = engine::findComposedObject(composed, ui[field].get<std::string>());
    if (!strip) fail(sceneFile, stripAt, "the path of an existing object", ui[field]);
    std::vector<json*> buttons;
    itemButtons(*strip, buttons);
    // Pairing is by position, so the counts must agree exactly. Five buttons and four items stop
    // here, with "(5)" in the expectation and "4 items" as what was found.
    if (buttons.size() != items.size())
      fail(file, "/categories/" + std::string(row.name),
           "one item per item button of the strip " + ui[field].get<std::string>() + " (" +
               std::to_string(buttons.size()) + ")",
           json(std::to_string(items.size()) + " items"));
    json pictures = json::array();
    json scores = json::array();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const WardrobeItem& item = items[i];
      // Safe to dereference, since itemButtons() listed only objects with an ItemInfo.
      json& info = *componentOf(*buttons[i], "ItemInfo");
      // Written even when false or 0, so the wardrobe overrides whatever the scene had on the
      // button.
      info["isLocked"] = item.locked;
      info["videoUnlock"] = item.videoUnlock;
      info["coinsUnlock"] = item.coinsUnlock;
      info["requiredCoins"] = item.price;
      // The coin badge shows the price of a coin item.
      if (item.coinsUnlock)
        if (json* price = engine::findComposedObject(*buttons[i], "Coin/Price"))
          if (json* text = componentOf(*price, "Text")) (*text)["text"] = std::to_string(item.price);
      pictures.push_back(item.picture);
      scores.push_back(item.score);
    }
    // Replaces the whole list; entry i belongs to button i of the strip.
    controller[row.spritesName] = std::move(pictures);
    controller[row.scoreName] = std::move(scores);
  }
}

// Finds the mode controller among the composed objects and fills it and its strips.
bool writeScene(json& composed, json& obj, const json& data, const std::string& file, const std::string& sceneFile) {
  if (!obj.is_object()) return false;
  if (obj.contains("components") && obj["components"].is_array()) {
    for (json& c : obj["components"]) {
      // A component that is not an object gets an empty type and falls through to the continue.
      const std::string type = c.is_object() ? c.value("type", "") : "";
      auto is = [&](std::string_view name) { return type == name; };
      if (is(BridalFashiomVariant::controllerName)) writeInto<BridalFashiomVariant>(composed, c, data, file, sceneFile);
      else if (is(DressUpDashVariant::controllerName)) writeInto<DressUpDashVariant>(composed, c, data, file, sceneFile);
      else if (is(FashionDivaVariant::controllerName)) writeInto<FashionDivaVariant>(composed, c, data, file, sceneFile);
      else if (is(FashionSagaVariant::controllerName)) writeInto<FashionSagaVariant>(composed, c, data, file, sceneFile);
      else continue;
      // Stops the search, so a single controller receives the wardrobe.
      return true;
    }
  }
  if (obj.contains("children") && obj["children"].is_array())
    for (json& child : obj["children"])
      if (writeScene(composed, child, data, file, sceneFile)) return true;
  return false;
}

}  // namespace

// Names are checked both ways: an unknown category fails first, then a missing one. The result
// follows the order of `categories`, not that of the JSON.
Wardrobe readWardrobe(const json& data, const std::string& file, const std::vector<std::string>& categories,
                      std::size_t maxItems) {
  if (!data.is_object() || !data.contains("categories") || !data["categories"].is_object())
    fail(file, "/categories", "an object with one list of items per category (" + listed(categories) + ")",
         data.is_object() ? data.value("categories", json()) : data);
  // "comment" may hold any value and is not read.
  for (const auto& [key, value] : data.items())
    if (key != "categories" && key != "comment") fail(file, "/" + key, "\"categories\" or \"comment\"", json(key));
  const json& cats = data["categories"];
  for (const auto& [name, value] : cats.items())
    if (std::find(categories.begin(), categories.end(), name) == categories.end())
      fail(file, "/categories/" + name, "one of this mode's categories (" + listed(categories) + ")", json(name));
  Wardrobe out;
  for (const std::string& name : categories) {
    const std::string at = "/categories/" + name;
    if (!cats.contains(name)) fail(file, at, "the list of " + name + " items", json());
    const json& list = cats[name];
    if (!list.is_array() || list.empty() || list.size() > maxItems)
      fail(file, at, "a list of 1 to " + std::to_string(maxItems) + " items", list);
    std::vector<WardrobeItem> items;
    // The index becomes part of the error path: /categories/Dress/2/score is the score of the
    // third Dress item.
    for (std::size_t i = 0; i < list.size(); ++i) items.push_back(readItem(list[i], file, at + "/" + std::to_string(i)));
    out.emplace_back(name, std::move(items));
  }
  return out;
}

Wardrobe loadWardrobeFile(const std::filesystem::path& path, const std::vector<std::string>& categories,
                          std::size_t maxItems) {
  const std::string file = path.filename().string();
  // Binary mode hands the parser the bytes as stored, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::SceneError(file, "", "a readable file", "nothing at " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  std::optional<json> parsed = engine::parseOutsideJson(ss.str(), why);
  // The JSON path is empty because nothing was parsed that it could point into.
  if (!parsed) throw engine::SceneError(file, "", "valid JSON", why);
  return readWardrobe(*parsed, file, categories, maxItems);
}

void registerWardrobeData() {
  engine::registerSceneData(
      "wardrobe", [](json& composed, const json& data, const std::string& file, const std::string& sceneFile) {
        // The root goes in twice: as the tree for path lookups and as the place where the search
        // starts. False means no controller was found, so the error names the scene, not the
        // wardrobe.
        if (!writeScene(composed, composed, data, file, sceneFile))
          fail(sceneFile, "/data/wardrobe", "a scene with a contest mode controller to take the wardrobe",
               json("no BridalFashiomMode, DressUpDashMode, FashionDivaMode or FashionSagaMode"));
      });
}

}  // namespace contest
