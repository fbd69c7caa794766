#include "platform/media/font_cache.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/font_source.h"
#include "platform/services/storage.h"

namespace engine {
namespace {
constexpr std::size_t kMaxTexts = 600;
constexpr std::uint64_t kKeepFrames = 60;

std::size_t bytesOf(const FontCache::Rendered& r) {
  return r.texture ? static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4 : 0;
}

// The next code point of `s` from `i` (advanced past it); a broken sequence
// reads as U+FFFD, one byte at a time.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return extra == 0 ? c : 0xfffd;
  }
  char32_t cp = extra == 0 ? c : (c & (0x3fu >> extra));
  for (std::size_t k = 1; k <= static_cast<std::size_t>(extra); ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) {
      ++i;
      return 0xfffd;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Marks that belong to the character before them: combining accents, the
// joiner and variation selectors of emoji sequences, skin tones, keycaps, tags.
bool attachesToPrevious(char32_t cp) {
  return (cp >= 0x300 && cp <= 0x36f) || cp == 0x200d || (cp >= 0xfe00 && cp <= 0xfe0f) || cp == 0x20e3 ||
         (cp >= 0x1f3fb && cp <= 0x1f3ff) || (cp >= 0xe0020 && cp <= 0xe007f);
}

std::string pathsOf(const std::vector<FallbackFace>& faces) {
  std::string out;
  for (const auto& f : faces) out += (out.empty() ? "" : ", ") + f.path.string();
  return out;
}

// Drawn as nothing by any face: no reason to look for another.
bool isSpaceOrControl(char32_t cp) { return cp <= 0x20 || (cp >= 0x7f && cp <= 0xa0); }

// Scripts written without spaces may break a line between any two letters.
bool breaksAround(char32_t cp) {
  return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
         (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x1f000 && cp <= 0x1faff);
}

// Letters of scripts written right to left (Hebrew, Arabic and their forms).
bool rightToLeft(char32_t cp) {
  return (cp >= 0x590 && cp <= 0x8ff) || (cp >= 0xfb1d && cp <= 0xfdff) || (cp >= 0xfe70 && cp <= 0xfeff);
}

// Shapes a run in its own direction; the face is shared, so it is set back after.
struct Direction {
  TTF_Font* font;
  bool rtl;
  Direction(TTF_Font* f, bool right) : font(f), rtl(right && f) {
    if (rtl) TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
  }
  ~Direction() {
    if (rtl) TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  }
  Direction(const Direction&) = delete;
  Direction& operator=(const Direction&) = delete;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Lays `src` (ARGB8888) over `dst` at (x, y) with straight-alpha "over": the
// runs' boxes overlap where an outline or a slanted letter reaches past them.
void composite(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  for (int sy = 0; sy < src->h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      const Uint32 s = from[sx], d = to[dx];
      const Uint32 sa = s >> 24, da = d >> 24;
      if (sa == 0) continue;
      if (sa == 255 || da == 0) {
        to[dx] = s;
        continue;
      }
      const Uint32 keep = da * (255 - sa) / 255, outA = sa + keep;
      Uint32 out = outA << 24;
      for (int shift : {0, 8, 16}) {
        const Uint32 sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        out |= ((sc * sa + dc * keep) / outA) << shift;
      }
      to[dx] = out;
    }
  }
}
}  // namespace

std::vector<std::filesystem::path> defaultFallbackDirs(const std::filesystem::path& fontDir) {
  return {fontDir, "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/noto",
          "/usr/share/fonts/truetype/dejavu"};
}

std::vector<FallbackFace> findFallbackFaces(const std::vector<std::filesystem::path>& dirs) {
  struct Wanted {
    const char* file;
    bool bitmap;
  };
  std::vector<FallbackFace> found;
  for (const Wanted& w : {Wanted{"NotoSansCJK-Bold.ttc", false}, Wanted{"NotoColorEmoji.ttf", true},
                          Wanted{"DejaVuSans-Bold.ttf", false}}) {
    for (const auto& dir : dirs) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(dir / w.file, ec)) {
        found.push_back({dir / w.file, 0, w.bitmap});
        break;
      }
    }
  }
  return found;
}

