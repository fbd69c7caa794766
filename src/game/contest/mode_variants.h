/*
 * Builds, at compile time, the tables that turn the shared controller into a particular mode. A
 * variant picks four types (category enumeration, wardrobe record, opponent record, lock record);
 * Rows combines the last three into rows of member pointers and names, and the variant's rows
 * array puts those rows in enumeration order. At run time a category value indexes that array, and
 * the row's member pointers are applied to the controller's own records or to the save. The tables
 * hold no state, so many steps can read them. Enumerators, EnumNames entries and rows must keep
 * one common order, because a position is the only link between them.
 */
#pragma once

// What the four contest modes differ in, as data: each mode's category
// enumeration, its wardrobe and opponent records, its lock-list sub-record of
// SaveData, and one table with a row per category that every operation of the
// mode reads. The rows of a category are written once (below) and shared by
// the modes that have it; a mode's table only says which rows, in which order.

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/progress/save_data.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/data/record.h"
#include "platform/data/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// --- category enumerations: a value is also the category button's position ---

enum class PartySelectedItem : std::int32_t {
  // The value indexes the mode's rows and also the controller's per-category arrays such as lists,
  // values and scoreTables. Mehndi is 8, so its row is rows[8] and its chosen score is values[8].
  // Inserting an enumerator in the middle therefore moves every later category, and the names and
  // rows have to move with it.
  Dress, Hair, EyeBrow, EyeShades, Lipstick, EarRings, NeckLace, Bangels, Mehndi, Bag, Shoes, BackGround
};
// Holds the same values in the same order as PartySelectedItem, which lets it share that
// enumeration's names and the withMehndi() rows. As a scoped enumeration of its own it does not
// convert to the other one, so a category of one mode cannot be passed by accident where the other
// mode's is expected.
enum class DressUpDashSelectedItem : std::int32_t {
  Dress, Hair, EyeBrow, EyeShades, Lipstick, EarRings, NeckLace, Bangels, Mehndi, Bag, Shoes, BackGround
};
enum class FashionDivaSelectedItem : std::int32_t {
  // With no Mehndi, the last three move down by one: Bag is 8, Shoes 9 and BackGround 10, against
  // 9, 10 and 11 in the other three modes. A plain category number thus has a meaning only
  // together with its mode.
  Dress, Hair, EyeBrow, EyeShades, Lipstick, EarRings, NeckLace, Bangels, Bag, Shoes, BackGround
};
enum class FashionSagaSelectedItem : std::int32_t {
  // Blush takes position 4, so Lipstick to Bangels sit one higher than in PartySelectedItem
  // (Lipstick 5, Bangels 8). From Bag on, the numbers agree again, since that enumeration has
  // Mehndi at 8.
  Dress, Hair, EyeBrow, EyeShades, Blush, Lipstick, EarRings, NeckLace, Bangels, Bag, Shoes, BackGround
};

template <>
struct engine::EnumNames<PartySelectedItem> {
  // Entry i is the name of the enumerator with value i, so names[8] is "Mehndi". The array has to
  // keep the enumeration's length and order.
  static constexpr const char* names[] = {"Dress", "Hair", "EyeBrow", "EyeShades", "Lipstick", "EarRings",
                                          "NeckLace", "Bangels", "Mehndi", "Bag", "Shoes", "BackGround"};
};
// Inherits the names array, which is right only while both enumerations list the same categories
// in the same order. If one of them changes, this needs an array of its own.
template <>
struct engine::EnumNames<DressUpDashSelectedItem> : engine::EnumNames<PartySelectedItem> {};
template <>
struct engine::EnumNames<FashionDivaSelectedItem> {
  static constexpr const char* names[] = {"Dress", "Hair", "EyeBrow", "EyeShades", "Lipstick", "EarRings",
                                          "NeckLace", "Bangels", "Bag", "Shoes", "BackGround"};
};
template <>
struct engine::EnumNames<FashionSagaSelectedItem> {
  static constexpr const char* names[] = {"Dress", "Hair", "EyeBrow", "EyeShades", "Blush", "Lipstick",
                                          "EarRings", "NeckLace", "Bangels", "Bag", "Shoes", "BackGround"};
};

