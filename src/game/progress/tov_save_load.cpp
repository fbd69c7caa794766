#include "game/progress/tov_save_load.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/progress/save_data.h"
#include "platform/core/log.h"
#include "platform/data/record.h"
#include "platform/services/background_writer.h"
#include "platform/services/json_file.h"
#include "platform/services/sha256.h"
#include "platform/services/storage.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> savePath;
// Set when a bad save file could not be moved aside: saving would destroy it.
bool saveRefused = false;
// The same for a bad backup: rotating would write over it.
bool backupRefused = false;
// The bytes of the main file as last loaded whole or written by this process:
// the previous good file the next save keeps as the backup. Empty when the
// file on disk is not known to be good.
std::optional<std::string> lastGoodText;

fs::path backupPath() {
  fs::path backup = Tov_SaveLoad::SavePath();
  backup += ".bak";
  return backup;
}

// Moves a save file the game cannot use (or used only in part) out of the
// way, so the next save does not destroy what the player may still want back.
// `what` says what is wrong with it, e.g. "cannot be used (empty)". Returns
// whether it moved. `refused` is set when it cannot, so nothing is written
// over it later.
bool keepAside(const fs::path& file, const std::string& what, bool& refused) {
  std::string error;
  const std::optional<fs::path> aside = engine::setFileAside(file, &error);
  if (!aside) {
    refused = true;
    engine::log("The save file " + file.string() + " " + what + " and could not be moved aside (" + error +
                "); it is left as it is and nothing will be saved over it in this run.");
    return false;
  }
  engine::log("The save file " + file.string() + " " + what + "; it was kept as " + aside->string() + ".");
  return true;
}

bool moveAside(const fs::path& file, const std::string& why, bool& refused) {
  return keepAside(file, "cannot be used (" + why + ")", refused);
}

std::string wrongTypes(const engine::ReadIssues& issues) {
  return std::to_string(issues.total()) + " member(s) of the wrong type";
}

std::optional<nlohmann::json> readSaveFile(const fs::path& file, std::string& why,
                                           std::string* textRead = nullptr) {
  return engine::readJsonObjectFile(file, Tov_SaveLoad::kMaxFileBytes, Tov_SaveLoad::kMaxDepth, why, textRead);
}

// Members of the wrong type in a parsed file, found without touching the record.
engine::ReadIssues check(const nlohmann::json& parsed) {
  SaveData scratch;
  return engine::readInto(scratch, parsed);
}

// A negative balance read from `file` becomes 0: no screen can show or spend
// one, and a sum that wrapped around is not what the player had. Returns
// whether it was negative; the caller then keeps the file's bytes, from which
// the balance it meant may still be worked out.
bool readBalanceAsZero(SaveData& record, const fs::path& file) {
  if (record.Coins >= 0) return false;
  engine::log("The save file " + file.string() + " holds a negative balance (Coins " +
              std::to_string(record.Coins) + "); it is read as 0.");
  record.Coins = 0;
  return true;
}

constexpr const char* kReadWithBalanceAsZero = "was read with its balance as 0";

// When the main file is missing or was set aside: fills the record from the
// backup when every member of it can be read. A bad backup is set aside too,
// so nothing the player had is lost. `mainFile` says what became of the main
// file, for the log.
bool loadBackup(const std::string& mainFile) {
  const fs::path backup = backupPath();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(backup, ec))) return false;
  std::string why;
  std::optional<nlohmann::json> parsed = readSaveFile(backup, why);
  if (parsed) {
    const engine::ReadIssues issues = check(*parsed);
    if (issues.empty()) {
      SaveData& record = SaveData::Instance();
      engine::readInto(record, *parsed);
      engine::log("Loaded the backup " + backup.string() + " instead of starting fresh, as the save file " +
                  Tov_SaveLoad::SavePath().string() + " " + mainFile + "; it is saved as the main file again.");
      if (readBalanceAsZero(record, backup)) keepAside(backup, kReadWithBalanceAsZero, backupRefused);
      return true;
    }
    why = wrongTypes(issues);
  }
  moveAside(backup, why, backupRefused);
  return false;
}

