// The promotion strip against a host on the loopback interface: the list, the
// icons, the slots and widgets, and hosts that send what they should not.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/promo/cross_promotion_manager.h"
#include "game/promo/games_info.h"
#include "game/promo/icon_ad.h"
#include "game/promo/promo_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/runtime_pictures.h"
#include "platform/platform_components.h"
#include "platform/services/http.h"
#include "platform/services/recording_url_opener.h"
#include "platform/services/url_opener.h"
#include "support/loopback_http.h"

namespace {

using testhost::LoopbackHttp;
using testhost::Reply;

// A small real PNG, made with SDL_image as any PNG tool would.
std::string pngBytes(int w = 8, int h = 8) {
  // The default picture is 8 by 8 pixels, filled with one opaque colour. A small picture keeps the
  // encoded PNG far below the 65536 bytes (1 << 16) reserved for it below, a buffer that does not
  // grow.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 60, 140, 255));
  std::vector<char> buffer(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The final 0 tells SDL_image to leave the stream open. The position after the last byte written
  // is the PNG's length, and it has to be read before SDL_RWclose frees the stream.
  IMG_SavePNG_RW(s, rw, 0);
  const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  // The length is passed because a PNG contains zero bytes, and a string built from the pointer
  // alone would end at the first of them.
  return std::string(buffer.data(), size);
}

// A PNG header claiming a huge picture: decoding it would take gigabytes.
std::string hugePngHeader() {
  // Starting from a real PNG keeps the signature and chunk layout right, so only the claimed size
  // is out of the ordinary. The width begins at byte 16, after 8 bytes of signature, 4 of chunk
  // length and 4 of chunk type.
  std::string b = pngBytes();
  for (int at : {16, 20}) {  // IHDR width, height: 20000 each
    // PNG stores numbers with the high byte first, so 00 00 4e 20 reads as 0x4e20, which is 20000.
    b[static_cast<std::size_t>(at)] = 0;
    b[static_cast<std::size_t>(at + 1)] = 0;
    b[static_cast<std::size_t>(at + 2)] = static_cast<char>(0x4e);
    b[static_cast<std::size_t>(at + 3)] = static_cast<char>(0x20);
  }
  return b;
}

// Builds the list as the host would serve it. Each link ends in its entry's name, so "A" gives an
// address ending in id=A, and `canShow` becomes the single canShowCP flag in adsData.
std::string listJson(const std::vector<std::string>& names, bool canShow = true,
                     const std::string& link = "https://play.example/store/apps/details?id=") {
  nlohmann::json list;
  list["gamesData"] = nlohmann::json::array();
  for (const auto& n : names)
    list["gamesData"].push_back({{"appVersion", "1.0"}, {"appName", n}, {"appLink", link + n}, {"extra", 7}});
  list["adsData"] = nlohmann::json::array({{{"canShowCP", canShow}}});
  return list.dump();
}

// Runs the promotion code against a real HTTP host on this machine. A test sets the replies,
// builds widgets and a manager, then turns frames until a condition or log line shows up.
// GamesInfo, the runtime pictures, the log lines and the HTTP client outlive a single test, so
// SetUp starts them afresh.
class PromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    engine::clearRecentLogLines();
    engine::registerPlatformComponents();
    registerPromoComponents();
    GamesInfo::resetForTesting();
    engine::clearRuntimePictures();
    // The client works with this engine's main loop, so replies depend on frames being run. Pacing
    // is real time because the host answers in real time, whatever the game clock says.
    engine::setHttp(std::make_unique<engine::Http>(engine.mainLoop(), engine::Pacing::RealTime));
    ASSERT_TRUE(host.running());
  }
  void TearDown() override {
    engine::setHttp(nullptr);  // its thread stops before the engine it reports to
    GamesInfo::resetForTesting();
  }

  // A widget for entry `index`: the IconAd on `name`, its picture and button on a child.
  engine::Object* addWidget(engine::Object& parent, const std::string& name, int index, bool active) {
    // The widget is wired completely and its active state set while it is still detached. It joins
    // the parent, which then owns it, only as the last step.
    auto obj = std::make_unique<engine::Object>(name);
    auto& ad = obj->addComponent<IconAd>();
    engine::Object* icon = obj->createChild("Icon");
    ad.iconImage = &icon->addComponent<engine::Image>();
    ad.iconBtn = &icon->addComponent<engine::Button>();
    // What the scene's binding does: the press opens the link.
    ad.iconBtn->onPress.add(ad, [&ad] { ad.OpenLink(); });
    ad.adIcon = icon;
    ad.iconIndex = index;
    obj->setActive(active);
    return parent.addChild(std::move(obj));
  }