// What the next completed rewarded video pays for (each controller names it RewardType).
enum class RewardType : std::int32_t { none = 0, Coins = 1, SelectionItem = 2 };
template <>
struct engine::EnumNames<RewardType> {
  // The position must equal the explicit values above: 0 for none, 1 for Coins, 2 for
  // SelectionItem.
  static constexpr const char* names[] = {"none", "Coins", "SelectionItem"};
};

// --- the wardrobe records (scene references; fields in file order) ---

struct PartyUiElements {
  engine::Ref<engine::Object> aLLScrollers, categoryScroller;
  engine::Ref<engine::Object> dressScroller, hairScrolleer, EyeBrowScroller, EyeShadesScroller, lipstickScroller,
      earRingScroller, necklaceScroller, BangelsScroller, MehndiScroller, BagScroller, shoeScroller, BgScroller;
  engine::Ref<engine::Image> dressImage, hairImage, EyeBrowImage, EyeShadesImage, lipstickImage, earRingsImage,
      neckLaceImage, BangelsImage, MehndiImage, BagImage, shoesImage, BgImage;
  engine::Ref<engine::Image> videoSlotItem, coinslotItem;
};
// Adds no fields, but is a distinct type, so it can have its own RecordFields specialization and
// its own Rows instance. A member pointer taken through it, such as
// &DressUpDashUiElements::dressScroller, really points into PartyUiElements and converts to the
// derived type where a row needs it.
struct DressUpDashUiElements : PartyUiElements {};

struct FashionDivaUiElements {
  engine::Ref<engine::Object> aLLScrollers, categoryScroller;
  engine::Ref<engine::Object> dressScroller, hairScrolleer, EyeBrowScroller, EyeShadesScroller, lipstickScroller,
      earRingScroller, necklaceScroller, BangelsScroller, BagScroller, shoeScroller, BgScroller;
  engine::Ref<engine::Image> dressImage, hairImage, EyeBrowImage, EyeShadesImage, lipstickImage, earRingsImage,
      neckLaceImage, BangelsImage, BagImage, shoesImage, BgImage;
  engine::Ref<engine::Image> videoSlotItem, coinslotItem;
};

// The Blush members stand where the field list puts them, after EyeShades and before lipstick. A
// member added here appears among the record's listed fields only once uiElementFields names it
// too.
struct FashionSagaUiElements {
  engine::Ref<engine::Object> aLLScrollers, categoryScroller;
  engine::Ref<engine::Object> dressScroller, hairScrolleer, EyeBrowScroller, EyeShadesScroller, BlushScroller,
      lipstickScroller, earRingScroller, necklaceScroller, BangelsScroller, BagScroller, shoeScroller, BgScroller;
  engine::Ref<engine::Image> dressImage, hairImage, EyeBrowImage, EyeShadesImage, BlushImage, lipstickImage,
      earRingsImage, neckLaceImage, BangelsImage, BagImage, shoesImage, BgImage;
  engine::Ref<engine::Image> videoSlotItem, coinslotItem;
};

struct PartyOpponent {
  engine::Ref<engine::Image> oppodressImage, oppohairImage, oppoEyeBrowImage, oppoeyeShadesImage,
      oppolipstickImage, oppoearRingImage, opponeckLaceImage, oppobangelImage, oppoMehndiImage, oppoBagImage,
      opposhoesImage;
  engine::Ref<engine::Text> playerTotal, oppoTotal, videoScore, CoinScore, requirdCoins;
};
struct DressUpDashOpponent : PartyOpponent {};

struct FashionDivaOpponent {
  engine::Ref<engine::Image> oppodressImage, oppohairImage, oppoEyeBrowImage, oppoeyeShadesImage,
      oppolipstickImage, oppoearRingImage, opponeckLaceImage, oppobangelImage, oppoBagImage, opposhoesImage;
  engine::Ref<engine::Text> playerTotal, oppoTotal, videoScore, CoinScore, requirdCoins;
};

