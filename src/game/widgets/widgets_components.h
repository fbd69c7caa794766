#pragma once

// Registers the widgets the contest and the selection scene share: ItemInfo,
// PanelSwitch and the coin counter CoinsAdder.
void registerWidgetsComponents();
