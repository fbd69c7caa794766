#pragma once

#include <SDL.h>

#include <string>

namespace engine {

// Pictures made while the game runs (a downloaded icon, say), drawn by name
// like the art files. Their names start with '@' so they can never be taken
// for, or shadow, a file under the art folder. Main thread only.
inline constexpr char kRuntimePicturePrefix = '@';

// Keeps `surface` (ownership passes here) under `name`, replacing an older one.
void addRuntimePicture(const std::string& name, SDL_Surface* surface);
// The picture, or null. The surface stays owned by the registry.
SDL_Surface* findRuntimePicture(const std::string& name);
void clearRuntimePictures();

// Decodes PNG bytes from memory. Anything that is not a PNG, is larger than
// maxWidth x maxHeight (checked from its header, before any pixel is
// decoded) or does not decode gives null and says why.
SDL_Surface* decodePng(const std::string& bytes, int maxWidth, int maxHeight, std::string& why);

}  // namespace engine
