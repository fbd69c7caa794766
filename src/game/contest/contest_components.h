#pragma once

// Registers the contest modes' component types: the four mode controllers and ItemInfo.
void registerContestComponents();
