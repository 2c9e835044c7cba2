#pragma once
// The cast's designs: palette, build and hair of every character, shared by sheets, icons and menus.
#include "art/Figure.h"

namespace looks {
Look zorbit();     // the player
Look sire();       // week 1 rival
Look gf();
Look mom();
Look monster();
Look vex();
Look vireel();
Look kohai();
Look kohaiAngry();
Look spirit();
Look spookyPumpkin();
Look spookyGhost();
Look parentDad();
Look parentMom();
Look christmas(Look l);  // winter clothes on any look
Look scaled(Look l, double height);
}  // namespace looks
