// Play-screen character sheets of the full-size cast.
#include <cmath>

#include "ContentTree.h"
#include "art/ArtJobs.h"
#include "art/CastRigs.h"

using poses::Dir;

namespace {

// Frames 0 to 4 are a startled hop peaking about 18 px up near frame 2; from frame 5 the body
// sinks and tips over while k runs to 1. The clamp makes frames 14 and 15 of the 16-frame row
// identical, so the fall ends on a settled pose.
FrameLook deathFall(int i) {
  const double t = std::min(1.0, i / 14.0);
  FrameLook f;
  Pose& p = f.pose;
  if (t < 0.3) {
    p = poses::scared(i);
    p.mouth = 1.0;
    p.crouch = 0;
    f.dy = -18 * std::sin(t / 0.3 * M_PI);
  } else {
    const double k = (t - 0.3) / 0.7;
    p = poses::idle(0, 1);
    p.crouch = k;
    p.bob = k;
    p.lean = 0.5 * k;
    p.headTilt = 0.5 * k;
    p.squint = k;
    p.frown = true;
    p.armL = 0.2;
    p.armR = 0.3;
    p.elbowR = 0.4;
    p.legSpread = 0.22 + 0.3 * k;
  }
  f.tintAmount = 0.55 * t;
  f.tint = {0.25, 0.3, 0.8};
  return f;
}

FrameLook deathLoop(int i) {
  // Frame 14 is where t reaches 1, so the loop starts from exactly the pose the fall ended on.
  FrameLook f = deathFall(14);
  // One full sine turn over 8 frames makes the row loop without a jump. With hold 2 the drawn bobs
  // are 1, 0.85, 1 and 1.15.
  f.pose.bob = 1.0 - 0.15 * std::sin(i / 8.0 * 2 * M_PI);
  f.tintAmount = 0.55;
  return f;
}

// Rises out of the settled death pose: over ten frames the crouch drops from 1 to 0.1 and the blue
// tint from 0.55 to 0.055. Lean and head tilt are left as the fall set them.
FrameLook deathConfirm(int i) {
  FrameLook f = deathFall(14);
  f.pose.crouch = 1.0 - i / 10.0;
  f.pose.squint = 0;
  f.pose.frown = false;
  f.pose.mouth = 0.6;
  f.tintAmount = 0.55 * (1 - i / 10.0);
  // Reaches the cap at frame 8, where 8 / 9 = 0.89 is cut to 0.85, so the figure still shows
  // faintly through the white.
  f.glow = std::min(0.85, i / 9.0);
  return f;
}

FrameLook heyFrame(int i) {
  FrameLook f;
  f.pose = poses::hey();
  f.pose.bob = i < 2 ? 0.6 : 0;
  return f;
}

FrameLook scaredFrame(int i) {
  FrameLook f;
  f.pose = poses::scared(i);
  // Shakes 3 px to either side by parity, which is why the rows using this frame have hold 1; a
  // hold of 2 would leave it at -3.
  f.dx = (i % 2) ? 3 : -3;
  return f;
}

// Builds one boyfriend sheet. The idle, sing and miss rows are fixed, while hey and death add rows
// only for sheets that need them, which also changes the margins of every frame.
void boyfriendSheet(ContentTree& tree, const std::string& library, const std::string& key, const Look& look,
                    bool hey, bool death) {
  std::vector<CharacterAnim> a = {
      idleAnim("BF idle dance", -5, 0),
      singAnim("BF NOTE UP0", Dir::Up, -29, 27),
      singAnim("BF NOTE LEFT0", Dir::Left, 12, -6),
      singAnim("BF NOTE RIGHT0", Dir::Right, -38, -7),
      singAnim("BF NOTE DOWN0", Dir::Down, -10, -50),
      missAnim("BF NOTE UP MISS", Dir::Up, -29, 27),
      missAnim("BF NOTE LEFT MISS", Dir::Left, 12, 24),
      missAnim("BF NOTE RIGHT MISS", Dir::Right, -30, 21),
      missAnim("BF NOTE DOWN MISS", Dir::Down, -11, -19),
  };
  if (hey) a.push_back({"BF HEY", 4, heyFrame, 7, 4, 2});
  if (death) {
    a.push_back({"BF dies", 16, deathFall, 37, 11, 1});
    a.push_back({"BF Dead Loop", 8, deathLoop, 37, 5, 2});
    a.push_back({"BF Dead confirm", 10, deathConfirm, 37, 69, 1});
    a.push_back({"BF idle shaking", 4, scaredFrame, -4, 0, 1});
  }
  Sheet sheet;
  // The reference must equal the idle row's own offset, so idle gets no shift and the others are
  // relative to it: the up note becomes -29 + 5 = -24 px across and 27 px down.
  buildCharacterSheet(sheet, figureRig(look, 360, 380), a, -5, 0);
  sheet.write(tree, library, key);
}

// Rows shared by the girlfriend sheets, with the cheer, notes and reactions where the sheet has them.
void girlfriendSheet(ContentTree& tree, const std::string& library, const std::string& key, const Look& look,
                     Speaker speaker) {
  // Head and body follow sines of different speeds so the sobbing does not look mechanical; the
  // bob stays between 0.4 and 0.8.
  auto sadFrame = [](int i) {
    FrameLook f;
    f.pose = poses::idle(0, 1);
    f.pose.frown = true;
    f.pose.squint = 0.5;
    f.pose.headTilt = 0.15 * std::sin(i * 0.5);
    f.pose.bob = 0.6 + 0.2 * std::sin(i * 0.9);
    f.pose.eyeY = 1;
    f.tintAmount = 0.15;
    return f;
  };
  // Holds the first pose of the right sway and moves only the hair, through 0.75, 1, 0.75 and 0.5,
  // which loops cleanly. It needs hold 1, since the even frames alone are both 0.75.
  auto hairBlow = [](int i) {
    FrameLook f = gfDanceFrame(15);
    f.pose.hairLift = 0.75 + 0.25 * std::sin(i * M_PI / 2);
    return f;
  };
  // Lets the hair fall from 0.9 towards 0 in the same body pose as the blowing row. At hold 2 the
  // last drawing is frame 10, which keeps a lift of about 0.08 and carries the small landing dip.
  auto hairLand = [](int i) {
    FrameLook f = gfDanceFrame(15);
    f.pose.hairLift = 0.9 * (1 - i / 11.0);
    f.pose.bob = i > 8 ? 0.4 : 0;
    return f;
  };
  // The dance row wraps gfDanceFrame in a lambda because its default wind argument is not part of
  // its type, so it cannot be stored directly as a function of one int.
  std::vector<CharacterAnim> a = {
      {"GF Dancing Beat", 31, [](int i) { return gfDanceFrame(i); }, 0, -9, 2},
      {"GF Cheer", 4, heyFrame, 0, 0, 2},
      singAnim("GF left note", Dir::Left, 0, -19),
      singAnim("GF Right Note", Dir::Right, 0, -20),
      singAnim("GF Up Note", Dir::Up, 0, 4),
      singAnim("GF Down Note", Dir::Down, 0, -20),
      {"gf sad", 13, sadFrame, -2, -2, 2},
      {"GF Dancing Beat Hair blowing", 4, hairBlow, 45, -8, 1},
      {"GF Dancing Beat Hair Landing", 12, hairLand, 0, -9, 2},
      {"GF FEAR", 4, scaredFrame, -2, -17, 1},
  };
  Sheet sheet;
  // The dance row's offset is the reference here, so the cheer at y 0 is drawn 9 px lower in its
  // frame and the left note at -19 is drawn 10 px higher.
  buildCharacterSheet(sheet, gfRig(look, speaker), a, 0, -9);
  sheet.write(tree, library, key);
}

// Builds a sheet of one idle and four notes with no misses. The array references fix both tables
// at four entries at compile time, and entry i of each belongs to order[i], so a swapped pair
// would put a pose under the wrong note. Offsets are taken against an idle at 0, 0.
void simpleSinger(ContentTree& tree, const std::string& library, const std::string& key, const Rig& rig,
                  const std::string& idle, const std::string (&dirs)[4], const double (&off)[4][2],
                  bool mirror = false) {
  // dirs and off in the order left, down, up, right
  const Dir order[4] = {Dir::Left, Dir::Down, Dir::Up, Dir::Right};
  std::vector<CharacterAnim> a = {idleAnim(idle, 0, 0)};
  for (int i = 0; i < 4; ++i) a.push_back(singAnim(dirs[i], order[i], off[i][0], off[i][1]));
  Sheet sheet;
  buildCharacterSheet(sheet, rig, a, 0, 0, mirror);
  sheet.write(tree, library, key);
}

void vexSheet(ContentTree& tree) {
  // Offsets as the player side uses each frame set (the opponent shows them mirrored).
  std::vector<CharacterAnim> a = {
      idleAnim("Vex Idle Dance", 0, 0),
      singAnim("vex Up note0", Dir::Up, -29, 27),
      singAnim("Vex Down Note0", Dir::Down, 200, -70),
      singAnim("Vex NOTE LEFT0", Dir::Left, 65, 9),
      singAnim("Vex Note Right0", Dir::Right, -68, -7),
      missAnim("Vex Note Right Miss", Dir::Right, -60, 41),
      missAnim("Vex NOTE LEFT miss", Dir::Left, 62, 64),
      missAnim("vex Up note miss", Dir::Up, -19, 67),
      missAnim("Vex Down Note MISS", Dir::Down, 210, -28),
  };
  Sheet sheet;
  // The down rows at x 200 and 210 and the right rows at -68 and -60 add 278 px of width to all
  // frames, and the y range of -70 to 67 makes them 597 px high.
  buildCharacterSheet(sheet, figureRig(looks::vex(), 420, 460), a, 0, 0);
  sheet.write(tree, "week3", "Vex_Zorbit_assetss");
}

void parentsSheet(ContentTree& tree) {
  // Marks one parent as the singer for a whole row. The idle row is not wrapped, so its actor
  // stays -1 and both parents move.
  auto by = [](CharacterAnim a, int actor) {
    // The original callback is copied out before a.frame is replaced, so the wrapper still has the
    // note's own frame to call.
    auto inner = a.frame;
    a.frame = [inner, actor](int k) {
      FrameLook f = inner(k);
      f.actor = actor;
      return f;
    };
    return a;
  };
  const std::vector<CharacterAnim> a = {
      idleAnim("Parent Christmas Idle", 0, 0),
      by(singAnim("Parent Up Note Dad", Dir::Up, -47, 24), 0),
      by(singAnim("Parent Down Note Dad", Dir::Down, -31, -29), 0),
      by(singAnim("Parent Left Note Dad", Dir::Left, -30, 16), 0),
      by(singAnim("Parent Right Note Dad", Dir::Right, -1, -23), 0),
      by(singAnim("Parent Up Note Mom", Dir::Up, -47, 24), 1),
      by(singAnim("Parent Down Note Mom", Dir::Down, -30, -27), 1),
      by(singAnim("Parent Left Note Mom", Dir::Left, -30, 15), 1),
      by(singAnim("Parent Right Note Mom", Dir::Right, -1, -24), 1),
  };
  Sheet sheet;
  buildCharacterSheet(sheet, parentsRig(), a, 0, 0);
  sheet.write(tree, "week5", "christmas/mom_dad_christmas_assets");
}

FrameLook spookyDance(int i) {
  // 0-7 sway left, 8-14 sway right; the dance rows pick a few of these at 12 fps.
  const bool left = i < 8;
  // Each half runs t from 0 to 1 over its own length, 8 frames and then 7, so the sway is zero
  // where the halves meet and where the dance restarts.
  const double t = left ? i / 7.0 : (i - 8) / 6.0;
  const double sway = std::sin(M_PI * t) * (left ? -1 : 1);
  FrameLook f;
  // Drops on the first frame of each half and is back up by its middle, giving two beats per
  // cycle.
  f.pose.bob = std::max(0.0, 1 - t * 2);
  f.pose.lean = 0.15 * sway;
  f.pose.headTilt = 0.2 * sway;
  // Only the arm on the side of the sway lifts: at frame 11 the sway is 1, so armR reaches 2.1
  // while armL stays at 1.2.
  f.pose.armL = 1.2 + 0.9 * std::max(0.0, -sway);
  f.pose.elbowL = 0.6;
  f.pose.armR = 1.2 + 0.9 * std::max(0.0, sway);
  f.pose.elbowR = 0.6;
  f.pose.mouth = 0.4;
  f.pose.eyeX = sway;
  return f;
}

void spookySheet(ContentTree& tree) {
  // The dance has hold 1 because rows pick single frames from it; a hold of 2 would turn each odd
  // frame into a copy of the one before.
  const std::vector<CharacterAnim> a = {
      {"spooky dance idle", 15, spookyDance, 0, 0, 1},
      singAnim("spooky UP NOTE", Dir::Up, -20, 26),
      singAnim("spooky DOWN note", Dir::Down, -50, -130),
      singAnim("note sing left", Dir::Left, 130, -10),
      singAnim("spooky sing right", Dir::Right, -130, -14),
  };
  Sheet sheet;
  // The down note's -130 and the up note's 26 add 156 px to the height of every frame.
  buildCharacterSheet(sheet, duoRig(looks::spookyPumpkin(), looks::spookyGhost(), 420, 300), a, 0, 0);
  sheet.write(tree, "week2", "spooky_kids_assets");
}

void monsterSheet(ContentTree& tree, const std::string& library, const std::string& key, const Look& look,
                  double downY) {
  const std::string dirs[4] = {"Monster left note", "monster down", "monster up note", "Monster Right note"};
  // The down pose's x offset follows from which sheet is built: -40 gives -30, while the Christmas
  // sheet's -94 gives -40.
  const double off[4][2] = {{-30, 0}, {downY < -50 ? -40.0 : -30.0, downY}, {-20, 50}, {-51, 0}};
  simpleSinger(tree, library, key, figureRig(look, 520, 620), "monster idle", dirs, off);
}

void momSheet(ContentTree& tree, const std::string& key, const Look& look) {
  // "Mom Pose Left" is the frame set of the right-hand note.
  const std::string dirs[4] = {"Mom Left Pose", "MOM DOWN POSE", "Mom Up Pose", "Mom Pose Left"};
  const double off[4][2] = {{250, -23}, {20, -160}, {14, 71}, {10, -60}};
  simpleSinger(tree, "week4", key, figureRig(look, 420, 600), "Mom Idle", dirs, off);
}

}  // namespace

