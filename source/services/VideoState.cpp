#include "services/VideoState.h"

#include "engine/game/FlxG.h"

VideoState::VideoState(std::string source, std::shared_ptr<FlxState> toTrans, int, bool)
    : source_(std::move(source)), toTrans_(std::move(toTrans)) {}

void VideoState::create() {
  MusicBeatState::create();
  FlxG::switchState(toTrans_);
}

void VideoState::update(double elapsed) { MusicBeatState::update(elapsed); }
