#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace testing_support {

// A tree as text: every object's name, activity, transform and its
// components' settings, references written as the paths they point to; two
// trees built alike dump alike.
inline nlohmann::ordered_json dumpTree(const engine::Object& o) {
  nlohmann::ordered_json e;
  e["name"] = o.name();
  e["active"] = o.activeSelf();
  e["transform"] = {o.localPosition.x, o.localPosition.y, o.localPosition.z, o.localScale.x, o.localScale.y,
                    o.localScale.z, o.localRotation, o.size.x, o.size.y, o.anchorMin.x, o.anchorMin.y,
                    o.anchorMax.x, o.anchorMax.y, o.pivot.x, o.pivot.y};
  auto comps = nlohmann::ordered_json::array();
  for (const auto& c : o.components()) {
    nlohmann::ordered_json entry;
    entry["type"] = std::string(c->typeName());
    entry["enabled"] = c->enabled();
    if (const engine::ComponentType* t = c->type())
      for (const auto& s : t->settings)
        if (s.get) entry[s.name] = s.get(*c);
    comps.push_back(std::move(entry));
  }
  e["components"] = std::move(comps);
  auto children = nlohmann::ordered_json::array();
  for (const auto& ch : o.children()) children.push_back(dumpTree(*ch));
  e["children"] = std::move(children);
  return e;
}

}  // namespace testing_support
