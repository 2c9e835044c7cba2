/*
 * Holds the keys of one save record as string constants, plus the two names the record is bound
 * under. Code that touches a setting passes one of these constants to FlxG::save, so each key is
 * spelled in one place. The constants carry no type and no default value.
 */
#pragma once
// The field names of the game's save record (FlxG::save, slot "zorbit" of "Pelloq99").
// Values keep the kind they were written with; readers convert with dyn::.
#include <array>

struct SaveData {
  static constexpr const char* slotName = "zorbit";
  static constexpr const char* companyPath = "Pelloq99";

  // The text is what stored records are keyed by: with another text, a value saved earlier reads
  // as missing.
  static constexpr const char* newInput = "newInput";
  static constexpr const char* downscroll = "downscroll";
  static constexpr const char* dfjk = "dfjk";
  static constexpr const char* accuracyDisplay = "accuracyDisplay";
  static constexpr const char* offset = "offset";
  static constexpr const char* songPosition = "songPosition";
  static constexpr const char* fps = "fps";
  static constexpr const char* changedHit = "changedHit";
  static constexpr const char* changedHitX = "changedHitX";
  static constexpr const char* changedHitY = "changedHitY";
  static constexpr const char* fpsRain = "fpsRain";
  static constexpr const char* fpsCap = "fpsCap";
  static constexpr const char* scrollSpeed = "scrollSpeed";
  static constexpr const char* npsDisplay = "npsDisplay";
  static constexpr const char* frames = "frames";
  static constexpr const char* accuracyMod = "accuracyMod";
  static constexpr const char* watermark = "watermark";
  static constexpr const char* songScores = "songScores";
  static constexpr const char* weekUnlocked = "weekUnlocked";
  static constexpr const char* autosave = "autosave";
  static constexpr const char* sessionId = "sessionId";
  static constexpr const char* curveMisses = "curveMisses";

  // Lists the 22 field keys; slotName and companyPath are not fields and stay out. The size is
  // part of the type, so a 23rd entry without a new size does not compile, while a dropped one
  // leaves a null pointer at the end.
  static constexpr std::array<const char*, 22> allFields = {
      newInput,   downscroll,  dfjk,        accuracyDisplay, offset,   songPosition, fps,        changedHit,
      changedHitX, changedHitY, fpsRain,    fpsCap,          scrollSpeed, npsDisplay, frames,    accuracyMod,
      watermark,  songScores,  weekUnlocked, autosave,       sessionId, curveMisses};
};
