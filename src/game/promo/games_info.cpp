/*
 * Turns downloaded list text into the promotion record in two stages, parse then fill, so text
 * that fails the first stage never reaches the record.
 */
#include "game/promo/games_info.h"

#include "platform/data/json_text.h"

bool readGamesList(const std::string& text, GamesInfo& info, std::vector<engine::ReadIssue>& issues,
                   std::string& why) {
  std::optional<nlohmann::json> list = engine::parseOutsideJson(text, why);
  if (!list) return false;
  if (!list->is_object()) {
    why = "it is not a JSON object";
    return false;
  }
  issues = engine::readInto(info, *list);
  // Members of the wrong type still end here, so true alone does not mean that issues is empty.
  return true;
}
