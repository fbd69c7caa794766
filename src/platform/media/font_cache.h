#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/ui/text.h"

namespace engine {

// A face to draw the letters our fonts lack: names, typed by players, may be
// in any script or hold emoji. `bitmap` faces (colour emoji) come at one
// fixed size and are scaled to the line.
struct FallbackFace {
  std::filesystem::path path;
  int index = 0;  // the face in a collection (.ttc)
  bool bitmap = false;
};

// The fallback faces found in `dirs`, in the order they are tried: CJK
// (which also covers Latin, Greek, Cyrillic, kana and hangul), colour emoji,
// then DejaVu for the scripts and symbols left.
std::vector<FallbackFace> findFallbackFaces(const std::vector<std::filesystem::path>& dirs);
// Where findFallbackFaces looks by default: the font folder first (a build may
// ship them there), then where Debian's fonts-noto-cjk, fonts-noto-color-emoji
// and fonts-dejavu-core put them.
std::vector<std::filesystem::path> defaultFallbackDirs(const std::filesystem::path& fontDir);

// Fonts (by name: a .ttf or .otf file under the font folder, without
// extension) and rendered texts for one SDL renderer. Texts are rendered
// white and tinted when drawn, so one texture serves every colour; a text with
// colour emoji is rendered in its colour instead (`ownColours`). A missing
// font is logged once and replaced by the default face. Each run of
// characters is drawn with the first face that has them: the text's font,
// then the fallback faces.
class FontCache {
 public:
  static constexpr const char* kDefaultFont = "Quicksand-Bold";

  FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir);
  FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir, std::vector<FallbackFace> fallbacks);
  // The fallback faces found in `fallbackDirs`, looked for again by findFallbacksAgain().
  FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir, std::vector<std::filesystem::path> fallbackDirs);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The renderer the texts are made for: set once it is there, and dropped
  // (with the texts made for it) before it goes.
  void attachRenderer(SDL_Renderer* renderer);
  void detachRenderer();

  // A text a scene will draw: its letters at the size they will be drawn.
  struct Warm {
    std::string font;
    int pixelSize = 0;
    int outline = 0;
    std::string text;
  };
  // Opens the fonts and draws the letters of `texts` once, keeping nothing
  // but the open faces and what each keeps of the glyphs it drew at the size
  // it drew last (a face is one per font and outline, resized as texts ask):
  // most of what drawing a text the first time costs. Needs no renderer, so
  // a thread may run it while the window opens, as long as nothing else uses
  // SDL_ttf or this cache meanwhile.
  void warm(const std::vector<Warm>& texts);

  // Null when neither the font nor the default face can be opened.
  TTF_Font* font(const std::string& name, int pixelSize, int outline = 0);

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
    // Drawn in `colour` already (it holds colour emoji): tint with alpha only.
    bool ownColours = false;
  };
  // `wrapWidth` 0 breaks lines only at line breaks. Null for an empty text.
  // `colour` is used only by a text that holds colour emoji.
  const Rendered* render(const std::string& fontName, int pixelSize, int outline, const std::string& text,
                         int wrapWidth, TextAlign align, Color colour = {255, 255, 255, 255});
  // Width of a single line of text, in pixels.
  int measure(const std::string& fontName, int pixelSize, const std::string& text);
  int lineHeight(const std::string& fontName, int pixelSize);
  // The code points of `text` that neither the font nor any fallback face
  // has: what would draw as a box.
  std::vector<char32_t> missingGlyphs(const std::string& fontName, const std::string& text);
  const std::vector<FallbackFace>& fallbacks() const { return fallbacks_; }
  // Faces have come into the fallback folders since the start (the page
  // fetches them when a text first lacks a letter): looks for them again and
  // drops every rendered text, so the next frame draws each with them. False
  // when the faces found are the ones the cache had.
  bool findFallbacksAgain();

  void endFrame();
  // The next endFrame() drops every text that frame did not draw: called as a
  // new scene is first drawn, so the texts of the one before do not stay.
  void releaseAfterFrame() { releaseAfterFrame_ = true; }
  std::size_t textCount() const { return texts_.size(); }
  // Bytes of the text textures held.
  std::size_t textureBytes() const { return textureBytes_; }

 private:
  std::filesystem::path pathOf(const std::string& name) const;
  // A run of characters drawn with one face: -1 the text's own font, else
  // the index of a fallback face.
  struct Run {
    int face = -1;
    std::string text;
    bool rtl = false;  // Hebrew or Arabic: shaped right to left
  };
  std::vector<Run> runsOf(TTF_Font* primary, int pixelSize, std::string_view text);
  TTF_Font* fallbackFont(int face, int pixelSize, int outline);
  TTF_Font* runFont(const std::string& fontName, int face, int pixelSize, int outline);
  int runWidth(const std::string& fontName, const Run& run, int pixelSize);
  SDL_Surface* renderRun(const std::string& fontName, const Run& run, int pixelSize, int outline, SDL_Color colour);
  SDL_Surface* renderMixed(const std::string& fontName, const std::vector<Run>& runs, int pixelSize, int outline,
                           int wrapWidth, TextAlign align, SDL_Color colour);

  SDL_Renderer* renderer_;
  std::filesystem::path fontDir_;
  std::map<std::string, std::string> files_;  // a font file's bytes, which its open faces read
  // Sets an open face to `pixelSize` unless it is at that size already.
  bool resize(TTF_Font* f, int pixelSize);

  std::map<std::tuple<std::string, int>, TTF_Font*> fonts_;  // by font and outline
  std::map<TTF_Font*, int> sizes_;  // the pixel size each open face is set to
  std::set<std::string> missing_;
  std::vector<FallbackFace> fallbacks_;
  std::vector<std::filesystem::path> fallbackDirs_;  // empty: the faces were given
  bool askedForFaces_ = false;
  std::map<std::tuple<int, int>, TTF_Font*> fallbackFonts_;  // by fallback face and outline
  // Keyed by colour too (0 for a white, tinted text).
  using TextKey = std::tuple<std::string, int, int, int, int, std::uint32_t, std::string>;
  std::map<TextKey, Rendered> texts_;
  std::uint64_t frame_ = 0;
  bool releaseAfterFrame_ = false;
  std::size_t textureBytes_ = 0;
};

}  // namespace engine
