#pragma once
// The step every menu road into a song takes: point the asset lookups at the week.
#include <memory>

class FlxState;

class LoadingState {
 public:
  // Sets the level library to "week" + PlayState::storyWeek, stops the music when asked,
  // and hands the target back for FlxG::switchState.
  static std::shared_ptr<FlxState> getNextState(std::shared_ptr<FlxState> target, bool stopMusic = false);
};
