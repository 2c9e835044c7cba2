#pragma once
// Builds character sprite sheets: every animation's frames drawn by a rig from per-frame poses,
// with the body shifted inside the frame by the animation's draw offset so the figure stands still.
#include <functional>
#include <string>
#include <vector>

#include "art/Figure.h"
#include "art/Sheet.h"

struct FrameLook {
  Pose pose;
  Rgb tint{0.35, 0.45, 1.0};
  double tintAmount = 0;
  double rotation = 0;  // whole figure, around the feet
  double dx = 0, dy = 0;
  double glow = 0;      // white wash, 0..1
  int actor = -1;       // which figure of a group rig sings; -1 all
};

struct Rig {
  int width = 0, height = 0;  // frame size before the offset margins
  double feetX = 0, feetY = 0;
  bool pixel = false;         // drawn without antialiasing for the x6 zoom
  // Each animation's frames only as large as its own offset shift needs, not the largest
  // shift of the sheet: a x6 sprite is scaled about its first frame's centre, so a wide
  // margin kept for one far-off pose would move every other pose.
  bool framePerAnimation = false;
  std::function<void(cairo_t*, double feetX, double feetY, const FrameLook&)> draw;
};

struct CharacterAnim {
  std::string prefix;
  int count = 4;
  std::function<FrameLook(int)> frame;
  double offsetX = 0, offsetY = 0;  // the game's draw offset of the animation using these frames
  int hold = 2;                      // frames each drawing is held for
};

// Draws every animation into the sheet. idleOffset is the offset of the steady reference pose;
// mirrorX flips the x shift for a character shown mirrored; pixelScale divides offsets (x6 sprites).
void buildCharacterSheet(Sheet& sheet, const Rig& rig, const std::vector<CharacterAnim>& anims, double idleOffsetX,
                         double idleOffsetY, bool mirrorX = false, double pixelScale = 1.0);

// A rig for one standing figure.
Rig figureRig(const Look& look, int width, int height, bool pixel = false);

namespace poses {
enum class Dir { Left, Down, Up, Right };
Pose idle(int i, int count);
Pose sing(Dir d, double k);
Pose miss(Dir d);
Pose hey();
Pose scared(int i);
FrameLook singFrame(Dir d, int i);
FrameLook missFrame(Dir d, int i);
FrameLook idleFrame(int i, int count);
}  // namespace poses
