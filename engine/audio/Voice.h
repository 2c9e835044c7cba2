#pragma once
// The mixer-side state of one sound. Every field is guarded by the mixer's lock.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBuffer.h"
#include "engine/audio/FlxSound.h"

struct FlxSound::Voice {
  std::shared_ptr<const AudioBuffer> buffer;
  int64_t position = 0;  // next frame to render
  bool playing = false;
  bool looping = false;
  float gain = 1.0f;

  // Events raised by the audio thread and taken by the main thread in update().
  int loopEnds = 0;
  bool ended = false;  // a non-looping sound ran out (and rewound)

  // Where the voice stood at the last callback and the device time of that moment,
  // so time() can move on between callbacks; `advance` bounds it to what was rendered.
  int64_t anchorPosition = 0;
  double anchorSeconds = 0;
  int64_t advance = 0;

  int64_t frames() const { return buffer ? buffer->frames() : 0; }
};
