/*
 * Exchanges values with the song's script once per frame: globals go in, the script's update runs,
 * then camera angles and visibility flags come back out. The zooms travel only inward, so a script
 * that assigns hudZoom has it overwritten on the next frame. The angles travel only outward, so
 * whatever else has set a camera's angle is replaced here.
 */
#include "play/ModchartFrameSync.h"

#include "core/Conductor.h"
#include "engine/addons/FlxBar.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "play/ModchartBridge.h"
#include "play/ModchartRanges.h"
#include "play/PlayState.h"
#include "stage/HealthIcon.h"

void ModchartFrameSync::run(PlayState& play, double elapsed) {
  // Comes before the early return, so the budget is renewed also in frames that skip update, such
  // as those before the song starts.
  ModchartBridge::beginFrame();
  if (!play.executeModchart || !PlayState::lua || !play.songStarted) return;
  ModchartBridge::setVar("songPos", Conductor::songPosition);
  ModchartBridge::setVar("hudZoom", play.camHUD->zoom);
  ModchartBridge::setVar("cameraZoom", FlxG::camera->zoom);
  ModchartBridge::callLua("update", {elapsed});
  // The call may have failed in any way; the state is still there to read.
  if (!PlayState::lua) return;
  for (const auto& wiggle : play.luaWiggles) {
    ZV_TRACE("wiggle le gaming");
    wiggle->update(elapsed);
  }
  FlxG::camera->angle = ModchartRanges::readBack("angle", ModchartBridge::readFloatVar("cameraAngle"));
  play.camHUD->angle = ModchartRanges::readBack("angle", ModchartBridge::readFloatVar("camHudAngle"));
  const bool hudShown = !ModchartBridge::readBoolVar("showOnlyStrums");
  for (FlxBasic* piece : {static_cast<FlxBasic*>(play.healthBarBG.get()),
                          static_cast<FlxBasic*>(play.tyvoEngineWatermark.get()),
                          static_cast<FlxBasic*>(play.healthBar.get()), static_cast<FlxBasic*>(play.iconP1.get()),
                          static_cast<FlxBasic*>(play.iconP2.get()), static_cast<FlxBasic*>(play.scoreTxt.get())})
    if (piece) piece->visible = hudShown;
  // A global set to nil reads as false, so the script hides a strum line by clearing the flag as
  // well as by writing 0.
  const bool opponent = ModchartBridge::readBoolVar("strumLine1Visible");
  const bool player = ModchartBridge::readBoolVar("strumLine2Visible");
  for (int lane = 0; lane < 4; ++lane) {
    if (lane < static_cast<int>(play.strumLineNotes->members.size()) && play.strumLineNotes->members[lane])
      play.strumLineNotes->members[lane]->visible = opponent;
    if (lane < static_cast<int>(play.playerStrums->members.size()) && play.playerStrums->members[lane])
      play.playerStrums->members[lane]->visible = player;
  }
}
