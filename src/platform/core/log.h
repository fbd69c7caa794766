#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One plain text line, no levels: to standard output and, once a file is set,
// appended to the log file in the data folder.
void log(std::string_view line);

// Text that came from outside the game (a download, a file's contents, a
// setting, a name the player typed) made safe to put into a log line: control
// characters written as escapes (\n, \t, \x1b, \u0085; a backslash as \\),
// so it can neither end the line nor colour a terminal; bytes that are not
// UTF-8 replaced by U+FFFD; and past `maxChars` characters the rest cut,
// with how many characters were cut. Pure; the caller adds quotes if it wants.
inline constexpr std::size_t kLoggedTextChars = 300;
std::string escapeForLog(std::string_view text, std::size_t maxChars = kLoggedTextChars);

// Where log lines are appended from now on; an empty path stops file logging.
// When the file cannot be opened or a write to it fails, standard error says
// so once and the lines go on to standard output only. False if it cannot be opened.
bool setLogFile(const std::filesystem::path& file);

// The log file is kept to about this size: a line that would take it past
// the limit first turns it into "<file>.1" (replacing the one before) and
// starts a new file, so the log and its predecessor hold the latest lines in
// at most twice the limit. A file already over it is turned over when set.
inline constexpr std::uintmax_t kLogFileLimitBytes = 1024 * 1024;
void setLogFileLimit(std::uintmax_t bytes);
// Silences standard output (tests); the file and the memory copy still get every line.
void setLogToStdout(bool enabled);

// The lines written in this process, newest last, for scripted checks. Only the
// most recent few thousand are kept so a long run does not grow without bound.
std::vector<std::string> recentLogLines();
bool logContains(std::string_view text);
void clearRecentLogLines();

}  // namespace engine
