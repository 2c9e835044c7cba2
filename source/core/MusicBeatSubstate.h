#pragma once
// Base of the overlays: the same step and beat clock, with beatHit on every fourth new step.
#include "engine/game/FlxState.h"

class Controls;

class MusicBeatSubstate : public FlxSubState {
 public:
  MusicBeatSubstate() = default;

  void update(double elapsed) override;
  virtual void beatHit() {}

  void updateCurStep();
  void stepHit();

  // PlayerSettings::player1->controls; raises EngineError before PlayerSettings::init.
  Controls& controls() const;

  double lastBeat = 0;
  double lastStep = 0;
  int curStep = 0;
  int curBeat = 0;
};
