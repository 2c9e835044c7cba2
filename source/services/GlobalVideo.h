#pragma once
// The one video player the whole game shares, and the letterbox of a 16:9 picture in
// the window.
#include <memory>
#include <optional>

#include "services/WebmHandler.h"

class GlobalVideo {
 public:
  static std::shared_ptr<WebmHandler> webm;
  static bool isWebm;
  static bool isAndroid;
  static double daAlpha1;  // opacity of a paused video
  static double daAlpha2;  // opacity of a playing video

  static constexpr const char* kPrimingFile = "assets/videos/DO NOT DELETE OR GAME WILL CRASH/dontDelete.webm";

  // The active handler; null before the game root registered one.
  static WebmHandler* get() { return isWebm ? webm.get() : nullptr; }
  static WebmHandler* getWebm() { return webm.get(); }
  static void setWebm(std::shared_ptr<WebmHandler> handler);
  // Forgets the handler (tests, and the end of the run).
  static void reset();

  // x, y, width or height (index 0 to 3) of the letterbox in the window; absent otherwise.
  static std::optional<double> calc(int index);
  static std::optional<double> calc(int index, int stageWidth, int stageHeight);

  // The game root's start-up step: a handler on the priming file, opened but not played.
  // A missing priming file is only traced.
  static std::shared_ptr<WebmHandler> openSharedPlayer();
};