FontCache::FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : FontCache(renderer, fontDir, defaultFallbackDirs(fontDir)) {
  // Once a run: the screen and the share pictures each have a cache.
  static std::once_flag said;
  std::call_once(said, [&] {
    const std::string names = pathsOf(fallbacks_);
    log(names.empty() ? std::string("No fallback fonts found (fonts-noto-cjk, fonts-noto-color-emoji): letters the "
                                    "game's fonts lack draw as boxes.")
                      : "Fallback fonts: " + names + ".");
  });
}

FontCache::FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir, std::vector<FallbackFace> fallbacks)
    : renderer_(renderer), fontDir_(std::move(fontDir)), fallbacks_(std::move(fallbacks)) {
  if (!TTF_WasInit() && TTF_Init() != 0) log(std::string("Text can't be drawn: SDL_ttf failed to start (") + TTF_GetError() + ").");
}

FontCache::FontCache(SDL_Renderer* renderer, std::filesystem::path fontDir,
                     std::vector<std::filesystem::path> fallbackDirs)
    : FontCache(renderer, std::move(fontDir), findFallbackFaces(fallbackDirs)) {
  fallbackDirs_ = std::move(fallbackDirs);
}

bool FontCache::findFallbacksAgain() {
  if (fallbackDirs_.empty()) return false;  // the faces were given, not looked for
  std::vector<FallbackFace> found = findFallbackFaces(fallbackDirs_);
  const auto same = [](const FallbackFace& a, const FallbackFace& b) { return a.path == b.path && a.index == b.index; };
  if (std::equal(found.begin(), found.end(), fallbacks_.begin(), fallbacks_.end(), same)) return false;
  for (auto& [key, f] : fallbackFonts_)
    if (f) {
      sizes_.erase(f);
      TTF_CloseFont(f);
    }
  fallbackFonts_.clear();
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts_.clear();
  fallbacks_ = std::move(found);
  log("Fallback fonts arrived: " + pathsOf(fallbacks_) + ".");
  return true;
}

void FontCache::attachRenderer(SDL_Renderer* renderer) {
  if (renderer != renderer_) detachRenderer();
  renderer_ = renderer;
}

void FontCache::detachRenderer() {
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  texts_.clear();
  textureBytes_ = 0;
  renderer_ = nullptr;
}

