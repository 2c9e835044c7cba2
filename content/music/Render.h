#pragma once
// Audio of a composed score: the backing track (drums, bass, chords; with the melody on a lead
// synth when the song has no separate voices) and the two singers.
#include "audio/Wave.h"
#include "music/Score.h"

// Length of both tracks: the last section's end plus a ring-out (none for loops).
double trackSeconds(const Score& score);
Stereo renderInst(const Score& score, bool withLead);
Stereo renderVoices(const Score& score);