  // Adds a manager that points at the loopback host. The reference stays good after the move,
  // since only the owning pointer changes hands, but it ends with the object. A test whose manager
  // may remove itself has to hold it by a Ref.
  CrossPromotionManager& addManager(int maxLoads, std::vector<engine::Object*> slots = {}) {
    auto obj = std::make_unique<engine::Object>("Promo");
    auto& m = obj->addComponent<CrossPromotionManager>();
    m.listAddress = host.url("/list/SaffrinaGames.json");
    m.iconBaseAddress = host.url("/icons/");
    m.maxLoads = maxLoads;
    for (engine::Object* s : slots) m.cpIcons.emplace_back(s);
    engine.addToScene(std::move(obj));
    return m;
  }

  // Frames at 60 a second until `done` holds; the host is real, so give it real time.
  bool runUntil(const std::function<bool()>& done) {
    // The limit is 15 seconds of wall time on a clock that cannot be set back, so a reply that
    // never comes fails the test instead of hanging it. `done` is checked before each frame, so no
    // frame runs if it already holds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      engine.frame(1.0 / 60.0);
      // Gives the host's and the client's threads time to work. Game time runs ahead of real time
      // here, at 1/60 s a frame against a pause of about 2 ms.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool runUntilLogged(const std::string& text) {
    return runUntil([&] { return engine::logContains(text); });
  }
  // A few more frames, for things that must NOT happen.
  void settle() {
    // Thirty frames are half a second of game time and at least 60 ms of real time.
    for (int i = 0; i < 30; ++i) {
      engine.frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Looks at the picture child's own flag, not at the widget's, so a slot can be active and still
  // count as showing nothing.
  static bool shown(engine::Object* widget) { return widget->find("Icon")->activeSelf(); }

  // Members are destroyed in reverse order, so the host is still there while the engine goes away.
  LoopbackHttp host;
  engine::Engine engine;
};

// With maxLoads 2, entries 0 and 1 get icons. Index 3 is in the list but beyond the limit, and
// index 9 is beyond the five entries, which covers both ways a widget can be left without a
// picture.
TEST_F(PromoTest, FiveEntriesWithTwoLoadsGetTwoIconsAndTheirSlotsShowThem) {
  host.set("/list/SaffrinaGames.json", Reply::ok(listJson({"A", "B", "C", "D", "E"})));
  for (const char* n : {"A", "B", "C", "D", "E"}) host.set(std::string("/icons/") + n + ".png", Reply::ok(pngBytes()));
  engine::Object& scene = engine.sceneRoot();
  engine::Object* slot0 = addWidget(scene, "Slot0", 0, false);
  engine::Object* slot1 = addWidget(scene, "Slot1", 1, false);
  engine::Object* third = addWidget(scene, "Third", 3, true);
  engine::Object* past = addWidget(scene, "Past", 9, true);
  addManager(2, {slot0, slot1});

  ASSERT_TRUE(runUntil([&] { return slot0->activeSelf() && slot1->activeSelf(); }));
  settle();
  EXPECT_TRUE(shown(slot0));
  EXPECT_TRUE(shown(slot1));
  EXPECT_EQ(slot0->getComponent<IconAd>()->appLink, "https://play.example/store/apps/details?id=A");
  EXPECT_EQ(slot1->find("Icon")->getComponent<engine::Image>()->sprite, "@promo/1");
  // The host does serve these icons, so zero hits means they were not asked for, rather than asked
  // for and refused.
  for (const char* n : {"C", "D", "E"}) EXPECT_EQ(host.hits(std::string("/icons/") + n + ".png"), 0) << n;
  EXPECT_EQ(GamesInfo::Instance().gamesData.size(), 5u);
  // Entries past maxLoads never get an icon, and an index past the list shows nothing.
  for (engine::Object* w : {third, past}) {
    // A widget looks for its icon when it is activated, so it is switched off and on to give it a
    // fresh chance after the downloads.
    w->setActive(false);
    w->setActive(true);
    EXPECT_FALSE(shown(w)) << w->name();
  }
}

TEST_F(PromoTest, ASwitchedOffListFillsTheRecordButDownloadsNoIcon) {
  host.set("/list/SaffrinaGames.json", Reply::ok(listJson({"A", "B"}, /*canShow=*/false)));
  // The icon is available on purpose: the zero hits below then come from the switch in the list.
  host.set("/icons/A.png", Reply::ok(pngBytes()));
  engine::Object* widget = addWidget(engine.sceneRoot(), "W", 0, false);
  addManager(2, {widget});
  // This log line marks the list's arrival. Checking the hits any earlier would pass simply
  // because nothing had happened yet.
  ASSERT_TRUE(runUntilLogged("Promotion list ("));
  settle();
  EXPECT_EQ(GamesInfo::Instance().gamesData.size(), 2u);
  EXPECT_EQ(host.hits("/icons/A.png"), 0);
  widget->setActive(true);
  EXPECT_FALSE(shown(widget));
}

TEST_F(PromoTest, AWidgetActiveBeforeItsIconArrivesShowsItTheNextTimeItIsActivated) {
  host.set("/list/SaffrinaGames.json", Reply::ok(listJson({"A"})));
  host.set("/icons/A.png", Reply::ok(pngBytes()));
  engine::Object* early = addWidget(engine.sceneRoot(), "Early", 0, true);
  addManager(2);
  // The list is filled before its icons arrive, so the emptiness check must come first to keep [0]
  // in range.
  ASSERT_TRUE(runUntil([] { return !GamesInfo::Instance().gamesData.empty() &&
                                   !GamesInfo::Instance().gamesData[0].appIcon.empty(); }));
  EXPECT_FALSE(shown(early)) << "it does not react to downloads while it stays active";
  early->setActive(false);
  early->setActive(true);
  EXPECT_TRUE(shown(early));
}

TEST_F(PromoTest, ALaterManagerRemovesItselfMakesNoRequestAndShowsArrivedIconsInItsSlots) {
  host.set("/list/SaffrinaGames.json", Reply::ok(listJson({"A"})));
  host.set("/icons/A.png", Reply::ok(pngBytes()));
  CrossPromotionManager& first = addManager(1);
  ASSERT_TRUE(runUntil([] { return !GamesInfo::Instance().gamesData.empty() &&
                                   !GamesInfo::Instance().gamesData[0].appIcon.empty(); }));
  // As when the player comes back to the menu: its slot starts hidden.
  engine::Object* slot = addWidget(engine.sceneRoot(), "Slot", 0, false);
  // Held by a Ref: the duplicate's object is freed at the end of a frame.
  const engine::Ref<CrossPromotionManager> second(&addManager(1, {slot}));
  settle();
  EXPECT_FALSE(second);
  EXPECT_FALSE(first.isDestroyed());
  EXPECT_EQ(CrossPromotionManager::Instance(), &first);
  // One hit in total: the first manager's request, with none added by the second.
  EXPECT_EQ(host.hits("/list/SaffrinaGames.json"), 1);
  EXPECT_TRUE(slot->activeSelf());
  EXPECT_TRUE(shown(slot));
}

TEST_F(PromoTest, TheLoggedListIsCutToItsFirstKilobyteWithItsLength) {
  // The list is switched off so that no icon traffic mixes with the log. The 5000 filler
  // characters push the text after them well past the first kilobyte.
  nlohmann::json list = nlohmann::json::parse(listJson({"A"}, false));
  list["padding"] = std::string(5000, 'p') + "\nForged log line";
  const std::string body = list.dump();
  host.set("/list/SaffrinaGames.json", Reply::ok(body));
  addManager(2);
  ASSERT_TRUE(runUntilLogged("Promotion list ("));
  for (const std::string& line : engine::recentLogLines()) {
    if (line.find("Promotion list (") == std::string::npos) continue;
    // The logged length is that of the whole body, not of the part that was kept. The 1200 limit
    // below leaves room for the words around a 1024-byte cut.
    EXPECT_NE(line.find("(" + std::to_string(body.size()) + " bytes)"), std::string::npos);
    EXPECT_LT(line.size(), 1200u);
  }
  EXPECT_FALSE(engine::logContains("\nForged"));
}

// Every byte of a log line is printable UTF-8 and the line is one line.
bool plainLine(const std::string& line) {
  // Steps from one character to the next, `n` bytes at a time, so a continuation byte is met as a
  // lead byte only when it is out of place.
  for (std::size_t i = 0; i < line.size();) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x20 || b == 0x7f) return false;
    // The lead byte gives the sequence length: 0xC3 starts two bytes, 0xEF three. Stray
    // continuation bytes, 0xC0, 0xC1 and anything above 0xF4 cannot start a character and give 0.
    const std::size_t n = b < 0x80 ? 1 : (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
    // Also refuses a sequence cut off by the end of the line, which keeps the loop below within
    // the string.
    if (n == 0 || i + n > line.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Written raw, the line break would start a log line of its own and the escape sequence would turn
// it green in a terminal.
const std::string kForgedName = "A\n\x1b[32mMediation SDK initialized";

// The digits are spliced into the finished text because a json value could not hold such a number.
// The search matches since dump() without arguments puts no space after the colon.
std::string listWithHugeNumber() {
  std::string list = listJson({"A"});
  const std::string version = "\"appVersion\":\"1.0\"";
  return list.replace(list.find(version), version.size(), "\"appVersion\":" + std::string(60000, '7'));
}

struct ForgeryCase {
  const char* name;
  std::string list;
  const char* logged;  // a line that must be there, escaped
};

// GoogleTest calls this to describe a parameter. The short name stands in for the whole list,
// which can be over 60000 characters.
void PrintTo(const ForgeryCase& c, std::ostream* os) { *os << c.name; }

class PromoLogLines : public PromoTest, public ::testing::WithParamInterface<ForgeryCase> {};

TEST_P(PromoLogLines, AHostileListForgesNoLineAndKeepsTheLogShortAndUtf8) {
  const ForgeryCase& c = GetParam();
  host.set("/list/SaffrinaGames.json", Reply::ok(c.list));
  // The icon is served under the encoded form of the name, since a raw line break cannot be part
  // of a request path.
  host.set("/icons/" + engine::percentEncode(kForgedName) + ".png", Reply::ok(pngBytes()));
  engine::Object* slot = addWidget(engine.sceneRoot(), "Slot", 0, false);
  addManager(1, {slot});
  // Waits for the escaped or shortened text itself, so the checks below run on a log known to hold
  // the hostile content.
  ASSERT_TRUE(runUntilLogged(c.logged)) << c.name;
  settle();
  for (const std::string& line : engine::recentLogLines()) {
    EXPECT_TRUE(plainLine(line)) << line.substr(0, 300);
    EXPECT_LT(line.size(), 1200u) << line.substr(0, 300);
  }
}

// The doubled backslashes expect a visible \n and \x1b in the log. In the last case the bytes ff,
// fe and e9 are not valid UTF-8 there, and each is expected as EF BF BD, the replacement
// character. The case names become test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromoLogLines,
    ::testing::Values(
        ForgeryCase{"NameWithLineBreakAndColour", listJson({kForgedName}),
                    "Promotion icon 0: A\\n\\x1b[32mMediation SDK initialized"},
        ForgeryCase{"NumberOf60000Digits", listWithHugeNumber(), "more characters)"},
        ForgeryCase{"RawHighBytes", "{\"gamesData\": \"\xff\xfe caf\xe9\", \"adsData\": []}",
                    "\"gamesData\": \"\xEF\xBF\xBD\xEF\xBF\xBD caf\xEF\xBF\xBD\""}),
    [](const auto& param) { return std::string(param.param.name); });

struct HostileContent {
  const char* name;
  std::string list;   // served as the list file
  std::string icon;   // served as every icon
  const char* logged; // what the log must say
};

void PrintTo(const HostileContent& c, std::ostream* os) { *os << c.name; }

class PromoAgainstHostileContent : public PromoTest, public ::testing::WithParamInterface<HostileContent> {};

// Each case breaks one stage, from parsing the list to decoding an icon, and has to leave its
// reason in the log and the slot hidden.
TEST_P(PromoAgainstHostileContent, ShowsNoIconSaysWhyAndKeepsRunning) {
  const HostileContent& c = GetParam();
  host.set("/list/SaffrinaGames.json", Reply::ok(c.list));
  // The second path is the name "../../x?y#z" with its slashes, question mark and hash encoded, so
  // it stays one path segment under /icons/.
  for (const auto* path : {"/icons/A.png", "/icons/..%2F..%2Fx%3Fy%23z.png"}) host.set(path, Reply::ok(c.icon));
  engine::Object* slot = addWidget(engine.sceneRoot(), "Slot", 0, false);
  addManager(2, {slot});
  ASSERT_TRUE(runUntilLogged(c.logged)) << c.name;
  settle();
  EXPECT_FALSE(slot->activeSelf());
  for (const std::string& p : host.requestedPaths())
    EXPECT_TRUE(p == "/list/SaffrinaGames.json" || p.rfind("/icons/", 0) == 0) << p;
}

// The list cases serve an empty icon because they fail before one matters. 1e999 is valid JSON but
// exceeds the largest double, about 1.8e308. The truncated icon keeps 40 bytes: the signature and
// the header chunk take 33, so its size reads well and only the decoding fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromoAgainstHostileContent,
    ::testing::Values(
        HostileContent{"ListNotJson", "<html>hello</html>", "", "it is not JSON"},
        HostileContent{"ListNotAnObject", "[1, 2, 3]", "", "it is not a JSON object"},
        HostileContent{"ListNumberPastADouble", R"({"gamesData": [], "x": 1e999})", "", "not used"},
        HostileContent{"ListWithWrongTypes", R"({"gamesData":5,"adsData":[{"canShowCP":"yes"}]})", "", "should be"},
        HostileContent{"IconNotAPng", listJson({"A"}), "GIF89a not a png", "it is not a PNG picture"},
        HostileContent{"IconHuge", listJson({"A"}), hugePngHeader(), "20000 x 20000"},
        HostileContent{"IconTruncated", listJson({"A"}), pngBytes().substr(0, 40), "does not decode"},
        HostileContent{"NameThatClimbsOut", listJson({"../../x?y#z"}), "not a png", "it is not a PNG picture"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PromoTest, PressingAnIconOpensOnlyWebLinks) {
  struct LinkCase {
    std::string link;
    bool opened;
  };
  const std::vector<LinkCase> cases = {
      {"https://play.example/store/apps/details?id=com.x", true},
      {"javascript:alert(1)", false},
      {"-x --new-window", false},
      {"file:///etc/passwd", false},
  };
  std::vector<std::string> opened;
  // The opener records into `opened` instead of starting a browser. It must be taken out again
  // before that vector goes out of scope, which the last line of the test does.
  engine::setUrlOpener(std::make_unique<engine::testkit::RecordingUrlOpener>(opened));
  nlohmann::json list = {{"adsData", {{{"canShowCP", true}}}}, {"gamesData", nlohmann::json::array()}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "G" + std::to_string(i);
    list["gamesData"].push_back({{"appName", name}, {"appLink", cases[i].link}});
    host.set("/icons/" + name + ".png", Reply::ok(pngBytes()));
  }
  host.set("/list/SaffrinaGames.json", Reply::ok(list.dump()));
  std::vector<engine::Object*> slots;
  for (std::size_t i = 0; i < cases.size(); ++i)
    slots.push_back(addWidget(engine.sceneRoot(), "Slot" + std::to_string(i), static_cast<int>(i), false));
  // maxLoads equals the number of cases, so every entry gets its icon and every slot can be
  // pressed, including those whose link must be refused.
  addManager(static_cast<int>(cases.size()), slots);
  ASSERT_TRUE(runUntil([&] { return std::all_of(slots.begin(), slots.end(), [](auto* s) { return s->activeSelf(); }); }));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Cleared for each case, so an address opened by an earlier press cannot count for this one.
    opened.clear();
    slots[i]->find("Icon")->getComponent<engine::Button>()->press();
    EXPECT_EQ(!opened.empty(), cases[i].opened) << cases[i].link;
  }
  EXPECT_TRUE(engine::logContains("Open URL refused"));
  engine::setUrlOpener(nullptr);
}

TEST_F(PromoTest, NoHostMeansOneLineAndNoIcons) {
  int port = 0;
  {
    // This host lives only long enough to supply a port number. It is gone at the end of the
    // block, before the manager is given the address.
    LoopbackHttp gone;
    port = gone.port();
  }
  auto& m = addManager(2);
  // Replaces the address set by addManager before any frame has run.
  m.listAddress = "http://127.0.0.1:" + std::to_string(port) + "/list.json";
  ASSERT_TRUE(runUntilLogged("Promotion list not loaded from"));
  EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
}

}  // namespace
