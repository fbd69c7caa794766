// The lookbook file: what a submit keeps, and that a kill, a cut or a
// damaged file never loses a look or stops the game.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "../contest/mode_fixture.h"
#include "game/lookbook/lookbook.h"
#include "sample_look.h"

namespace lookbook_test {
namespace {

using lookbook::Look;
using lookbook::Lookbook;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

// Each TYPED_TEST body below is compiled once per type in Variants, with TypeParam naming the mode
// under test. The base class depends on that type, so fixture members are reached through this->.
template <class V>
using RecordingTest = contest_test::ModeFixture<V>;
TYPED_TEST_SUITE(RecordingTest, contest_test::Variants);

TYPED_TEST(RecordingTest, ASubmitKeepsTheLookWithTheJudgingsNumbers) {
  auto& m = this->build();
  // Baseline for the check near the end that the contest adds no member to the save file.
  const std::string saveBefore = this->saveBytes();
  this->choose(this->categoryNamed("Dress"), 4);
  this->choose(this->categoryNamed("Dress"), 2);  // changed her mind: the last choice counts
  this->choose(this->categoryNamed("Hair"), 1);
  this->choose(this->categoryNamed("NeckLace"), 0);
  this->choose(this->categoryNamed("Bangels"), 7);
  m.Submit();
  // The two runs bracket the moment of recording: still nothing after 10.5, exactly one look after
  // 11.5 in total. The ASSERT on the size keeps back() from being called on an empty list.
  this->run(10.5);
  EXPECT_TRUE(Lookbook::Looks().empty()) << "kept before the judging decided";
  this->run(1.0);
  ASSERT_EQ(Lookbook::Looks().size(), 1u);

  const Look& look = Lookbook::Looks().back();
  EXPECT_EQ(look.number, 1);
  EXPECT_EQ(look.mode, TypeParam::controllerName);
  // The date comes from the clock, so only its length is checked: 20 characters, as in
  // 1970-01-01T00:00:00Z.
  EXPECT_EQ(look.date.size(), 20u) << look.date;
  EXPECT_EQ(std::to_string(look.playerTotal), m.oppElements.playerTotal->text);
  EXPECT_EQ(std::to_string(look.opponentTotal), m.oppElements.oppoTotal->text);
  EXPECT_EQ(look.result, lookbook::resultOf(look.playerTotal, look.opponentTotal));
  std::vector<std::pair<std::string, int>> items;
  for (const auto& i : look.items) items.emplace_back(i.category, i.item);
  // Dress appears once, with the later choice 2; the replaced 4 leaves no entry. Vector equality
  // pins the order as well as the contents.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"Dress", 2}, {"Hair", 1}, {"NeckLace", 0}, {"Bangels", 7}}));
  std::vector<std::pair<std::string, std::string>> layers;
  for (const auto& l : look.layers) layers.emplace_back(l.layer, l.picture);
  EXPECT_EQ(layers, (std::vector<std::pair<std::string, std::string>>{
                        {"Dress", "Dress_2"}, {"Hair", "Hair_1"}, {"NeckLace", "NeckLace_0"}, {"Bangels", "Bangels_7"}}));

  // On disk as in memory; the save file gained nothing of it.
  const ordered_json file = ordered_json::parse(engine::testkit::bytesOnDisk(this->folder / "Lookbook.json"));
  EXPECT_EQ(file["looks"][0]["playerTotal"], look.playerTotal);
  EXPECT_EQ(file["looks"][0]["items"][3]["item"], 7);
  // Only the count of top-level members is compared, so the contest may change values in the save
  // file but not add a record to it.
  EXPECT_EQ(ordered_json::parse(this->saveBytes()).size(), ordered_json::parse(saveBefore).size());
  EXPECT_EQ(this->saveBytes().find("look"), std::string::npos);
  this->run(3);
  // A tie counts with the wins here: the panel stays hidden only for a loss. Running on after the
  // result must not record the same contest twice either.
  EXPECT_EQ(m.WinerPanel->activeSelf(), look.result != "loss") << "the result kept is the one shown";
  EXPECT_EQ(Lookbook::Looks().size(), 1u);
}

class LookbookFileTest : public progress_test::ProgressTest {
 protected:
  static Look sample(int playerTotal) { return sampleLook("FashionDivaMode", playerTotal); }
  fs::path bookPath() const { return folder / "Lookbook.json"; }
  std::string bookBytes() const { return engine::testkit::bytesOnDisk(bookPath()); }
  // ASSERT_TRUE returns from the function it stands in, which works only in a function returning
  // void.
  void writeBook(const std::string& bytes) const { ASSERT_TRUE(engine::writeWholeText(bookPath(), bytes)); }
  // What the next start of the game reads.
  static void restart() { Lookbook::resetForTesting(); }
};

// With 105 looks added and room for 100, the first five are dropped and numbers 6 to 105 remain.
TEST_F(LookbookFileTest, KeepsTheNewestHundredNumberedInOrder) {
  EXPECT_TRUE(Lookbook::Looks().empty());
  EXPECT_FALSE(fs::exists(bookPath())) << "reading an empty lookbook writes nothing";
  for (int i = 1; i <= 105; ++i) Lookbook::Add(sample(i));
  restart();
  const auto& looks = Lookbook::Looks();
  ASSERT_EQ(looks.size(), Lookbook::kMaxLooks);
  EXPECT_EQ(looks.front().number, 6);
  EXPECT_EQ(looks.back().number, 105);
  EXPECT_EQ(looks.back().playerTotal, 105);
  EXPECT_EQ(looks.back().layers.size(), 2u);
  // Numbering goes on from the last number read from disk, not from the count of looks, which
  // would give 101.
  EXPECT_EQ(Lookbook::Add(sample(1)).number, 106);
}

TEST_F(LookbookFileTest, ResultsAreFromThePlayersSide) {
  EXPECT_EQ(lookbook::resultOf(30001, 30000), "win");
  EXPECT_EQ(lookbook::resultOf(30000, 30000), "tie");
  EXPECT_EQ(lookbook::resultOf(29999, 30000), "loss");
  EXPECT_EQ(lookbook::utcDate(0), "1970-01-01T00:00:00Z");
}

// One way to damage the file: the exact bytes to write, and how many of the two original looks
// must still be readable.
struct Damage {
  std::string name;
  std::string bytes;
  std::size_t looksKept;
};

// Two looks are written by the game's own code, a win at 31000 and a loss at 29000, and each case
// damages those bytes.
TEST_F(LookbookFileTest, ADamagedLookbookIsSetAsideAndTheGameGoesOn) {
  Lookbook::Add(sample(31000));
  Lookbook::Add(sample(29000));
  const std::string good = bookBytes();
  ordered_json oneBad = ordered_json::parse(good);
  oneBad["looks"][0]["playerTotal"] = "lots";
  ordered_json climbing = ordered_json::parse(good);
  climbing["looks"][1]["layers"][0]["picture"] = "../../../etc/passwd";
  ordered_json otherResult = ordered_json::parse(good);
  // The type is right and only the word is unknown, so this one is no damage; it is tested apart,
  // after the loop.
  otherResult["looks"][1]["result"] = "champion";
  // Damage to the outer shape keeps no look. A bad value inside one look costs that look alone, so
  // one of the two stays.
  const std::vector<Damage> cases = {
      {"cut mid-way", good.substr(0, good.size() / 2), 0},
      {"cut by one byte", good.substr(0, good.size() - 1), 0},
      {"empty", "", 0},
      {"not JSON", "\x01\x02 lookbook", 0},
      {"an array", "[1, 2]", 0},
      {"no list of looks", R"({"version": 1, "looks": {}})", 0},
      {"a look of the wrong type", oneBad.dump(2), 1},
      {"a picture outside the art folder", climbing.dump(2), 1},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    // The prefix also matches files set aside by the previous case, which would spoil the count of
    // one below.
    for (const fs::path& old : filesStartingWith("Lookbook")) fs::remove(old);
    writeBook(c.bytes);
    restart();
    engine::clearRecentLogLines();

    // The file is read at this first use after the restart, so the checks for the set-aside file
    // and the log line must come after it.
    EXPECT_EQ(Lookbook::Looks().size(), c.looksKept);
    const auto aside = filesStartingWith("Lookbook.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::testkit::bytesOnDisk(aside[0]), c.bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(logLinesContaining("it was kept as " + aside[0].string()), 1);

    // The looks that could be read are on disk again: a start before the next look still has them.
    restart();
    EXPECT_EQ(Lookbook::Looks().size(), c.looksKept);
    // The next look is written whole beside it.
    Lookbook::Add(sample(32000));
    restart();
    EXPECT_EQ(Lookbook::Looks().size(), c.looksKept + 1);
    EXPECT_EQ(filesStartingWith("Lookbook.json.corrupt-").size(), 1u);
  }

  // A result word the game does not write is taken from the totals; nothing is set aside.
  for (const fs::path& old : filesStartingWith("Lookbook")) fs::remove(old);
  writeBook(otherResult.dump(2));
  restart();
  ASSERT_EQ(Lookbook::Looks().size(), 2u);
  // The second look has 29000 against 30000, so its totals give a loss.
  EXPECT_EQ(Lookbook::Looks()[1].result, "loss");
  EXPECT_TRUE(filesStartingWith("Lookbook.json.corrupt-").empty());
}

TEST_F(LookbookFileTest, AKilledWriteLeavesTheOldLookbookOrTheNewWhole) {
  Lookbook::Add(sample(1));
  // The fixed seed repeats the same delays; where each kill lands in the child's work still varies
  // with scheduling.
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> killAfterMicros(0, 4000);
  // The least number of looks the next round may find. It can stop growing at the limit but must
  // never go down.
  std::size_t kept = 1;
  for (int round = 1; round <= 100; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no end, so the child never returns into the test runner; only the signal
      // stops it.
      for (int n = 0;; ++n) Lookbook::Add(sample(n));
    }
    usleep(static_cast<useconds_t>(killAfterMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the child is gone, so no write is under way when the parent reads the
    // file. The status then proves it died by the signal rather than by an exit of its own.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    restart();
    engine::clearRecentLogLines();
    const std::size_t now = Lookbook::Looks().size();
    ASSERT_TRUE(filesStartingWith("Lookbook.json.corrupt-").empty()) << "round " << round;
    ASSERT_GE(now, kept) << "round " << round << ": looks were lost";
    kept = now;
    // A kill in the middle of a write may leave its temporary file. That is allowed, and removing
    // it keeps the rounds apart.
    for (const fs::path& temp : filesStartingWith("Lookbook.json.tmp")) fs::remove(temp);
  }
}

}  // namespace
}  // namespace lookbook_test
