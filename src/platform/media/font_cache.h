#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/ui/text.h"

namespace engine {

// Fonts (by name: a .ttf or .otf file under the font folder, without
// extension) and rendered texts for one SDL renderer. Texts are rendered
// white and tinted when drawn, so one texture serves every colour. A missing
// font is logged once and replaced by the default face.
class FontCache {
 public:
  static constexpr const char* kDefaultFont = "Quicksand-Bold";

  FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when neither the font nor the default face can be opened.
  TTF_Font* font(const std::string& name, int pixelSize, int outline = 0);

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  // `wrapWidth` 0 breaks lines only at line breaks. Null for an empty text.
  const Rendered* render(const std::string& fontName, int pixelSize, int outline, const std::string& text,
                         int wrapWidth, TextAlign align);
  // Width of a single line of text, in pixels.
  int measure(const std::string& fontName, int pixelSize, const std::string& text);
  int lineHeight(const std::string& fontName, int pixelSize);

  void endFrame();
  // The next endFrame() drops every text that frame did not draw: called as a
  // new scene is first drawn, so the texts of the one before do not stay.
  void releaseAfterFrame() { releaseAfterFrame_ = true; }
  std::size_t textCount() const { return texts_.size(); }

 private:
  std::filesystem::path pathOf(const std::string& name) const;

  SDL_Renderer* renderer_;
  std::filesystem::path fontDir_;
  std::map<std::string, std::string> files_;  // a font file's bytes, which its open faces read
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::set<std::string> missing_;
  using TextKey = std::tuple<std::string, int, int, int, int, std::string>;
  std::map<TextKey, Rendered> texts_;
  std::uint64_t frame_ = 0;
  bool releaseAfterFrame_ = false;
};

}  // namespace engine