struct FashionSagaOpponent {
  engine::Ref<engine::Image> oppodressImage, oppohairImage, oppoEyeBrowImage, oppoeyeShadesImage, oppoBlushImage,
      oppolipstickImage, oppoearRingImage, opponeckLaceImage, oppobangelImage, oppoBagImage, opposhoesImage;
  engine::Ref<engine::Text> playerTotal, oppoTotal, videoScore, CoinScore, requirdCoins;
};

namespace contest {

// One field list for the four wardrobe records and one for the four opponent
// records: the Mehndi and Blush fields are listed where a record has them.
template <class R>
constexpr auto uiElementFields() {
  using engine::field;
  // The probe asks whether R has a member of exactly this name. R is a template parameter, so the
  // branch not taken is discarded, and the return type is either a one-field tuple or an empty
  // one. Renaming the member in the record would not fail here: the probe would turn false and the
  // field would drop out of the list without an error.
  constexpr auto blushStrip = [] {
    if constexpr (requires { &R::BlushScroller; }) return std::make_tuple(field("BlushScroller", &R::BlushScroller));
    else return std::tuple<>();
  };
  // Inherited members satisfy the probe as well, so DressUpDashUiElements gets its Mehndi fields
  // through PartyUiElements.
  constexpr auto mehndiStrip = [] {
    if constexpr (requires { &R::MehndiScroller; })
      return std::make_tuple(field("MehndiScroller", &R::MehndiScroller));
    else return std::tuple<>();
  };
  constexpr auto blushImage = [] {
    if constexpr (requires { &R::BlushImage; }) return std::make_tuple(field("BlushImage", &R::BlushImage));
    else return std::tuple<>();
  };
  constexpr auto mehndiImage = [] {
    if constexpr (requires { &R::MehndiImage; }) return std::make_tuple(field("MehndiImage", &R::MehndiImage));
    else return std::tuple<>();
  };
  // Empty tuples add nothing to the result, so each optional field falls into its place without
  // shifting the order of the others. PartyUiElements and FashionSagaUiElements each yield 28
  // fields (2 scrollers, 12 strips, 12 images, 2 slots); FashionDivaUiElements, with neither
  // option, yields 26.
  return std::tuple_cat(
      std::make_tuple(field("aLLScrollers", &R::aLLScrollers), field("categoryScroller", &R::categoryScroller),
                      field("dressScroller", &R::dressScroller), field("hairScrolleer", &R::hairScrolleer),
                      field("EyeBrowScroller", &R::EyeBrowScroller),
                      field("EyeShadesScroller", &R::EyeShadesScroller)),
      blushStrip(),
      std::make_tuple(field("lipstickScroller", &R::lipstickScroller), field("earRingScroller", &R::earRingScroller),
                      field("necklaceScroller", &R::necklaceScroller),
                      field("BangelsScroller", &R::BangelsScroller)),
      mehndiStrip(),
      std::make_tuple(field("BagScroller", &R::BagScroller), field("shoeScroller", &R::shoeScroller),
                      field("BgScroller", &R::BgScroller), field("dressImage", &R::dressImage),
                      field("hairImage", &R::hairImage), field("EyeBrowImage", &R::EyeBrowImage),
                      field("EyeShadesImage", &R::EyeShadesImage)),
      blushImage(),
      std::make_tuple(field("lipstickImage", &R::lipstickImage), field("earRingsImage", &R::earRingsImage),
                      field("neckLaceImage", &R::neckLaceImage), field("BangelsImage", &R::BangelsImage)),
      mehndiImage(),
      std::make_tuple(field("BagImage", &R::BagImage), field("shoesImage", &R::shoesImage),
                      field("BgImage", &R::BgImage), field("videoSlotItem", &R::videoSlotItem),
                      field("coinslotItem", &R::coinslotItem)));
}

// Uses the same probing as uiElementFields, with one optional image each for Blush and Mehndi. No
// background field is listed because the opponent records have none, which agrees with the null
// oppLayer in the BackGround row.
template <class R>
constexpr auto opponentFields() {
  using engine::field;
  constexpr auto blush = [] {
    if constexpr (requires { &R::oppoBlushImage; }) return std::make_tuple(field("oppoBlushImage", &R::oppoBlushImage));
    else return std::tuple<>();
  };
  constexpr auto mehndi = [] {
    if constexpr (requires { &R::oppoMehndiImage; })
      return std::make_tuple(field("oppoMehndiImage", &R::oppoMehndiImage));
    else return std::tuple<>();
  };
  // Gives 16 fields for a record with Mehndi or Blush (11 images and 5 texts) and 15 for
  // FashionDivaOpponent.
  return std::tuple_cat(
      std::make_tuple(field("oppodressImage", &R::oppodressImage), field("oppohairImage", &R::oppohairImage),
                      field("oppoEyeBrowImage", &R::oppoEyeBrowImage),
                      field("oppoeyeShadesImage", &R::oppoeyeShadesImage)),
      blush(),
      std::make_tuple(field("oppolipstickImage", &R::oppolipstickImage),
                      field("oppoearRingImage", &R::oppoearRingImage),
                      field("opponeckLaceImage", &R::opponeckLaceImage),
                      field("oppobangelImage", &R::oppobangelImage)),
      mehndi(),
      std::make_tuple(field("oppoBagImage", &R::oppoBagImage), field("opposhoesImage", &R::opposhoesImage),
                      field("playerTotal", &R::playerTotal), field("oppoTotal", &R::oppoTotal),
                      field("videoScore", &R::videoScore), field("CoinScore", &R::CoinScore),
                      field("requirdCoins", &R::requirdCoins)));
}

// --- score tables: item i of a category scores entry i ---

// A category's scores come from the mode's wardrobe file (wardrobe_file.h);
// a strip holds at most as many items as a table has entries.
using ScoreTable = std::array<int, 15>;

// --- the per-category row ---

// Where the model slides when the category is shown.
enum class Slide { FullFigure, CloseUp };
// How the judging takes the category: the three lead categories one by one
// (dress, shoes, hair), the background with the dress (player only), then the
// face group and the accessories group, four at a time.
enum class JudgeGroup { Lead, WithDress, Face, Accessories };
// The four categories that make a look ready.
enum class Ready { None, Dress, Hair, NeckLace, Bangle };

// One category's data, with members of the records given as pointers to members. They name a place
// within a record type, not an object, so the row can be a compile-time constant; a user applies
// one to a live record, as in uIElements.*(row.strip). The initializers are positional: a new
// field has to be added at the same place in each row.
template <class UI, class Opp, class Props>
struct CategoryRow {
  const char* name;                          // as in the enumeration
  engine::Ref<engine::Object> UI::*strip;    // item strip in uIElements
  const char* listName;                      // runtime list, e.g. "dressList"
  std::vector<bool> Props::*lockList;        // in the mode's sub-record of SaveData
  const char* spritesName;                   // picture-array setting
  engine::Ref<engine::Image> UI::*layer;     // player's model layer
  const char* scoreName;                     // e.g. "DressScore"
  const char* valueName;                     // player's chosen score, e.g. "dressValue"
  // Has to be tested before use, since applying a null member pointer is undefined behaviour. Only
  // the BackGround row leaves it null, and there opponentOrder is 0 as well.
  engine::Ref<engine::Image> Opp::*oppLayer; // null: never styled for the opponent
  const char* oppValueName;                  // null with oppLayer
  Slide slide;
  JudgeGroup judging;
  // Has to agree with judging: nonzero exactly where the group is Lead. The steps run Dress 1,
  // Shoes 2, Hair 3, which is not the enumeration order, so they cannot be taken from the row's
  // position.
  int leadStep;       // 1, 2, 3 for the lead categories, else 0
  Ready ready;
  // A rank, not an index, and independent of the enumeration: Bag comes second although its
  // category value is 8 or 9. FashionDivaMode has no row with 11, so its ranks are 1 to 10 and
  // then 12, and a walk by rank has to allow for the gap.
  int setupOrder;     // position in SetInitialValues, from 1
  // Ranks 1 to 11 are in use where a mode has Mehndi or Blush. FashionDivaMode has no 5, so here
  // too a missing number does not mean the end.
  int opponentOrder;  // position in DressUpOpponent, from 1; 0 = never
};

// The rows for one set of record types. Each distinct set gets its own instance, because
// &UI::dressScroller has a different type for each wardrobe record. The member names must
// therefore be spelled alike in all the records; a mode that lacks a category simply leaves its
// row out of the table.
template <class UI, class Opp, class P>
struct Rows {
  using Row = CategoryRow<UI, Opp, P>;
  static constexpr Row Dress{"Dress", &UI::dressScroller, "dressList", &P::dressLocked, "dressSprites",
                             &UI::dressImage, "DressScore", "dressValue", &Opp::oppodressImage,
                             "oppodressValue", Slide::FullFigure, JudgeGroup::Lead, 1, Ready::Dress, 1, 1};
  // Second in the enumeration and for the opponent, but third both in setup and among the lead
  // steps; the four orders are separate and can be changed one at a time.
  static constexpr Row Hair{"Hair", &UI::hairScrolleer, "hairList", &P::hairLocked, "hairSprites", &UI::hairImage,
                            "HairScore", "hairValue", &Opp::oppohairImage, "oppohairValue",
                            Slide::CloseUp, JudgeGroup::Lead, 3, Ready::Hair, 3, 2};
  static constexpr Row EyeBrow{"EyeBrow", &UI::EyeBrowScroller, "EyeBrowList", &P::eyeBrowLocked, "EyeBrowSprites",
                               &UI::EyeBrowImage, "EyeBrowScore", "EyeBrowValue",
                               &Opp::oppoEyeBrowImage, "oppoEyeBrowValue", Slide::CloseUp, JudgeGroup::Face, 0,
                               Ready::None, 10, 9};
  static constexpr Row EyeShades{"EyeShades", &UI::EyeShadesScroller, "EyeShadesList", &P::eyeLocked,
                                 "EyeShadesSprites", &UI::EyeShadesImage, "EyeShadesScore",
                                 "eyeshadesValue", &Opp::oppoeyeShadesImage, "oppoeyeshadesValue", Slide::CloseUp,
                                 JudgeGroup::Face, 0, Ready::None, 7, 6};
  // The strings and the members do not follow one spelling: the pictures are "lipsTickSprites"
  // while the list is "lipstickList". The controller's fields are described under these strings,
  // so correcting one changes the name of a field.
  static constexpr Row Lipstick{"Lipstick", &UI::lipstickScroller, "lipstickList", &P::lipsTickLocked,
                                "lipsTickSprites", &UI::lipstickImage, "LipstickScore",
                                "lipstickValue", &Opp::oppolipstickImage, "oppolipstickValue", Slide::CloseUp,
                                JudgeGroup::Face, 0, Ready::None, 8, 7};
  static constexpr Row EarRings{"EarRings", &UI::earRingScroller, "earRingsList", &P::earRingLocked,
                                "earRingsSprites", &UI::earRingsImage, "EarRingsScore",
                                "earringValue", &Opp::oppoearRingImage, "oppoearringValue", Slide::CloseUp,
                                JudgeGroup::Accessories, 0, Ready::None, 6, 4};
  static constexpr Row NeckLace{"NeckLace", &UI::necklaceScroller, "neckLaceList", &P::necklaceLocked,
                                "necklaceSprites", &UI::neckLaceImage, "NeckLaceScore",
                                "necklaceValue", &Opp::opponeckLaceImage, "opponecklaceValue", Slide::CloseUp,
                                JudgeGroup::Accessories, 0, Ready::NeckLace, 9, 8};
  // The judging group does not decide the slide. Bangels is judged with EarRings and NeckLace,
  // which are shown in close-up, yet it shows the full figure, as Bag does.
  static constexpr Row Bangels{"Bangels", &UI::BangelsScroller, "BangelsList", &P::bangelsLocked, "BangelsSprites",
                               &UI::BangelsImage, "BangelsScore", "bangleValue",
                               &Opp::oppobangelImage, "oppobangleValue", Slide::FullFigure,
                               JudgeGroup::Accessories, 0, Ready::Bangle, 4, 3};
  static constexpr Row Bag{"Bag", &UI::BagScroller, "BagList", &P::bagLocked, "BagSprites", &UI::BagImage,
                           "BagScore", "BagValue", &Opp::oppoBagImage, "oppoBagValue",
                           Slide::FullFigure, JudgeGroup::Accessories, 0, Ready::None, 2, 11};
  static constexpr Row Shoes{"Shoes", &UI::shoeScroller, "ShoesList", &P::shoesLocked, "ShoesSprites",
                             &UI::shoesImage, "ShoesScore", "shoeValue", &Opp::opposhoesImage,
                             "opposhoeValue", Slide::FullFigure, JudgeGroup::Lead, 2, Ready::None, 5, 10};
  // Comes last in setup, with rank 12 even in the mode that has only eleven categories. The two
  // nulls and the final 0 belong together: the opponent has no layer, no value name and no turn in
  // dressing.
  static constexpr Row BackGround{"BackGround", &UI::BgScroller, "backgroundList", &P::BGLocked,
                                  "backgroundSprites", &UI::BgImage, "BGScore", "bgValue", nullptr,
                                  nullptr, Slide::FullFigure, JudgeGroup::WithDress, 0, Ready::None, 12, 0};
  // Only for the records that have them.
  static constexpr Row mehndi() {
    // Written as a function because the body of a class template's member is compiled only when it
    // is used. Rows can then be instantiated for a record without MehndiScroller, provided nothing
    // calls this. It belongs to the Face group although it shows the full figure, which brings
    // that group to four with EyeBrow, EyeShades and Lipstick.
    return {"Mehndi", &UI::MehndiScroller, "MehndiList", &P::mehndiLock, "MehndiSprites", &UI::MehndiImage,
            "MehndiScore", "MehndiValue", &Opp::oppoMehndiImage, "oppoMehndiValue",
            Slide::FullFigure, JudgeGroup::Face, 0, Ready::None, 11, 5};
  }
  // The twelve categories of BridalFashiomMode and DressUpDashMode, in enumeration order.
  static constexpr std::array<Row, 12> withMehndi() {
    // Lists the rows by enumeration value: mehndi() stands ninth, matching Mehndi = 8. The fixed
    // size of 12 would not catch two rows swapped by mistake, which would give each category the
    // other's strip, locks and scores.
    return {Dress, Hair, EyeBrow, EyeShades, Lipstick, EarRings, NeckLace, Bangels, mehndi(), Bag, Shoes, BackGround};
  }
  static constexpr Row blush() {
    // Shares setup rank 11 and opponent rank 5 with mehndi(). That causes no clash while no mode
    // has both; a mode with both would need new ranks. It fills the fourth place in the Face
    // group, which in FashionDivaMode has just three rows.
    return {"Blush", &UI::BlushScroller, "BlushList", &P::blushLock, "BlushSprites", &UI::BlushImage,
            "BlushScore", "BlushValue", &Opp::oppoBlushImage, "oppoBlushValue", Slide::CloseUp,
            JudgeGroup::Face, 0, Ready::None, 11, 5};
  }
};

}  // namespace contest