void FontCache::warm(const std::vector<Warm>& texts) {
  for (const Warm& w : texts) {
    for (int outline : {0, w.outline}) {
      TTF_Font* f = w.text.empty() ? nullptr : font(w.font, w.pixelSize, outline);
      if (!f) continue;
      // Wrapping only at line breaks: the glyphs are the same at any width.
      SDL_FreeSurface(TTF_RenderUTF8_Blended_Wrapped(f, w.text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
      if (w.outline == 0) break;
    }
  }
}

FontCache::~FontCache() {
  detachRenderer();
  // A missing font's entries share the default face's handle: close each handle once.
  std::set<TTF_Font*> open;
  for (auto& [key, f] : fonts_)
    if (f) open.insert(f);
  for (auto& [key, f] : fallbackFonts_)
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

bool FontCache::resize(TTF_Font* f, int pixelSize) {
  auto [at, fresh] = sizes_.try_emplace(f, pixelSize);
  if (!fresh && at->second == pixelSize) return true;
  if (TTF_SetFontSize(f, pixelSize) != 0) {
    log("A font can't be set to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
    sizes_.erase(at);  // set again next time
    return false;
  }
  at->second = pixelSize;
  return true;
}

TTF_Font* FontCache::font(const std::string& name, int pixelSize, int outline) {
  pixelSize = std::max(1, pixelSize);
  // One open face per font and outline, set to the size asked for: each face
  // holds its own copy of the font's shaping tables, so a face per size cost
  // megabytes where the glyphs drawn at each size cost kilobytes.
  auto key = std::make_tuple(name, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second && resize(it->second, pixelSize) ? it->second : nullptr;
  std::filesystem::path p = pathOf(name);
  if (p.empty()) {
    if (missing_.insert(name).second)
      log("Font '" + name + "' not found under " + fontDir_.string() + " (a .ttf or .otf); using " + kDefaultFont + ".");
    TTF_Font* fallback = name == kDefaultFont ? nullptr : font(kDefaultFont, pixelSize, outline);
    fonts_[key] = fallback;
    return fallback;
  }
  // FreeType reads a face's glyphs as it needs them: from the file, that is
  // a seek and a read per glyph. So a font file is read once and every face
  // (each outline) reads the bytes.
  auto [file, fresh] = files_.try_emplace(name);
  if (fresh) {
    // Absolute, as the data folder's reader takes a relative path for one in it.
    if (std::optional<std::string> bytes = readWholeText(std::filesystem::absolute(p))) file->second = std::move(*bytes);
  }
  TTF_Font* f = file->second.empty()
                    ? TTF_OpenFont(p.string().c_str(), pixelSize)  // unreadable now: let SDL_ttf say why
                    : TTF_OpenFontRW(SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size())),
                                     1, pixelSize);
  if (!f) {
    if (missing_.insert(name).second) log("Font '" + name + "' can't be opened: " + TTF_GetError());
  } else {
    sizes_[f] = pixelSize;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
  }
  fonts_[key] = f;
  return f;
}

TTF_Font* FontCache::fallbackFont(int face, int pixelSize, int outline) {
  const FallbackFace& ff = fallbacks_[static_cast<std::size_t>(face)];
  if (ff.bitmap) pixelSize = outline = 0;  // one fixed size, scaled when drawn
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_tuple(face, outline);
  if (auto it = fallbackFonts_.find(key); it != fallbackFonts_.end())
    return it->second && resize(it->second, pixelSize) ? it->second : nullptr;
  // Read from the file as glyphs are needed: these faces are large and a
  // text uses few of their letters.
  TTF_Font* f = TTF_OpenFontIndex(ff.path.string().c_str(), pixelSize, ff.index);
  if (!f) {
    if (missing_.insert(ff.path.string()).second)
      log("Fallback font " + ff.path.string() + " can't be opened: " + TTF_GetError());
  } else {
    sizes_[f] = pixelSize;
    if (!ff.bitmap) {
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      if (outline > 0) TTF_SetFontOutline(f, outline);
    }
  }
  fallbackFonts_[key] = f;
  return f;
}

TTF_Font* FontCache::runFont(const std::string& fontName, int face, int pixelSize, int outline) {
  return face < 0 ? font(fontName, pixelSize, outline) : fallbackFont(face, pixelSize, outline);
}

std::vector<FontCache::Run> FontCache::runsOf(TTF_Font* primary, int pixelSize, std::string_view text) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t from = i;
    const char32_t cp = nextCodePoint(text, i);
    int face = -1;
    // A space between words of a right-to-left run stays in it, so the words
    // come in their order too.
    if (!runs.empty() && (attachesToPrevious(cp) || (cp == ' ' && runs.back().rtl))) {
      face = runs.back().face;
    } else if (cp != '\n' && !TTF_GlyphIsProvided32(primary, cp)) {
      for (std::size_t k = 0; k < fallbacks_.size(); ++k) {
        TTF_Font* f = fallbackFont(static_cast<int>(k), pixelSize, 0);
        if (f && TTF_GlyphIsProvided32(f, cp)) {
          face = static_cast<int>(k);
          break;
        }
      }
      // A letter no face here has: where faces come later, they are asked for now.
      if (face < 0 && !askedForFaces_ && !fallbackDirs_.empty() && !isSpaceOrControl(cp)) {
        askedForFaces_ = true;
        requestFallbackFonts();
      }
    }
    const bool rtl = rightToLeft(cp);
    if (runs.empty() || runs.back().face != face || (rtl && !runs.back().rtl)) {
      // Spaces after right-to-left words go between them and what follows
      // (in the text's own font, which has a space).
      std::string spaces;
      if (!runs.empty() && runs.back().rtl && face < 0)
        while (!runs.back().text.empty() && runs.back().text.back() == ' ') {
          spaces += ' ';
          runs.back().text.pop_back();
        }
      runs.push_back({face, std::move(spaces), rtl});
    }
    runs.back().text.append(text.substr(from, i - from));
  }
  return runs;
}

namespace {
// A colour emoji's height on a line of `pixelSize`: a little over the em,
// as emoji are drawn beside capitals.
int bitmapHeight(int pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize * 1.1))); }
}  // namespace

