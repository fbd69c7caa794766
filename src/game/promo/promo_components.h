#pragma once

// Registers the promotion's component types.
void registerPromoComponents();
