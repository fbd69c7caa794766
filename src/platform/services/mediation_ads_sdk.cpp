/*
 * Checks the shape of an SDK key and turns the network's error codes into names.
 */
#include "platform/services/mediation_ads_sdk.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool MediationAdsSdk::isWellFormedSdkKey(const std::string& key) {
  // An 85-character key fails on length before any character is looked at; the cast is needed
  // because isalnum is undefined for a negative char.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
         });
}

std::string mediationErrorCodeName(int code) {
  namespace e = mediation_error;
  switch (code) {
    case e::kUnspecified: return "Unspecified";
    case e::kNoFill: return "NoFill";
    case e::kNetworkTimeout: return "NetworkTimeout";
    case e::kNoNetwork: return "NoNetwork";
    case e::kAdLoadFailed: return "AdLoadFailed";
    case e::kInvalidAdUnitId: return "InvalidAdUnitId";
    case e::kFullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case e::kFullscreenAdNotReady: return "FullscreenAdNotReady";
    case e::kNotInitialized: return "NotInitialized";
    // An unlisted code such as 500 comes back as "500", so the result is never empty.
    default: return std::to_string(code);
  }
}

}  // namespace engine
