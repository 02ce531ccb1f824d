#pragma once

#include <string>

#include "core/Value.h"

namespace vomp::app {

// Build values and the few layout values that the start-up and the table area compute once.
class Constants {
 public:
  static constexpr int roruzozmobileclientversion = 1;
  static constexpr const char* clientid = "roruzozmobileclient";
  static constexpr int GAMETABLE_WIDTH = 320;
  static constexpr int GAMETABLE_HEIGHT = 240;
  // The settings key of the web host's address (scheme, host and port).
  static constexpr const char* WEB_HOST_SETTING = "web_host";

  static inline double GAMEAREA_SCALE_WIDTH = 0;
  static inline std::string CURRENT_GAME = "vomp";
  // The "servers" and "config" parts of the last server list answer.
  static inline core::Value SERVERS_DATA = core::Value::map();
  static inline core::Value CONFIG = core::Value::map();
  static inline double scale = 1;
  static inline double paddingLeft = 0;
  static inline double ExitButtonLeftPos = 5;
  static inline int CardsPanelRightPos = 0;
  static inline int DialogLeftPos = 0;
  static inline int gamerStatusPosLeft = 0;
  static inline int gamerStatusPosTop = 0;
  static inline double infoLabelsPosTop = 0;
  static inline double kolodaPosTop = 0;

  struct Layout {
    double scale = 1;
    double paddingLeft = 0;
  };
  // Fits the 800 x 480 landscape design box into a stage of short side `w` and long side `h`;
  // tall screens (w / h below 0.56) get a side margin of a quarter of the length left over.
  static Layout computeLayout(double w, double h);

  // Back to the values of a fresh start (for tests that run several start-ups in one process).
  static void resetForTests();
};

}  // namespace vomp::app
