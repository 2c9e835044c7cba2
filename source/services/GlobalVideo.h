#pragma once
// The one video player the whole game shares.
class GlobalVideo {
 public:
  // Opens the priming file without playing it. The player comes with the video work;
  // until then the game runs without video.
  static void openSharedPlayer();
};
