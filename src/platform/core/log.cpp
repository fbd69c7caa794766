/*
 * Sends a log line to standard output, a file and a bounded list in memory, all under one mutex,
 * so threads can log at once. When the next line would pass the file's limit, the file is renamed
 * aside and a new one begun; file trouble is told on standard error and logging carries on.
 * Separately, text can be made fit for a single line by decoding it as UTF-8 and escaping what
 * would break it. Lines are logged as given, so escaping is the caller's part.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

constexpr std::size_t kKeptLines = 4096;

struct LogState {
  // Not recursive: code holding it, such as turnOver, reports on stderr because calling log()
  // there would deadlock.
  std::mutex mutex;
  std::ofstream file;
  std::filesystem::path fileName;
  bool toStdout = true;
  std::uintmax_t limit = kLogFileLimitBytes;
  std::uintmax_t size = 0;        // of the open file
  bool cannotTurnOver = false;    // said once; the file then grows on

  std::deque<std::string> recent;
};

LogState& state() {
  static auto* s = new LogState();  // never destroyed: logging may happen during static teardown
  return *s;
}

// Standard error, since the log itself is what is missing.
void warnNoLogFile(const std::filesystem::path& file, const char* why) {
  const int code = errno;
  std::fprintf(stderr, "runway: no log file: %s: %s (%s); log lines go to standard output only\n",
               file.c_str(), why, code ? std::strerror(code) : "no reason given");
}

// Added to the whole name: game.log becomes game.log.1, and the next turnover replaces that, so
// one older file is kept.
std::filesystem::path previousFile(const std::filesystem::path& file) {
  return std::filesystem::path(file.string() + ".1");
}

// Lock held. Renames the log file to its ".1" name and opens a fresh one.
void turnOver(LogState& s) {
  if (s.file.is_open()) s.file.close();
  std::error_code ec;
  std::filesystem::rename(s.fileName, previousFile(s.fileName), ec);
  if (ec) {
    std::fprintf(stderr, "runway: the log file %s could not be renamed to %s (%s); it grows on\n",
                 s.fileName.c_str(), previousFile(s.fileName).c_str(), ec.message().c_str());
    // Keeps log() from retrying the rename at every line; setLogFile clears it.
    s.cannotTurnOver = true;
  }
  s.file.clear();
  errno = 0;
  s.file.open(s.fileName, std::ios::app);
  if (!s.file.is_open()) {
    warnNoLogFile(s.fileName, "cannot open it");
    return;
  }
  // After a failed rename the old content is still there, so counting goes on from its length.
  s.size = ec ? std::filesystem::file_size(s.fileName, ec) : 0;
  if (ec) s.size = 0;
}

}  // namespace

namespace {

// Length of the well-formed UTF-8 sequence at text[i] and its code point, or
// 0 when the byte there starts none (overlong forms, surrogates and values
// past U+10FFFF included).
std::size_t utf8At(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = b(0);
  std::size_t n = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, cp = lead & 0x1Fu, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, cp = lead & 0x0Fu, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, cp = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    // Six bits per byte: C3 A9 starts as 3, then 3 << 6 | 0x29 gives U+00E9.
    cp = (cp << 6) | (b(k) & 0x3Fu);
  }
  // Some bad forms show only in the full value: E0 80 80 decodes to 0, below the 0x800 a
  // three-byte form needs.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Characters a reader or terminal may take for a line break or that turn
// the text around on screen: shown by number.
bool shownByNumber(char32_t cp) {
  return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

// maxChars counts characters of the input, not bytes written: with 2, the text a, newline, b gives
// a, the escaped newline and a note of 1 more character.
std::string escapeForLog(std::string_view text, std::size_t maxChars) {
  std::string out;
  out.reserve(std::min(text.size(), maxChars) + 16);
  std::size_t chars = 0;
  std::size_t i = 0;
  for (; i < text.size() && chars < maxChars; ++chars) {
    char32_t cp = 0;
    const std::size_t n = utf8At(text, i, cp);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so decoding picks up again at the next; each bad byte counts as
      // a character.
      ++i;
      continue;
    }
    char escaped[16];
    switch (cp) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      // Doubled so a backslash in the text can't pass for an escape written here.
      case '\\': out += "\\\\"; break;
      default:
        if (cp < 0x20 || cp == 0x7F) {
          std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(cp));
          out += escaped;
        } else if (shownByNumber(cp)) {
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(cp));
          out += escaped;
        } else {
          out.append(text.substr(i, n));
        }
    }
    i += n;
  }
  if (i < text.size()) {
    std::size_t rest = 0;
    for (char32_t cp = 0; i < text.size(); ++rest) i += std::max<std::size_t>(1, utf8At(text, i, cp));
    out += "\xE2\x80\xA6 (" + std::to_string(rest) + (rest == 1 ? " more character)" : " more characters)");
  }
  return out;
}

void log(std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStdout) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  // The 1 is the newline. With a limit of 100 and 90 bytes written, a 9-byte line still fits and a
  // 10-byte one goes to a fresh file. An empty file takes even a line over the limit.
  if (s.file.is_open() && !s.cannotTurnOver && s.size > 0 && s.size + line.size() + 1 > s.limit) turnOver(s);
  if (s.file.is_open()) {
    s.size += line.size() + 1;
    s.file << line << '\n';
    s.file.flush();
    if (!s.file) {
      // Later lines skip the file until setLogFile opens one.
      s.file.close();
      warnNoLogFile(s.fileName, "writing to it failed");
    }
  }
  s.recent.emplace_back(line);
  if (s.recent.size() > kKeptLines) s.recent.pop_front();
}

bool setLogFile(const std::filesystem::path& file) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  s.file.clear();
  s.fileName = file;
  s.cannotTurnOver = false;
  // An empty path turns file logging off and counts as success.
  if (file.empty()) return true;
  std::error_code ec;
  const std::uintmax_t existing = std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  if (!ec && existing >= s.limit) {
    turnOver(s);
    return s.file.is_open();
  }
  errno = 0;
  s.file.open(file, std::ios::app);
  if (!s.file.is_open()) {
    warnNoLogFile(file, "cannot open it");
    return false;
  }
  s.size = ec ? 0 : existing;
  return true;
}

void setLogFileLimit(std::uintmax_t bytes) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.limit = bytes;
}

void setLogToStdout(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStdout = enabled;
}

std::vector<std::string> recentLogLines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  return {s.recent.begin(), s.recent.end()};
}

bool logContains(std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Each kept line is searched on its own; lines pushed out of the list are no longer found.
  for (const auto& l : s.recent)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void clearRecentLogLines() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

}  // namespace engine
