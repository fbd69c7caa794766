#pragma once

#include "platform/core/object.h"

namespace engine {

// Tree edits the UI needs beyond the core's addChild / setParent / child(i) /
// setSiblingIndex. Drawing follows sibling order, so the last child is drawn
// on top: setSiblingIndex(-1) (or any index past the end) brings an element
// to the front, setSiblingIndex(0) sends it to the back.

// Moves `object` under `newParent` at `index` (-1: last, on top) so that it
// stays where it is on screen: its pivot keeps its canvas position and depth,
// and its rotation and scale are kept as seen on screen (exactly so unless a
// rotated element lands under a parent scaled differently along x and y,
// which no rotation and scale of its own can reproduce). Anchors, pivot and
// size are kept as they are. Does nothing (and logs) when the move would make
// a cycle or `object` has no parent.
void setParentKeepScreen(Object& object, Object& newParent, int index = -1);

// Copies a template (an object and everything under it, with its components'
// settings; references inside the template point into the copy) and adds the
// copy under `parent` at `index` (-1: last). The copy keeps the template's
// local transform and active flag. Returns the copy.
Object& copyTemplate(const Object& templateObject, Object& parent, int index = -1);

}  // namespace engine
