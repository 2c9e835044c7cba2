#pragma once
// Ogg Vorbis encoding of a stereo buffer with a fixed stream serial, so the bytes repeat.
#include <cstdint>
#include <vector>

#include "audio/Wave.h"

std::vector<uint8_t> encodeOggVorbis(const Stereo& sound, float quality = 0.3f, int serial = 0x5a0b17);
