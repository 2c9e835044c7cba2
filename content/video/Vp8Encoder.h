#pragma once
// VP8 encoding of cairo-drawn frames (single-threaded, so the bytes repeat).
#include <cairo.h>

#include <functional>
#include <vector>

#include "video/WebmWriter.h"

// draw(cr, frameIndex) paints each frame onto a width x height surface.
std::vector<EncodedFrame> encodeVp8(int width, int height, int fps, int frames,
                                    const std::function<void(cairo_t*, int)>& draw);