// --- the four variants ---

namespace contest {
// The types of a variant and where its lock lists live in SaveData.
template <class Cat, class UI, class Opp, class P, std::shared_ptr<P> SaveData::*Sub>
struct Variant {
  using Category = Cat;
  using UiElements = UI;
  using Opponent = Opp;
  using Props = P;
  using R = Rows<UI, Opp, P>;
  // Follows the Sub member pointer to the mode's shared pointer and dereferences it without a
  // test, so the save must already hold that sub-record. The result is a reference into the save,
  // and changes made through it, such as clearing a lock, change the save's data in memory.
  static Props& props(SaveData& save) { return *(save.*Sub); }
};
}  // namespace contest

struct BridalFashiomVariant : contest::Variant<PartySelectedItem, PartyUiElements, PartyOpponent, CasulProps,
                                               &SaveData::casualProps> {
  static constexpr std::string_view controllerName = "BridalFashiomMode";
  // The element type and the length of 12 are deduced from withMehndi(). The controller takes
  // kCategories from this length, so the table also sets the size of its per-category arrays.
  static constexpr std::array rows = R::withMehndi();
};

struct DressUpDashVariant : contest::Variant<DressUpDashSelectedItem, DressUpDashUiElements, DressUpDashOpponent,
                                             DressUpProps, &SaveData::dressUpProps> {
  static constexpr std::string_view controllerName = "DressUpDashMode";
  // Looks the same as the table above but has another element type, since R here is built on the
  // DressUpDash records and DressUpProps. The member pointers therefore reach this mode's own lock
  // lists.
  static constexpr std::array rows = R::withMehndi();
};

