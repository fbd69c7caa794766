#pragma once

// Where this game's outside links lead unless a scene says otherwise. The
// store pages take our developer name and package identifier as their id.
namespace store_links {
inline constexpr const char* kMoreGames =
    "https://play.google.com/store/apps/developer?id=Velvet+Thimble+Games";
inline constexpr const char* kRateUs =
    "https://play.google.com/store/apps/details?id=com.velvetthimble.runwayduel";
inline constexpr const char* kPrivacyPolicy = "https://velvetthimble.games/runway-duel/privacy";
}  // namespace store_links
