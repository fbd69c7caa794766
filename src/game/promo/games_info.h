#pragma once

#include <string>
#include <vector>

#include "platform/core/singleton.h"
#include "platform/data/record.h"

// One promoted app of the list file. `appIcon` is not part of the file: it
// names the downloaded picture (a runtime picture, "@promo/<index>") once it
// has arrived, and is empty until then.
struct GamesData {
  std::string appVersion;
  std::string appName;
  std::string appLink;
  std::string appIcon;
};

// The promotion switch; only the list's first entry is read.
struct AdsData {
  bool canShowCP = false;
};

// The promotion list, one per process, filled once per run from the list file.
struct GamesInfo : engine::ProcessRecord<GamesInfo> {
  std::vector<GamesData> gamesData;
  std::vector<AdsData> adsData;

  // A list without an adsData entry counts as switched off.
  bool canShowCP() const { return !adsData.empty() && adsData.front().canShowCP; }
};

template <>
struct engine::RecordFields<GamesData> {
  static constexpr auto fields = std::make_tuple(engine::field("appVersion", &GamesData::appVersion),
                                                 engine::field("appName", &GamesData::appName),
                                                 engine::field("appLink", &GamesData::appLink));
};

template <>
struct engine::RecordFields<AdsData> {
  static constexpr auto fields = std::make_tuple(engine::field("canShowCP", &AdsData::canShowCP));
};

template <>
struct engine::RecordFields<GamesInfo> {
  static constexpr auto fields = std::make_tuple(engine::field("gamesData", &GamesInfo::gamesData),
                                                 engine::field("adsData", &GamesInfo::adsData));
};

// Reads a downloaded list into `info` as the list file format says: members
// present overwrite, unknown ones are ignored, members of the wrong type are
// left as they were and listed in `issues`. False, with `why`, when the text
// is not a JSON object at all (`info` is then untouched).
bool readGamesList(const std::string& text, GamesInfo& info, std::vector<engine::ReadIssue>& issues,
                   std::string& why);