// Stale temporary files of the save and its backup, left by saves a kill cut
// short, go at the first load: no save of this process is under way then.
bool tempFilesSwept = false;

void sweepSaveTempFiles() {
  if (tempFilesSwept) return;
  tempFilesSwept = true;
  const std::vector<fs::path> swept = engine::sweepTempFilesOf(Tov_SaveLoad::SavePath());
  if (swept.empty()) return;
  engine::log("Removed " + std::to_string(swept.size()) + " temporary file(s) beside the save file " +
              Tov_SaveLoad::SavePath().string() + " left by saves that were cut short (such as " +
              engine::escapeForLog(swept.front().filename().string()) + ").");
}

// What one save puts on disk: formed on the main thread, written wherever the
// disk work runs.
struct SaveJob {
  std::string text;
  fs::path file;
  fs::path backup;
  bool keepBackup = true;
};

// The disk work of a save: the previous good file becomes the backup, then the
// main file is replaced. Runs on one thread at a time (the main thread, or the
// writer thread with the main thread waiting for it before it touches
// lastGoodText itself).
void writeSave(SaveJob& job) {
  // Nothing changed since the last save (a contest mode saves at every start):
  // the main file already holds these bytes and a backup lies beside it, so
  // writing both again would only hold up the frame for four syncs to disk.
  if (lastGoodText && job.text == *lastGoodText && engine::fileExists(job.backup)) {
    const std::optional<std::string> onDisk = engine::readWholeText(job.file, nullptr, Tov_SaveLoad::kMaxFileBytes);
    if (onDisk && *onDisk == job.text) return;
  }
  std::string error;
  // Each step swaps one whole file for another, so a kill at any moment leaves
  // both whole (the backup one save older or two). While the main file still
  // holds the last good save, the backup is that file under a second name: its
  // bytes are on disk already, and the save syncs two times instead of four.
  if (lastGoodText && job.keepBackup) {
    const std::optional<std::string> onDisk = engine::readWholeText(job.file, nullptr, Tov_SaveLoad::kMaxFileBytes);
    const bool linked = onDisk && *onDisk == *lastGoodText && engine::linkWholeFile(job.file, job.backup);
    if (!linked && !engine::writeWholeText(job.backup, *lastGoodText, &error))
      engine::log("The backup of the progress could not be written (" + error +
                  "); the previous backup stays as it was.");
  }
  if (!engine::writeWholeText(job.file, job.text, &error)) {
    engine::log(
        "Progress could not be saved (" + error +
        "); the saved file stays as it was and the game goes on with the progress in memory.");
    return;
  }
  lastGoodText = std::move(job.text);
}

// The data folder's writer runs a save's disk work: beside the frames in a
// window, at once headless. A save asked for while one waits replaces it, as
// it holds everything the waiting one did.
void waitForWriter() { engine::dataWriter().flush(); }

}  // namespace

const fs::path& Tov_SaveLoad::SavePath() {
  if (!savePath) savePath = engine::dataDir() / "SavedGame.json";
  return *savePath;
}

void Tov_SaveLoad::SetBackgroundWrites(bool on) { engine::dataWriter().setBackground(on); }

void Tov_SaveLoad::WaitForWrites() { waitForWriter(); }

void Tov_SaveLoad::resetForTesting() {
  engine::dataWriter().setBackground(false);
  savePath.reset();
  saveRefused = false;
  backupRefused = false;
  lastGoodText.reset();
  tempFilesSwept = false;
}

std::string Tov_SaveLoad::HashGenerator(const std::string& saveContent) {
  // std::string already holds the UTF-8 bytes the digest is taken over.
  return engine::sha256Hex(saveContent);
}

