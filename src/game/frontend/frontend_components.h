#pragma once

// Registers the front end's component types: consent, links, the selection
// scene and the small widgets.
void registerFrontendComponents();
