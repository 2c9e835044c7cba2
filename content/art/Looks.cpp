/*
 * Describes each character as a set of values for drawFigure. Every function returns a fresh Look
 * by value, so callers can alter the result without affecting anyone else. Most start from the
 * defaults in Look and set only what differs, while a few start from another character and inherit
 * later changes to it.
 */
#include "art/Looks.h"

namespace looks {

// Skin, eye colour, limb widths, outline and the microphone are left at the Look defaults, so
// changing those defaults changes this character too.
Look zorbit() {
  Look l;
  l.height = 300;
  l.headR = 17;
  l.torsoW = 24;
  l.hair = Rgb::hex(0x27D3C8);
  l.top = Rgb::hex(0xF6F3EC);
  l.stripe = Rgb::hex(0xFF8A2A);
  l.bottom = Rgb::hex(0x2E4FC4);
  l.shoes = Rgb::hex(0xE2303C);
  l.hairStyle = Hair::Spiky;
  l.headphones = true;
  return l;
}

// Sizes other than height are in figure units. A radius of 13 at height 560 gives a head of about
// 73 px, against 51 px for zorbit, yet it is smaller in proportion to the body.
Look sire() {
  Look l;
  l.height = 560;
  l.headR = 13;
  l.torsoW = 30;
  l.legW = 7.5;
  l.skin = Rgb::hex(0xCFC7E6);
  l.hair = Rgb::hex(0x1D1630);
  l.top = Rgb::hex(0x5B2D8E);
  l.stripe = Rgb::hex(0xF2C23A);
  l.bottom = Rgb::hex(0x2A1846);
  l.shoes = Rgb::hex(0x17121F);
  l.eyes = Rgb::hex(0xFF3B3B);
  l.glowEyes = true;
  l.hairStyle = Hair::Slick;
  l.horns = true;
  // Tall figures take a thinner outline because it scales with height: 1.2 at 5.6 px per unit is
  // already 6.7 px.
  l.outline = 1.2;
  return l;
}

Look gf() {
  Look l;
  l.height = 330;
  l.headR = 16;
  l.torsoW = 22;
  l.legW = 6;
  l.hair = Rgb::hex(0xA8322E);
  l.top = Rgb::hex(0xE8304A);
  l.stripe = Rgb::hex(0xFFD0DA);
  l.bottom = Rgb::hex(0xD42640);
  l.shoes = Rgb::hex(0x2A1A2A);
  l.eyes = Rgb::hex(0x3A2A20);
  l.hairStyle = Hair::Long;
  l.hat = Hat::Bow;
  l.hatColor = Rgb::hex(0xFFE45A);
  l.skirt = true;
  // Turned off explicitly because Look gives every character a microphone by default.
  l.mic = false;
  return l;
}

Look mom() {
  Look l;
  l.height = 540;
  l.headR = 13;
  l.torsoW = 24;
  l.legW = 6;
  l.skin = Rgb::hex(0xF0CDB8);
  l.hair = Rgb::hex(0xE0338E);
  l.top = Rgb::hex(0x1E1A26);
  l.stripe = Rgb::hex(0xE0338E);
  l.bottom = Rgb::hex(0x2C2336);
  l.shoes = Rgb::hex(0xE0338E);
  l.eyes = Rgb::hex(0x6A1A4A);
  l.hairStyle = Hair::Long;
  l.skirt = true;
  l.outline = 1.2;
  return l;
}

Look monster() {
  Look l;
  l.height = 560;
  l.headR = 18;
  l.torsoW = 38;
  l.legW = 10;
  l.armW = 8.5;
  l.skin = Rgb::hex(0x8FA88A);
  l.hair = Rgb::hex(0x2F4A2A);
  l.top = Rgb::hex(0x3C3450);
  l.stripe = Rgb::hex(0x9AE24A);
  l.bottom = Rgb::hex(0x28223A);
  l.shoes = Rgb::hex(0x1A1620);
  l.eyes = Rgb::hex(0xF6E24A);
  l.glowEyes = true;
  // Shows only while the pose has the mouth open.
  l.fangs = true;
  l.hairStyle = Hair::Wild;
  l.outline = 1.2;
  return l;
}

Look vex() {
  Look l;
  l.height = 390;
  l.headR = 15;
  l.torsoW = 26;
  l.skin = Rgb::hex(0xD9A77C);
  l.hair = Rgb::hex(0xFF7A1A);
  l.top = Rgb::hex(0x3FAF5C);
  l.stripe = Rgb::hex(0x1E1E28);
  l.bottom = Rgb::hex(0x3A3A48);
  l.shoes = Rgb::hex(0xF4F4F4);
  l.eyes = Rgb::hex(0x1A4A2A);
  l.hairStyle = Hair::Mohawk;
  l.headphones = true;
  return l;
}

Look vireel() {
  Look l;
  l.height = 520;
  l.headR = 14;
  l.torsoW = 27;
  l.skin = Rgb::hex(0xB8A6F0);
  l.hair = Rgb::hex(0xE6E9F5);
  l.top = Rgb::hex(0x2B1E5C);
  l.stripe = Rgb::hex(0x3EF0E0);
  l.bottom = Rgb::hex(0x3A2878);
  l.shoes = Rgb::hex(0x14102A);
  l.eyes = Rgb::hex(0x3EF0E0);
  l.glowEyes = true;
  l.hairStyle = Hair::Slick;
  // Besides the flared shape, this makes drawLegs paint the lower legs in the skin colour.
  l.skirt = true;  // long coat
  l.outline = 1.3;
  return l;
}

Look kohai() {
  Look l;
  l.height = 300;
  l.headR = 18;
  l.torsoW = 24;
  l.hair = Rgb::hex(0xF48AC0);
  l.top = Rgb::hex(0xF8F8F8);
  l.stripe = Rgb::hex(0x2A3A8A);
  l.bottom = Rgb::hex(0x2A3A8A);
  l.shoes = Rgb::hex(0x5A3020);
  l.eyes = Rgb::hex(0x6A2AA0);
  l.hairStyle = Hair::Pigtails;
  l.skirt = true;
  return l;
}

// Takes everything else from kohai. The glowing eyes replace the whites and pupils, so the gaze in
// a pose no longer shows in them.
Look kohaiAngry() {
  Look l = kohai();
  l.hair = Rgb::hex(0xD0407A);
  l.eyes = Rgb::hex(0xFF3030);
  l.glowEyes = true;
  return l;
}

Look spirit() {
  Look l;
  l.height = 420;
  l.headR = 17;
  l.torsoW = 28;
  l.skin = Rgb::hex(0xC8B8E8);
  l.hair = Rgb::hex(0xB0203A);
  l.top = Rgb::hex(0x3A1A4A);
  l.stripe = Rgb::hex(0xFF4060);
  l.bottom = Rgb::hex(0x2A1038);
  l.shoes = Rgb::hex(0x1A0A20);
  l.eyes = Rgb::hex(0xFF2040);
  l.glowEyes = true;
  l.fangs = true;
  l.hairStyle = Hair::Wild;
  l.skirt = true;
  l.mic = false;
  return l;
}

Look spookyPumpkin() {
  Look l;
  l.height = 240;
  l.headR = 19;
  l.torsoW = 26;
  l.skin = Rgb::hex(0xF4D2B0);
  l.top = Rgb::hex(0xF08A1A);
  l.stripe = Rgb::hex(0x2A1A10);
  l.bottom = Rgb::hex(0x3A2A20);
  l.shoes = Rgb::hex(0x2A2020);
  // Even without hair the hair colour matters, since drawFace darkens it for the brows; here it
  // stays at the default.
  l.hairStyle = Hair::None;
  l.hat = Hat::Hood;
  l.hatColor = Rgb::hex(0xF08A1A);
  return l;
}

Look spookyGhost() {
  Look l;
  l.height = 225;
  l.headR = 19;
  l.torsoW = 26;
  l.skin = Rgb::hex(0xE8D0F8);
  l.hair = Rgb::hex(0x6A3AB0);
  l.top = Rgb::hex(0x7A4AC8);
  l.stripe = Rgb::hex(0xC8F04A);
  l.bottom = Rgb::hex(0x2A2040);
  l.shoes = Rgb::hex(0xC8F04A);
  l.hairStyle = Hair::Bun;
  // The horns are painted after the hair and so stand in front of the bun.
  l.horns = true;
  l.mic = false;
  return l;
}

Look parentDad() {
  Look l = sire();
  l.height = 500;
  l.top = Rgb::hex(0xB01E2E);
  l.stripe = Rgb::hex(0xF4F4F4);
  // hatColor is not needed, as this hat has fixed colours. The slick hair and glowing eyes come
  // from sire.
  l.hat = Hat::Santa;
  l.horns = false;
  return l;
}

Look parentMom() {
  Look l = mom();
  l.height = 470;
  l.top = Rgb::hex(0xB01E2E);
  l.stripe = Rgb::hex(0xF4F4F4);
  l.bottom = Rgb::hex(0x8A1424);
  l.hat = Hat::Santa;
  return l;
}

// Works on its own copy of the look. The beanie replaces whatever hat was there, including a bow
// or hood, while horns and hair style are kept.
Look christmas(Look l) {
  l.hat = Hat::Beanie;
  l.hatColor = Rgb::hex(0xC81E30);
  l.top = Rgb::hex(0x2E8A4A);
  l.stripe = Rgb::hex(0xF4F4F4);
  l.headphones = false;
  return l;
}

// Enough to resize the whole figure, since all other measures, the outline included, are relative
// to the height.
Look scaled(Look l, double height) {
  l.height = height;
  return l;
}

}  // namespace looks
