/*
 * Copies an object tree in two passes. The first builds the new objects and components and records
 * which original each object came from; the second uses that record to redirect references between
 * objects of the tree.
 */
#include "platform/data/clone.h"

#include <string>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

std::unique_ptr<Object> copyTree(const Object& src, std::unordered_map<const Object*, Object*>& map,
                                 std::vector<Component*>& copies) {
  auto dst = std::make_unique<Object>(src.name());
  map[&src] = dst.get();
  dst->setActive(src.activeSelf());
  dst->localPosition = src.localPosition;
  dst->localScale = src.localScale;
  dst->localRotation = src.localRotation;
  dst->size = src.size;
  dst->anchorMin = src.anchorMin;
  dst->anchorMax = src.anchorMax;
  dst->pivot = src.pivot;
  for (const auto& c : src.components()) {
    const ComponentType* t = c->type();
    if (!t || !t->clone) {
      log("Copying '" + src.path() + "': its " + std::string(c->typeName()) +
          " can't be copied and was left out.");
      continue;
    }
    // Gathered for the second pass; components left out never reach it.
    copies.push_back(&dst->addComponent(t->clone(*c)));
  }
  for (const auto& ch : src.children()) dst->addChild(copyTree(*ch, map, copies));
  return dst;
}

}  // namespace

std::unique_ptr<Object> cloneObject(const Object& original) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<Component*> copies;
  auto copy = copyTree(original, map, copies);
  // Gives null for an object outside the original tree, which has no copy.
  auto remap = [&map](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? nullptr : it->second;
  };
  // Waits until the whole tree exists: a first child may refer to the second, which has no copy
  // yet while the first is being made.
  for (Component* c : copies)
    for (const auto& s : c->type()->settings)
      if (s.remap) s.remap(*c, remap);
  return copy;
}

}  // namespace engine
