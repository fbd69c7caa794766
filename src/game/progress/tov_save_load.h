#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class SaveData;

// Reads and writes the progress record SaveData::Instance() as "SavedGame.json"
// in the data folder. Everything runs on the main thread, synchronously,
// unless background writes are on (a window): then a save's disk work runs on
// a thread of its own, and loading, reading the stored copy and deleting first
// wait for it.
//
// Beyond the plain load and save:
// - saves are crash-safe (the old file or the new one, whole, never a torn one);
// - each save first keeps the previous good file as "SavedGame.json.bak";
// - a save file that cannot be read, does not parse, or has members of the
//   wrong type is moved aside as "SavedGame.json.corrupt-<unix time>" before
//   anything could overwrite it;
// - when the file is missing or was moved aside, the backup is loaded in its
//   place if every member of it can be read (and saved as the main file at
//   once); a bad backup is moved aside as well, and the game starts fresh or,
//   where the main file had members of the wrong type, keeps those that could
//   be read;
// - a negative balance is read as 0 and the file holding it kept aside; the
//   rest of that file is loaded (it is newer than the backup);
// - the first load removes temporary files of the save and its backup that
//   killed saves left;
// - a failed write logs, leaves the old file as it was and the record in memory
//   keeps everything.
// Nothing checks the digest: a hand-edited file loads as it is.
class Tov_SaveLoad {
 public:
  // Fills the record from the file in place (members the file lacks keep their
  // values), or, without a file, logs the new game and saves the record.
  static void LoadProgress();
  // Writes the record with a fresh digest over its digest copy.
  static void SaveProgress();
  // SHA-256 of the text's UTF-8 bytes as 64 lower-case hex digits.
  static std::string HashGenerator(const std::string& saveContent);
  // Fills `into` from the save file (or, when that cannot be used, its
  // backup) without touching either and without loading the progress:
  // for what must hold before the first screen that loads it (the player's
  // sound switches). False, and `into` unchanged, when neither can be used.
  static bool ReadStoredCopy(SaveData& into);
  // Removes the save file and its backup if there are any; the record in memory stays.
  static void DeleteProgress();

  // On: each save forms its text at once and leaves the writing to the data
  // folder's writer thread (engine::dataWriter(), which the lookbook, the
  // preferences and Share use too), which writes the latest one asked for.
  // Off: waits for what is being written, and saves write before they return again.
  static void SetBackgroundWrites(bool on);
  // Returns once every save asked for so far is on disk (or has failed and said so).
  static void WaitForWrites();

  // The save file's full path, formed on first use from the data folder.
  static const std::filesystem::path& SavePath();
  // Tests: forget the path (and any refusal to save) so the next use takes the
  // current data folder.
  static void resetForTesting();

  // The largest file accepted as a save; the real one is a few kilobytes.
  static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;
  // Deeper JSON than this is not a save file (ours is four levels deep).
  static constexpr int kMaxDepth = 32;
};
