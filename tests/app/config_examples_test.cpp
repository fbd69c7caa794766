// Every settings file the README and the game's own messages show is one the
// game takes as it is: a reader who copies one gets no refusal and no
// "ignored" line.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "game/game_components.h"
#include "platform/services/config.h"
#include "platform/services/temp_folder.h"
#include "platform/sim/simulated_ads.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Example {
  std::string where;
  std::string text;
};

// The README's ```json blocks and its inline `{"...}` spans.
std::vector<Example> readmeExamples() {
  const std::string readme = readText(fs::path(RUNWAY_TEST_CONTENT) / ".." / "README.md");
  std::vector<Example> out;
  const std::regex block("```json\n([\\s\\S]*?)```"), inlined("`(\\{\"[^`]*\\})`");
  for (const std::regex* r : {&block, &inlined})
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), *r); it != std::sregex_iterator(); ++it)
      out.push_back({"README: " + (*it)[1].str().substr(0, 60), (*it)[1].str()});
  return out;
}

// The example a refusal of the config file shows, after its "such as".
std::vector<Example> messageExamples() {
  engine::testkit::TempFolder tmp;
  std::vector<Example> out;
  for (const char* bad : {"{", R"({".ads": 1})"}) {
    std::ofstream(tmp / "c.json") << bad;
    engine::Config c;
    std::string error;
    EXPECT_FALSE(c.loadFile(tmp / "c.json", error));
    const std::size_t at = error.rfind("such as ");
    EXPECT_NE(at, std::string::npos) << error;
    if (at != std::string::npos) out.push_back({std::string("message for ") + bad, error.substr(at + 8)});
  }
  return out;
}

TEST(ConfigExamples, EveryShownExampleIsTakenAsItIs) {
  std::vector<Example> examples = readmeExamples();
  ASSERT_GE(examples.size(), 3u) << "the README's examples were not found";
  for (Example& e : messageExamples()) examples.push_back(std::move(e));
  // The file the README's sample-host steps pass.
  examples.push_back({"local_host.json", readText(fs::path(RUNWAY_TEST_FIXTURES) / "promo" / "local_host.json")});

  engine::config().resetForTesting();
  runway::registerGameComponents();  // the keys the game declares
  for (const Example& e : examples) {
    SCOPED_TRACE(e.where);
    const nlohmann::json j = nlohmann::json::parse(e.text, nullptr, false);
    ASSERT_TRUE(j.is_object()) << e.text;
    engine::config().set(j);
    std::string error;
    EXPECT_TRUE(engine::config().check(error)) << error;
    // A section its subsystem reads itself is taken whole or ignored with a log line.
    const std::pair<const char*, engine::SimulatedNetworkSettings> networks[] = {
        {"ads.direct", engine::SimulatedNetworkSettings::directDefaults()},
        {"ads.mediation", engine::SimulatedNetworkSettings::mediationDefaults()}};
    for (auto [key, settings] : networks)
      if (const nlohmann::json* section = engine::config().find(key)) {
        EXPECT_TRUE(settings.merge(*section, error)) << key << ": " << error;
      }
    // The key the mediation network takes is 86 letters, digits or underscores.
    if (const nlohmann::json* key = engine::config().find("ads.mediationSdkKey")) {
      EXPECT_TRUE(std::regex_match(key->get<std::string>(), std::regex("[A-Za-z0-9_]{86}"))) << *key;
    }
  }
  engine::config().resetForTesting();
}

// The key list a refused file prints gives each network the formats it offers.
TEST(ConfigExamples, TheKeyListNamesEachNetworksOwnFormats) {
  engine::config().resetForTesting();
  runway::registerGameComponents();
  const std::string keys = engine::config().describeKeys();
  for (const auto& [key, settings] : {std::pair{"ads.direct ", engine::SimulatedNetworkSettings::directDefaults()},
                                      std::pair{"ads.mediation ", engine::SimulatedNetworkSettings::mediationDefaults()}}) {
    const std::size_t at = keys.find(key);
    ASSERT_NE(at, std::string::npos) << keys;
    const std::string line = keys.substr(at, keys.find('\n', at) - at);
    for (const auto& [name, format] : settings.formats) EXPECT_NE(line.find(name), std::string::npos) << line;
    for (const char* other : {"appOpen", "mrec", "rewardedInterstitial"})
      if (!settings.formats.count(other)) {
        EXPECT_EQ(line.find(other), std::string::npos) << line;
      }
  }
  engine::config().resetForTesting();
}

}  // namespace
