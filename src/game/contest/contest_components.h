#pragma once

// Registers the contest modes' component types: the four mode controllers, the scorecard and the wardrobe's data.
void registerContestComponents();