int FontCache::runWidth(const std::string& fontName, const Run& run, int pixelSize) {
  TTF_Font* f = runFont(fontName, run.face, pixelSize, 0);
  int w = 0, h = 0;
  const Direction shaped(f, run.rtl);
  if (!f || run.text.empty() || TTF_SizeUTF8(f, run.text.c_str(), &w, &h) != 0) return 0;
  if (run.face >= 0 && fallbacks_[static_cast<std::size_t>(run.face)].bitmap && h > 0)
    return static_cast<int>(std::lround(static_cast<double>(w) * bitmapHeight(pixelSize) / h));
  return w;
}

SDL_Surface* FontCache::renderRun(const std::string& fontName, const Run& run, int pixelSize, int outline, SDL_Color colour) {
  const bool bitmap = run.face >= 0 && fallbacks_[static_cast<std::size_t>(run.face)].bitmap;
  TTF_Font* f = runFont(fontName, run.face, pixelSize, outline);
  if (!f || run.text.empty()) return nullptr;
  const Direction shaped(f, run.rtl);
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), bitmap ? SDL_Color{255, 255, 255, 255} : colour);
  if (!s || !bitmap) return s;
  Surface native(s);
  const int h = bitmapHeight(pixelSize);
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<double>(native->w) * h / native->h)));
  Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, w + 2 * outline, h + 2 * outline, 32, SDL_PIXELFORMAT_ARGB8888));
  Surface source(SDL_ConvertSurfaceFormat(native.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!scaled || !source) return nullptr;
  SDL_Rect to{0, 0, scaled->w, scaled->h};
  if (SDL_SoftStretchLinear(source.get(), nullptr, scaled.get(), &to) != 0) return nullptr;
  if (outline > 0) {
    // The outline pass: the emoji's shape in the outline's colour.
    const Uint32 rgb = (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
    for (int y = 0; y < scaled->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch);
      for (int x = 0; x < scaled->w; ++x) row[x] = (row[x] & 0xff000000u) | rgb;
    }
  }
  return scaled.release();
}

