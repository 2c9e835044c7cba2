#pragma once
// The first step of the play screen's frame once its song has started: the script's
// per-frame globals, its update call and the read-backs that move cameras and hide the HUD.
class PlayState;

class ModchartFrameSync {
 public:
  static void run(PlayState& play, double elapsed);
};
