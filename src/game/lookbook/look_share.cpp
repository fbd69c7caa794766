#include "game/lookbook/look_share.h"

#include "game/lookbook/mode_name.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/media/picture_writer.h"
#include "platform/services/background_writer.h"
#include "platform/services/storage.h"

namespace fs = std::filesystem;
using lookbook::Look;

namespace {

void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->text = text;
}

}  // namespace

// ------------------------------------------------------------- LookCard ----

std::string LookCard::modeTitle(const std::string& mode) { return modeDisplayName(mode); }

std::string LookCard::totalsText(const Look& look) {
  return std::to_string(look.playerTotal) + "  vs  " + std::to_string(look.opponentTotal);
}

std::string LookCard::resultText(const Look& look) {
  if (look.result == "tie") return "Tie - you win";
  return look.result == "win" ? "You win" : "Runner-up";
}

std::string LookCard::dateText(const std::string& date) {
  // Kept in UTC so a file moved between devices means the same moment; shown
  // in the device's own time.
  struct tm parts {};
  char rest = 0;
  if (date.size() != 20 ||
      std::sscanf(date.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%c", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                  &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &rest) != 6)
    return date;
  parts.tm_year -= 1900;
  parts.tm_mon -= 1;
  const time_t at = timegm(&parts);
  struct tm local {};
  char text[32];
  if (at == static_cast<time_t>(-1) || localtime_r(&at, &local) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0)
    return date;
  return text;
}

void LookCard::dress(engine::Object& model, const Look& look) {
  for (const auto& part : model.children()) {
    auto* picture = part->getComponent<engine::Image>();
    if (!picture) continue;
    const lookbook::LookLayer* worn = nullptr;
    for (const auto& layer : look.layers)
      if (layer.layer == part->name()) worn = &layer;
    if (worn) picture->sprite = worn->picture;
    part->setActive(worn != nullptr);
  }
}

void LookCard::show(const Look& look) {
  if (model) dress(*model, look);
  if (background && !look.background.empty()) background->sprite = look.background;
  setText(mode, modeTitle(look.mode));
  setText(totals, totalsText(look));
  setText(result, resultText(look));
  setText(date, dateText(look.date));
}

void LookCard::describe(engine::TypeBuilder<LookCard>& t) {
  t.setting("model", &LookCard::model)
      .setting("background", &LookCard::background)
      .setting("mode", &LookCard::mode)
      .setting("totals", &LookCard::totals)
      .setting("result", &LookCard::result)
      .setting("date", &LookCard::date);
}

// ------------------------------------------------------------ LookShare ----

fs::path LookShare::sharePath(const fs::path& folder, const Look& look, std::int64_t unixSeconds) {
  // Only a mode the game knows goes into the name, never the file's text.
  const std::string mode = isContestMode(look.mode) ? look.mode : "Look";
  std::string date = lookbook::utcDate(unixSeconds);  // "2026-12-23T01:40:00Z"
  std::erase_if(date, [](char c) { return c == '-' || c == ':' || c == 'Z'; });
  std::replace(date.begin(), date.end(), 'T', '-');
  const std::string stem = "look-" + date + "-" + mode + "-" + std::to_string(look.number < 0 ? 0 : look.number);
  fs::path candidate = folder / (stem + ".png");
  std::error_code ec;
  // A picture still on its way to the disk has its name taken too.
  auto taken = [&](const fs::path& p) {
    return engine::dataWriter().pending(p) || fs::exists(fs::symlink_status(p, ec));
  };
  for (int n = 2; taken(candidate); ++n)
    candidate = folder / (stem + "-" + std::to_string(n) + ".png");
  return candidate;
}

void LookShare::Share() {
  const auto& looks = lookbook::Lookbook::Looks();
  if (looks.empty()) {
    engine::log("LookShare: the lookbook holds no look yet; nothing was shared.");
    return;
  }
  ShareLook(looks.back());
}

std::optional<fs::path> LookShare::ShareLook(const Look& look) {
  std::optional<fs::path> written;
  std::string error;
  if (LookCard* c = card.get()) {
    c->show(look);
    const fs::path folder = engine::dataDir() / "looks";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A hidden card is shown for the drawing alone: the picture is made
    // before the frame ends, so the screen never shows it.
    engine::Object& shown = c->object();
    const bool wasActive = shown.activeSelf();
    shown.setActive(true);
    std::optional<std::string> png = engine::Locator::get<engine::PictureWriter>().renderPng(
        engine::Engine::current(), shown, kShareWidth, kShareHeight, &error);
    shown.setActive(wasActive);
    const fs::path file = sharePath(folder, look, std::chrono::duration_cast<std::chrono::seconds>(
                                                      std::chrono::system_clock::now().time_since_epoch())
                                                      .count());
    if (ec) {
      error = "cannot make the folder " + folder.string() + ": " + ec.message();
    } else if (png) {
      // The picture is made here; its write (a sync of about a megabyte)
      // goes to the data folder's writer, beside the frames in a window.
      // Headless it is written before this returns.
      engine::BackgroundWriter& writer = engine::dataWriter();
      if (!writer.background()) {
        if (engine::writeWholeText(file, *png, &error)) written = file;
      } else {
        writer.post(file, [file, png = std::move(*png)] {
          std::string failed;
          if (!engine::writeWholeText(file, png, &failed)) engine::log("The look could not be shared: " + failed);
        });
        written = file;
      }
    }
  } else {
    error = "LookShare on '" + object().path() + "' has no card to draw";
  }

  std::string message;
  if (written) {
    lastShared = written->string();
    engine::log("Look " + std::to_string(look.number) + " shared as " + lastShared);
    // The player's words for where it went: the path (with the mode's
    // scene name) is in the log.
    message = "Look saved in your Looks folder";
  } else {
    engine::log("The look could not be shared: " + error);
    message = "The picture could not be saved";
  }
  if (toast) {
    toast->text = message;
    toast->object().setActive(true);
    startRoutine(HideToast(message));
  }
  return written;
}

engine::Routine LookShare::HideToast(std::string shown) {
  co_await engine::waitRealSeconds(toastSeconds);
  // A later share shows its own message for its own time.
  if (toast && toast->text == shown) toast->object().setActive(false);
}

void LookShare::describe(engine::TypeBuilder<LookShare>& t) {
  t.setting("card", &LookShare::card)
      .setting("toast", &LookShare::toast)
      .setting("toastSeconds", &LookShare::toastSeconds)
      .field("lastShared", &LookShare::lastShared)
      .operation("Share", &LookShare::Share);
}
