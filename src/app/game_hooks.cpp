#include "app/hooks.h"
#include "platform/data/record.h"
#include "game/progress/save_data.h"

namespace runway {
// `expect save MEMBER VALUE` reads the record in memory, not the file: what the
// next save would write.
void installGameHooks(DriverHooks& hooks) {
  hooks.saveRecord = []() -> std::optional<nlohmann::json> {
    return nlohmann::json(engine::toJson(SaveData::Instance()));
  };
}
}  // namespace runway
