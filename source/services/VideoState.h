#pragma once
// The cutscene screen. Stand-in until the video player lands: goes straight to its target.
#include <memory>
#include <string>

#include "core/MusicBeatState.h"

class VideoState : public MusicBeatState {
 public:
  VideoState(std::string source, std::shared_ptr<FlxState> toTrans, int frameSkipLimit = -1, bool autoPause = false);
  void create() override;
  void update(double elapsed) override;

  const std::string& source() const { return source_; }
  const std::shared_ptr<FlxState>& target() const { return toTrans_; }

 private:
  std::string source_;
  std::shared_ptr<FlxState> toTrans_;
};