// Registers one named job per sheet. The lambdas capture nothing and build their looks when run,
// so no job depends on another having run first.
void addCharacterJobs(ArtJobs& jobs) {
  jobs.push_back({"gf", [](ContentTree& t) { girlfriendSheet(t, "shared", "GF_assets", looks::gf(), Speaker::Stage); }});
  jobs.push_back({"gf-christmas", [](ContentTree& t) {
                    girlfriendSheet(t, "week5", "christmas/gfChristmas", looks::christmas(looks::gf()), Speaker::Snow);
                  }});
  jobs.push_back({"gf-car", [](ContentTree& t) {
                    const std::vector<CharacterAnim> a = {
                        {"GF Dancing Beat Hair blowing CAR", 31, [](int i) { return gfDanceFrame(i, 0.8); }, 0, 0, 2}};
                    Sheet sheet;
                    // The only row has the reference offset itself, so there is no shift and the
                    // frames keep the rig's plain size.
                    buildCharacterSheet(sheet, gfRig(looks::gf(), Speaker::Car), a, 0, 0);
                    sheet.write(t, "week4", "gfCar");
                  }});
  jobs.push_back({"bf", [](ContentTree& t) { boyfriendSheet(t, "shared", "BOYFRIEND", looks::zorbit(), true, true); }});
  jobs.push_back({"bf-car", [](ContentTree& t) {
                    // Changes a local copy of the look, so the regular boyfriend sheet keeps its
                    // own hair and top.
                    Look l = looks::zorbit();
                    l.hairStyle = Hair::Spiky;
                    l.top = Rgb::hex(0xFFD23A);
                    boyfriendSheet(t, "week4", "bfCar", l, false, false);
                  }});
  jobs.push_back({"bf-christmas", [](ContentTree& t) {
                    boyfriendSheet(t, "week5", "christmas/bfChristmas", looks::christmas(looks::zorbit()), true, false);
                  }});
  jobs.push_back({"dad", [](ContentTree& t) {
                    const std::string dirs[4] = {"Dad Sing Note LEFT", "Dad Sing Note DOWN", "Dad Sing Note UP",
                                                 "Dad Sing Note RIGHT"};
                    const double off[4][2] = {{-10, 10}, {0, -30}, {-6, 50}, {0, 27}};
                    simpleSinger(t, "shared", "SIRE_ASSETS", figureRig(looks::sire(), 460, 620), "Dad idle dance", dirs,
                                 off);
                  }});
  jobs.push_back({"vireel", [](ContentTree& t) {
                    const std::string dirs[4] = {"vireel LEFT", "vireel DOWN", "vireel UP", "vireel RIGHT"};
                    const double off[4][2] = {{0, 0}, {20, -70}, {0, 50}, {0, 0}};
                    simpleSinger(t, "shared", "Vireel/Vireel_Assest", figureRig(looks::vireel(), 460, 580), "vireel idle",
                                 dirs, off);
                  }});
  jobs.push_back({"mom", [](ContentTree& t) { momSheet(t, "Mom_Assets", looks::mom()); }});
  jobs.push_back({"mom-car", [](ContentTree& t) {
                    Look l = looks::mom();
                    l.top = Rgb::hex(0x3A1A4A);
                    momSheet(t, "momCar", l);
                  }});
  jobs.push_back({"monster", [](ContentTree& t) { monsterSheet(t, "week2", "Monster_Assets", looks::monster(), -40); }});
  jobs.push_back({"monster-christmas", [](ContentTree& t) {
                    Look l = looks::monster();
                    l.hat = Hat::Santa;
                    monsterSheet(t, "week5", "christmas/monsterChristmas", l, -94);
                  }});
  jobs.push_back({"vex", vexSheet});
  jobs.push_back({"spooky", spookySheet});
  jobs.push_back({"parents-christmas", parentsSheet});
}
