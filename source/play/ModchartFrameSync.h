#pragma once
// The first step of the play screen's frame: it opens the frame's script budget, and once
// the song has started writes the script's per-frame globals, calls its update and reads
// back what moves the cameras and hides the HUD.
class PlayState;

class ModchartFrameSync {
 public:
  static void run(PlayState& play, double elapsed);
};
