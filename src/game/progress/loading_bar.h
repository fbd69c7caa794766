#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"

// The loading bar every screen moves on with. Start it on the screen's own
// component (startRoutine), so it ends with that screen:
//   startRoutine(LoadingBar(fillBar, "MyMainMenu", 0.25f));
// Its first step tells the engine which scene comes next (preloadScene, so
// its pictures are made while the bar fills) and sets the fill to 0. Each
// step, the first included, loads the target if the bar shows full, else
// adds rate x scaled frame time and waits a frame; so the scene changes one frame after the bar is full. It ends once
// it has asked for the load: a target that is unknown or cannot be built is
// logged once and the screen stays as it is, bar full, under the engine's
// notice that offers the way back. A rate that is not a number or negative is logged
// and taken as "at once"; without a bar the routine keeps the fill itself.
engine::Routine LoadingBar(engine::Ref<engine::Image> fillBar, std::string target, float rate);
