#include "platform/media/font_cache.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {
constexpr std::size_t kMaxTexts = 600;
constexpr std::uint64_t kKeepFrames = 60;
}  // namespace

FontCache::FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)) {
  if (!TTF_WasInit() && TTF_Init() != 0) log(std::string("Text can't be drawn: SDL_ttf failed to start (") + TTF_GetError() + ").");
}

FontCache::~FontCache() {
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  // A missing font's entries share the default face's handle: close each handle once.
  std::set<TTF_Font*> open;
  for (auto& [key, f] : fonts_)
    if (f) open.insert(f);
  for (TTF_Font* f : open) TTF_CloseFont(f);
}

std::filesystem::path FontCache::pathOf(const std::string& name) const {
  if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos) return {};
  for (const char* ext : {".ttf", ".otf"}) {
    std::error_code ec;
    std::filesystem::path p = fontDir_ / (name + ext);
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

TTF_Font* FontCache::font(const std::string& name, int pixelSize, int outline) {
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_tuple(name, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::filesystem::path p = pathOf(name);
  if (p.empty()) {
    if (missing_.insert(name).second)
      log("Font '" + name + "' not found under " + fontDir_.string() + " (a .ttf or .otf); using " + kDefaultFont + ".");
    TTF_Font* fallback = name == kDefaultFont ? nullptr : font(kDefaultFont, pixelSize, outline);
    fonts_[key] = fallback;
    return fallback;
  }
  // Each size and outline is a face of its own, and FreeType reads a face's
  // glyphs as it needs them: from the file, that is a seek and a read per
  // glyph. So a font file is read once and every face reads the bytes.
  auto [file, fresh] = files_.try_emplace(name);
  if (fresh) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in) file->second = std::move(bytes).str();
  }
  TTF_Font* f = file->second.empty()
                    ? TTF_OpenFont(p.string().c_str(), pixelSize)  // unreadable now: let SDL_ttf say why
                    : TTF_OpenFontRW(SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size())),
                                     1, pixelSize);
  if (!f) {
    if (missing_.insert(name).second) log("Font '" + name + "' can't be opened: " + TTF_GetError());
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
  }
  fonts_[key] = f;
  return f;
}

const FontCache::Rendered* FontCache::render(const std::string& fontName, int pixelSize, int outline,
                                             const std::string& text, int wrapWidth, TextAlign align) {
  if (text.empty()) return nullptr;
  TextKey key{fontName, pixelSize, outline, wrapWidth, static_cast<int>(align), text};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(fontName, pixelSize, outline);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!s) {
    log("Text \"" + escapeForLog(text, 40) + "\" can't be drawn: " + TTF_GetError());
    return nullptr;
  }
  Rendered r;
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  r.width = s->w;
  r.height = s->h;
  r.lastUsed = frame_;
  SDL_FreeSurface(s);
  if (!r.texture) return nullptr;
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
  return &texts_.emplace(std::move(key), r).first->second;
}

int FontCache::measure(const std::string& fontName, int pixelSize, const std::string& text) {
  TTF_Font* f = font(fontName, pixelSize);
  int w = 0;
  if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, nullptr);
  return w;
}

int FontCache::lineHeight(const std::string& fontName, int pixelSize) {
  TTF_Font* f = font(fontName, pixelSize);
  return f ? TTF_FontHeight(f) : pixelSize;
}

void FontCache::endFrame() {
  if (releaseAfterFrame_) {
    releaseAfterFrame_ = false;
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.lastUsed == frame_) {
        ++it;
        continue;
      }
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    }
  }
  ++frame_;
  if (texts_.size() <= kMaxTexts) return;
  std::vector<std::pair<std::uint64_t, TextKey>> old;
  for (const auto& [key, t] : texts_)
    if (frame_ - t.lastUsed > kKeepFrames) old.emplace_back(t.lastUsed, key);
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [used, key] : old) {
    if (texts_.size() <= kMaxTexts) break;
    auto it = texts_.find(key);
    SDL_DestroyTexture(it->second.texture);
    texts_.erase(it);
  }
}

}  // namespace engine
