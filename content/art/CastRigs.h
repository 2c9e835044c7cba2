#pragma once
// Rigs and animation sets for the cast, shared by the play sheets and the menu sheets.
#include <string>

#include "art/CharacterRig.h"
#include "art/Looks.h"

enum class Speaker { Stage, Car, Snow, None };

Rig gfRig(const Look& look, Speaker speaker, double scale = 1.0);
Rig duoRig(const Look& left, const Look& right, int width, int height, bool pixel = false);
// The two parents; FrameLook::actor 0 = the father sings, 1 = the mother, -1 = both move.
Rig parentsRig();

// The girlfriend's dance cycle: frames 0-14 sway left, 15-29 sway right, 30 leads the left half.
FrameLook gfDanceFrame(int i, double wind = 0);
FrameLook idleFrames(int i);  // 8-frame idle bob
// Frames (4) of a singing pose, or of a miss.
CharacterAnim singAnim(const std::string& prefix, poses::Dir d, double ox, double oy);
CharacterAnim missAnim(const std::string& prefix, poses::Dir d, double ox, double oy);
CharacterAnim idleAnim(const std::string& prefix, double ox, double oy, int count = 8);
