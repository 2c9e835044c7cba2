#pragma once
// Base of every screen: turns the song clock into steps and beats, calls stepHit on
// each new step and beatHit on every fourth, cycles the counter colours and keeps
// the saved frame-rate cap applied.
#include <array>

#include "engine/addons/FlxColor.h"
#include "engine/game/FlxTransitionableState.h"

class Controls;

// The engine screen every game screen stands on.
using MusicBeatStateBase = FlxUIState;

class MusicBeatState : public MusicBeatStateBase {
 public:
  static constexpr std::array<FlxColor, 7> rainbowColors = {0xFF9400D3, 0xFF4B0082, 0xFF0000FF, 0xFF00FF00,
                                                             0xFFFFFF00, 0xFFFF7F00, 0xFFFF0000};
  // Shared by all screens, so the cycle continues across screen changes.
  static int currentColor;

  void create() override;
  void update(double elapsed) override;

  virtual void stepHit();
  virtual void beatHit() {}

  void updateCurStep();
  void updateBeat();

  // PlayerSettings::player1->controls; raises EngineError before PlayerSettings::init.
  Controls& controls() const;

  double lastBeat = 0;
  double lastStep = 0;
  int curStep = 0;
  int curBeat = 0;
  int skippedFrames = 0;

 private:
  void updateRainbow();
  void applySavedFpsCap();
};