void Tov_SaveLoad::LoadProgress() {
  waitForWriter();
  const fs::path& file = SavePath();
  sweepSaveTempFiles();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) {
    // A backup without its main file is the player's progress, not a new game's leftover.
    if (!loadBackup("is missing")) engine::log("New Game Creation Successful --> " + file.string());
    SaveProgress();
    return;
  }

  std::string why;
  std::string bytes;
  std::optional<nlohmann::json> parsed = readSaveFile(file, why, &bytes);
  if (!parsed) {
    if (!moveAside(file, why, saveRefused)) return;
    if (!loadBackup("was set aside")) {
      engine::log("Starting from the progress in memory.");
      engine::log("New Game Creation Successful --> " + file.string());
    }
    // Saved at once, so a kill before the next save does not find the main file missing.
    SaveProgress();
    return;
  }

  SaveData& record = SaveData::Instance();
  const engine::ReadIssues issues = check(*parsed);
  // The first few say what is wrong; a file with thousands of bad members must not flood the log.
  constexpr std::size_t kLogged = 8;
  for (std::size_t i = 0; i < issues.size() && i < kLogged; ++i) {
    engine::log("The save file's member " + engine::escapeForLog(issues[i].path) + " has the wrong type (expected " +
                issues[i].expected + ", found " + engine::escapeForLog(issues[i].found) +
                "); it keeps its current value.");
  }
  if (issues.total() > kLogged) {
    engine::log("The save file has " + std::to_string(issues.total() - kLogged) +
                " more member(s) of the wrong type; each keeps its current value.");
  }
  if (issues.empty()) {
    engine::readInto(record, *parsed);
    engine::log("Game Load Successful --> " + file.string());
    if (!readBalanceAsZero(record, file)) {
      lastGoodText = std::move(bytes);
      return;
    }
    // The rest of the file is good and newer than the backup, so it stays in
    // play rather than giving way to the backup; its bytes are kept aside.
    if (keepAside(file, kReadWithBalanceAsZero, saveRefused)) SaveProgress();
    return;
  }
  // A file with unusable members is kept as it was. A whole backup is the
  // progress as last saved in full and takes its place; without one, what
  // could be read is saved.
  const bool setAside = moveAside(file, wrongTypes(issues), saveRefused);
  if (!setAside || !loadBackup("was set aside")) {
    engine::readInto(record, *parsed);
    readBalanceAsZero(record, file);
    engine::log("Game Load Successful --> " + file.string());
  }
  if (setAside) SaveProgress();
}

bool Tov_SaveLoad::ReadStoredCopy(SaveData& into) {
  waitForWriter();
  for (const fs::path& file : {SavePath(), backupPath()}) {
    std::string why;
    std::optional<nlohmann::json> parsed = readSaveFile(file, why);
    if (!parsed) continue;
    if (!check(*parsed).empty()) continue;
    engine::readInto(into, *parsed);
    if (into.Coins < 0) into.Coins = 0;  // as the load reads it
    return true;
  }
  return false;
}

void Tov_SaveLoad::SaveProgress() {
  const fs::path& file = SavePath();
  if (saveRefused) {
    engine::log("Progress not saved: " + file.string() +
                " holds a save file that could not be read or moved aside.");
    return;
  }
  SaveData& live = SaveData::Instance();
  {
    // The digest copy shares the live lists; its profile members keep their creation values.
    const SaveData digestCopy(live.RemoveAds, live.LevelsUnlocked, live.EventsUnlocked, live.Coins,
                              live.isSound, live.isMusic, live.isVibration, live.isRightControls,
                              live.Players, live.vapeSelectionProps, live.casualProps,
                              live.dressUpProps, live.fashionDivaProps, live.fashionSagaProps);
    live.hashOfSaveData = HashGenerator(engine::toPrettyJson(digestCopy));
  }
  SaveJob job{engine::toPrettyJson(live), file, backupPath(), !backupRefused};
  engine::dataWriter().post(file, [job = std::move(job)]() mutable { writeSave(job); });
}

void Tov_SaveLoad::DeleteProgress() {
  waitForWriter();
  // The backup goes too: deleted progress must not come back from it.
  lastGoodText.reset();
  for (const fs::path& file : {SavePath(), backupPath()}) {
    std::string error;
    if (!engine::deleteFile(file, &error)) engine::log("Progress could not be deleted: " + error);
  }
}