SDL_Surface* FontCache::renderMixed(const std::string& fontName, const std::vector<Run>& runs, int pixelSize, int outline,
                                    int wrapWidth, TextAlign align, SDL_Color colour) {
  // Pieces a line may break after: after a space, around letters of scripts
  // written without spaces, and at line breaks.
  struct Piece {
    Run run;
    bool newline = false;
  };
  std::vector<std::vector<Piece>> words;  // each ends where a line may break
  words.emplace_back();
  for (const Run& run : runs) {
    std::string_view t = run.text;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size();) {
      const std::size_t at = i;
      const char32_t cp = nextCodePoint(t, i);
      const bool around = breaksAround(cp);
      if (cp == '\n' || (around && at > start)) {
        if (at > start) words.back().push_back({{run.face, std::string(t.substr(start, at - start)), run.rtl}});
        if (cp == '\n') words.back().push_back({{run.face, {}, run.rtl}, true});
        words.emplace_back();
        start = cp == '\n' ? i : at;
        if (cp == '\n') continue;
      }
      if (cp == ' ' || around) {
        // A mark that belongs to this letter stays with it.
        std::size_t j = i;
        while (j < t.size()) {
          std::size_t k = j;
          if (!attachesToPrevious(nextCodePoint(t, k))) break;
          j = k;
        }
        i = j;
        words.back().push_back({{run.face, std::string(t.substr(start, i - start)), run.rtl}});
        words.emplace_back();
        start = i;
      }
    }
    if (start < t.size()) words.back().push_back({{run.face, std::string(t.substr(start)), run.rtl}});
  }

  // Greedy lines, runs of one face merged again.
  std::vector<std::vector<Run>> lines(1);
  int lineWidth = 0;
  const auto append = [&](const Run& r) {
    if (r.text.empty()) return;
    auto& line = lines.back();
    if (!line.empty() && line.back().face == r.face && line.back().rtl == r.rtl) line.back().text += r.text;
    else line.push_back(r);
  };
  for (const auto& word : words) {
    int w = 0;
    for (const Piece& p : word) w += runWidth(fontName, p.run, pixelSize);
    if (wrapWidth > 0 && !lines.back().empty() && lineWidth + w > wrapWidth) {
      lines.emplace_back();
      lineWidth = 0;
    }
    for (const Piece& p : word) {
      if (p.newline) {
        lines.emplace_back();
        lineWidth = 0;
        continue;
      }
      append(p.run);
      lineWidth += runWidth(fontName, p.run, pixelSize);
    }
  }

  struct Laid {
    std::vector<Run> runs;
    std::vector<int> widths, ascents;
    int width = 0, ascent = 0, height = 0;
  };
  std::vector<Laid> laid;
  TTF_Font* primary = font(fontName, pixelSize, 0);
  if (!primary) return nullptr;
  const int primaryAscent = TTF_FontAscent(primary), primaryHeight = TTF_FontHeight(primary);
  int width = 0, height = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    Laid l;
    l.runs = std::move(lines[n]);
    // A wrapped line's last space takes no room.
    if (n + 1 < lines.size() && !l.runs.empty())
      while (!l.runs.back().text.empty() && l.runs.back().text.back() == ' ') l.runs.back().text.pop_back();
    int descent = primaryHeight - primaryAscent;
    l.ascent = primaryAscent;
    for (const Run& r : l.runs) {
      const int w = runWidth(fontName, r, pixelSize);
      TTF_Font* f = runFont(fontName, r.face, pixelSize, 0);
      int a = f ? TTF_FontAscent(f) : primaryAscent, h = f ? TTF_FontHeight(f) : primaryHeight;
      if (r.face >= 0 && fallbacks_[static_cast<std::size_t>(r.face)].bitmap && h > 0) {
        a = static_cast<int>(std::lround(static_cast<double>(a) * bitmapHeight(pixelSize) / h));
        h = bitmapHeight(pixelSize);
      }
      l.widths.push_back(w);
      l.ascents.push_back(a);
      l.width += w;
      l.ascent = std::max(l.ascent, a);
      descent = std::max(descent, h - a);
    }
    l.height = std::max(primaryHeight, l.ascent + descent);
    width = std::max(width, l.width);
    height += l.height;
    laid.push_back(std::move(l));
  }
  Surface out(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width + 2 * outline), std::max(1, height + 2 * outline), 32,
                                             SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  SDL_FillRect(out.get(), nullptr, 0);
  int top = 0;
  for (const Laid& l : laid) {
    int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - l.width : (width - l.width) / 2;
    for (std::size_t k = 0; k < l.runs.size(); ++k) {
      if (Surface s{renderRun(fontName, l.runs[k], pixelSize, outline, colour)}) {
        Surface argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) composite(out.get(), argb.get(), x, top + l.ascent - l.ascents[k]);
      }
      x += l.widths[k];
    }
    top += l.height;
  }
  return out.release();
}

