#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/lookbook/lookbook.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/data/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// One look drawn large, the picture Share writes: the look's background, a
// copy of the model prefab dressed layer by layer, the mode, both totals, the
// result and the date. It covers the canvas, so the picture shows it whole.
class LookCard : public engine::Component {
 public:
  engine::Ref<engine::Object> model;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> mode, totals, result, date;

  // Puts the look on the card (texts, background, model).
  void show(const lookbook::Look& look);

  // Puts the look's pictures on a copy of the model: each layer named in the
  // look shows its picture, every other layer is hidden.
  static void dress(engine::Object& model, const lookbook::Look& look);
  // "Bridal Fashion", "Dress Up Dash", ... for the four modes.
  static std::string modeTitle(const std::string& mode);
  static std::string totalsText(const lookbook::Look& look);
  static std::string resultText(const lookbook::Look& look);
  // "2026-12-23T01:40:00Z" in the device's time, as "2026-12-23 01:40";
  // anything else as it is.
  static std::string dateText(const std::string& date);

  static void describe(engine::TypeBuilder<LookCard>& t);
};

// Share: writes a look's card as a PNG under the data folder's "looks/" and
// says where, in `toast` and in the log. The card may be hidden (its parent
// must be shown): it is shown for the drawing only. On the result panels Share takes the newest look,
// the one the judging just kept.
class LookShare : public engine::Component {
 public:
  engine::Ref<LookCard> card;
  engine::Ref<engine::Text> toast;  // optional
  float toastSeconds = 4;
  std::string lastShared;           // the path of the last picture written

  // The newest look of the lookbook.
  void Share();
  // The path written, or nullopt (logged, and said in the toast). In a window
  // the picture is handed to the data folder's writer, which logs a failure.
  std::optional<std::filesystem::path> ShareLook(const lookbook::Look& look);

  // The picture's path for a look shared at `unixSeconds`: built from the
  // date, the mode (one of the four, else "Look") and the look's number only,
  // never from other text of the file; "-2", "-3", ... while a file is there
  // (or on its way there: the data folder's writer still holds it).
  static std::filesystem::path sharePath(const std::filesystem::path& folder, const lookbook::Look& look,
                                         std::int64_t unixSeconds);

  static constexpr int kShareWidth = 720;
  static constexpr int kShareHeight = 1280;

  static void describe(engine::TypeBuilder<LookShare>& t);

 private:
  engine::Routine HideToast(std::string shown);
};
