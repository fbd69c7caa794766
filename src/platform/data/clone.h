#pragma once

#include <memory>

#include "platform/core/object.h"

namespace engine {

// A detached deep copy of an object: names, activity, transform, children and
// copyable components with their settings. References that pointed inside the
// original tree point to the matching objects of the copy; others are kept.
// Components whose type cannot be copied are left out (and logged).
std::unique_ptr<Object> cloneObject(const Object& original);

}  // namespace engine