const FontCache::Rendered* FontCache::render(const std::string& fontName, int pixelSize, int outline,
                                             const std::string& text, int wrapWidth, TextAlign align, Color colour) {
  if (text.empty()) return nullptr;
  TextKey key{fontName, pixelSize, outline, wrapWidth, static_cast<int>(align), 0, text};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    if (!it->second.ownColours) return &it->second;
  }
  TTF_Font* f = font(fontName, pixelSize, 0);
  if (!f) return nullptr;
  std::vector<Run> runs;
  bool coloured = it != texts_.end();
  if (!coloured) {
    runs = runsOf(f, pixelSize, text);
    for (const Run& r : runs)
      coloured = coloured || (r.face >= 0 && fallbacks_[static_cast<std::size_t>(r.face)].bitmap);
    if (coloured) {
      // The white key only says the text needs its colour.
      Rendered marker;
      marker.ownColours = true;
      marker.lastUsed = frame_;
      texts_.emplace(key, marker);
    }
  }
  SDL_Color ink{255, 255, 255, 255};
  if (coloured) {
    ink = {colour.r, colour.g, colour.b, 255};
    std::get<5>(key) = (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) | (std::uint32_t{colour.b} << 8) | 0xffu;
    if (auto c = texts_.find(key); c != texts_.end()) {
      c->second.lastUsed = frame_;
      return &c->second;
    }
    if (runs.empty()) runs = runsOf(f, pixelSize, text);
  }
  SDL_Surface* s = nullptr;
  if (runs.size() == 1 && runs.front().face < 0 && !runs.front().rtl) {
    TTF_Font* face = font(fontName, pixelSize, outline);
    if (!face) return nullptr;
    TTF_SetFontWrappedAlign(face, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    s = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), ink, static_cast<Uint32>(std::max(0, wrapWidth)));
  } else {
    s = renderMixed(fontName, runs, pixelSize, outline, wrapWidth, align, ink);
  }
  if (!s) {
    log("Text \"" + escapeForLog(text, 40) + "\" can't be drawn: " + TTF_GetError());
    return nullptr;
  }
  Rendered r;
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  r.width = s->w;
  r.height = s->h;
  r.lastUsed = frame_;
  r.ownColours = coloured;
  SDL_FreeSurface(s);
  if (!r.texture) return nullptr;
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
  textureBytes_ += bytesOf(r);
  return &texts_.emplace(std::move(key), r).first->second;
}

int FontCache::measure(const std::string& fontName, int pixelSize, const std::string& text) {
  TTF_Font* f = font(fontName, pixelSize);
  if (!f || text.empty()) return 0;
  int w = 0;
  for (const Run& r : runsOf(f, pixelSize, text)) w += runWidth(fontName, r, pixelSize);
  return w;
}

std::vector<char32_t> FontCache::missingGlyphs(const std::string& fontName, const std::string& text) {
  std::vector<char32_t> missing;
  TTF_Font* f = font(fontName, 32);
  if (!f) return missing;
  for (const Run& r : runsOf(f, 32, text)) {
    TTF_Font* face = runFont(fontName, r.face, 32, 0);
    for (std::size_t i = 0; i < r.text.size();) {
      const char32_t cp = nextCodePoint(r.text, i);
      if (cp != '\n' && !attachesToPrevious(cp) && !(face && TTF_GlyphIsProvided32(face, cp))) missing.push_back(cp);
    }
  }
  return missing;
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
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      textureBytes_ -= bytesOf(it->second);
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
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textureBytes_ -= bytesOf(it->second);
    texts_.erase(it);
  }
}

}  // namespace engine