struct FashionDivaVariant : contest::Variant<FashionDivaSelectedItem, FashionDivaUiElements, FashionDivaOpponent,
                                             FashionDivaProps, &SaveData::fashionDivaProps> {
  static constexpr std::string_view controllerName = "FashionDivaMode";
  // The length is deduced from the list, here 11, and a forgotten row would still compile: the
  // table would be shorter and the later categories would read the wrong rows. Compare the list
  // with FashionDivaSelectedItem after any change.
  static constexpr std::array rows{R::Dress,    R::Hair,     R::EyeBrow, R::EyeShades, R::Lipstick, R::EarRings,
                                   R::NeckLace, R::Bangels, R::Bag,     R::Shoes,     R::BackGround};
};

struct FashionSagaVariant : contest::Variant<FashionSagaSelectedItem, FashionSagaUiElements, FashionSagaOpponent,
                                             FashionSagaProps, &SaveData::fashionSagaProps> {
  static constexpr std::string_view controllerName = "FashionSagaMode";
  // blush() stands fifth, matching Blush = 4. Naming it here is what makes the compiler check that
  // the Saga records and FashionSagaProps have the Blush members.
  static constexpr std::array rows{R::Dress,    R::Hair,     R::EyeBrow,  R::EyeShades,
                                   R::blush(),  R::Lipstick, R::EarRings, R::NeckLace,
                                   R::Bangels,  R::Bag,      R::Shoes,    R::BackGround};
};

// The records as scene settings (nested objects of references) and as dump output.
#define CONTEST_REFERENCE_RECORD(R, fieldList)             \
  template <>                                               \
  struct engine::RecordFields<R> {                          \
    static constexpr auto fields = contest::fieldList<R>(); \
  }

// The macro has to be used at global scope, because a specialization of an engine template may not
// be declared inside the unrelated namespace contest.
CONTEST_REFERENCE_RECORD(PartyUiElements, uiElementFields);
// Needed although the type adds nothing to PartyUiElements: a specialization for a base class is
// not picked up for a class derived from it.
CONTEST_REFERENCE_RECORD(DressUpDashUiElements, uiElementFields);
CONTEST_REFERENCE_RECORD(FashionDivaUiElements, uiElementFields);
CONTEST_REFERENCE_RECORD(FashionSagaUiElements, uiElementFields);
CONTEST_REFERENCE_RECORD(PartyOpponent, opponentFields);
CONTEST_REFERENCE_RECORD(DressUpDashOpponent, opponentFields);
CONTEST_REFERENCE_RECORD(FashionDivaOpponent, opponentFields);
CONTEST_REFERENCE_RECORD(FashionSagaOpponent, opponentFields);

#undef CONTEST_REFERENCE_RECORD
