#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/data/type_builder.h"
#include "platform/services/http.h"

// Downloads the list of our other apps once per run, then the icons of its
// first `maxLoads` entries, into GamesInfo. The first manager registers
// itself and survives scene loads; a later copy removes itself.
class CrossPromotionManager : public engine::Component, public engine::Service<CrossPromotionManager> {
 public:
  int maxLoads = 2;
  // Icon slots: slot i is activated when the icon of entry i has arrived.
  std::vector<engine::Ref<engine::Object>> cpIcons;
  // Where the list and the icons live; configuration with our host as default.
  std::string listAddress = "https://static.runwayduel-games.com/Brontaljson/SaffrinaGames.json";
  std::string iconBaseAddress = "https://static.runwayduel-games.com/Brontalicons/";

  // Fired with the list index when that entry's icon has been downloaded; a
  // listener ends with the component that subscribed it.
  using actionCpLoaded = engine::Event<int>;
  static actionCpLoaded& onCpLoadedEvent();

  void EnableCP(int index);

  // The icon address of an entry: base + the percent-encoded name + ".png".
  std::string IconAddress(const std::string& appName) const;

  static void describe(engine::TypeBuilder<CrossPromotionManager>& t);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // Each sends its request and returns; the HTTP thread reports back on the
  // main loop, to this manager only while it exists.
  void GetText();
  void OnListLoaded(const engine::HttpRequest& request);
  void GetTexture(int listIndex, const std::string& address);
  void OnIconLoaded(int listIndex, const engine::HttpRequest& request);
};
