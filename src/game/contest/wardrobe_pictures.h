#pragma once

// Tells the scene preloader about the pictures a contest scene shows only
// once the player starts choosing: every strip's item icons (set from the
// mode's picture lists when it starts) and, on the model, the pictures of
// the first items of each strip, at the full figure and, for the categories
// that slide to the face, at the close-up's size. Safe to call again.
void registerWardrobePictures();
