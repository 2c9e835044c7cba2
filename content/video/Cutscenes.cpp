// The story cutscene (a ship arrives over the city at night) and the priming video, each
// with its frame-count file; the cutscene also gets its sound.
#include <cairo.h>

#include <cmath>
#include <string>

#include "ContentTree.h"
#include "Jobs.h"
#include "audio/OggVorbis.h"
#include "audio/Synth.h"
#include "video/Vp8Encoder.h"

namespace {

constexpr int kFps = 24;
constexpr int kCutsceneFrames = 96;  // 4 s
constexpr int kWidth = 640, kHeight = 360;
constexpr double kPi = 3.14159265358979323846;

// Eases from 0 to 1 with no speed at either end. Input outside that range is clamped, so callers
// can pass times before or after their effect: 0.25 gives about 0.16, and -3 gives 0.
double smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void drawSky(cairo_t* cr, int frame) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.04, 0.03, 0.15);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.30, 0.12, 0.35);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  // The context keeps its own reference to the pattern, so this releases just the local one.
  cairo_pattern_destroy(sky);
  // Seeded afresh on every frame, so the stars stay in place and only their twinkle moves.
  Rng rng(7);
  for (int i = 0; i < 70; ++i) {
    const double x = rng.uniform() * kWidth, y = rng.uniform() * kHeight * 0.6, phase = rng.uniform() * 6;
    // Runs from 0 to 1 with a random phase per star, so they do not pulse together. It drives both
    // opacity (0.3 to 1) and radius (0.8 to 1.8).
    const double twinkle = 0.5 + 0.5 * std::sin(frame * 0.35 + phase);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.3 + 0.7 * twinkle);
    cairo_arc(cr, x, y, 0.8 + twinkle, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0.95, 0.9, 0.75);  // moon
  cairo_arc(cr, 520, 70, 34, 0, 2 * kPi);
  cairo_fill(cr);
  // A second disc in a sky-like colour, shifted up and left, covers part of the moon and leaves a
  // crescent.
  cairo_set_source_rgb(cr, 0.12, 0.07, 0.25);
  cairo_arc(cr, 505, 62, 30, 0, 2 * kPi);
  cairo_fill(cr);
}

void drawCity(cairo_t* cr) {
  // The fixed seed redraws the same skyline each frame. Window draws come from the same generator,
  // so changing the window spacing also changes the buildings that follow.
  Rng rng(11);
  double x = -10;
  while (x < kWidth) {
    const double w = 30 + rng.uniform() * 50, h = 60 + rng.uniform() * 110;
    cairo_set_source_rgb(cr, 0.08, 0.05, 0.14);
    cairo_rectangle(cr, x, kHeight - h, w, h);
    cairo_fill(cr);
    for (double wy = kHeight - h + 10; wy < kHeight - 10; wy += 16)
      for (double wx = x + 6; wx < x + w - 8; wx += 12)
        if (rng.below(3) == 0) {
          cairo_set_source_rgb(cr, 1.0, 0.85, 0.4);
          cairo_rectangle(cr, wx, wy, 5, 7);
          cairo_fill(cr);
        }
    x += w + 4;
  }
}

void drawShip(cairo_t* cr, double x, double y, double tilt, int frame) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  cairo_set_source_rgba(cr, 0.6, 0.95, 1.0, 0.8);  // dome
  // With y pointing down, the arc from pi to 2 pi is the upper half circle. The hull is drawn
  // afterwards and hides its flat edge.
  cairo_arc(cr, 0, -10, 22, kPi, 2 * kPi);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_scale(cr, 1.0, 0.32);
  cairo_arc(cr, 0, 0, 64, 0, 2 * kPi);
  // Restoring before the stroke undoes the squash but keeps the path, which is not part of cairo's
  // saved state. The ellipse then gets an outline of even width.
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.55, 0.2, 0.75);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.15, 0.05, 0.2);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // The lit lamp moves one place every three frames, from right to left: lamp 0 at frame 0, lamp
    // 4 at frame 3, lamp 3 at frame 6.
    const bool lit = (i + frame / 3) % 5 == 0;
    cairo_set_source_rgb(cr, lit ? 1.0 : 0.5, lit ? 1.0 : 0.9, lit ? 0.4 : 0.3);
    cairo_arc(cr, -40 + i * 20, 4, 4, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A trapezoid from under the ship to the bottom edge, 50 pixels wide at the top and 180 at the
// ground, fading downwards. It is skipped until the strength rises above zero.
void drawBeam(cairo_t* cr, double x, double y, double strength) {
  if (strength <= 0) return;
  cairo_pattern_t* beam = cairo_pattern_create_linear(0, y, 0, kHeight);
  cairo_pattern_add_color_stop_rgba(beam, 0, 0.6, 1.0, 0.8, 0.7 * strength);
  cairo_pattern_add_color_stop_rgba(beam, 1, 0.6, 1.0, 0.8, 0.1 * strength);
  cairo_move_to(cr, x - 25, y + 10);
  cairo_line_to(cr, x + 25, y + 10);
  cairo_line_to(cr, x + 90, kHeight);
  cairo_line_to(cr, x - 90, kHeight);
  cairo_close_path(cr);
  cairo_set_source(cr, beam);
  cairo_fill(cr);
  cairo_pattern_destroy(beam);
}

void drawTitle(cairo_t* cr, double alpha) {
  if (alpha <= 0) return;
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 54);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "VIREEL", &ext);
  // Subtracting the bearing centres the visible letters rather than the pen position.
  const double x = (kWidth - ext.width) / 2 - ext.x_bearing, y = 300;
  cairo_move_to(cr, x + 3, y + 3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6 * alpha);
  cairo_show_text(cr, "VIREEL");
  cairo_move_to(cr, x, y);
  cairo_set_source_rgba(cr, 0.75, 1.0, 0.85, alpha);
  cairo_show_text(cr, "VIREEL");
}

// Draws one frame from its number alone, with no state kept between frames. Order sets the depth:
// the beam goes behind the buildings, the ship in front of them, and the black fade over
// everything.
void drawCutscene(cairo_t* cr, int frame) {
  const double t = static_cast<double>(frame) / kFps;  // seconds
  drawSky(cr, frame);
  const double arrive = smooth(t / 2.0);
  // The ship glides from x -80, off the left edge, to 320, the middle of the picture, within two
  // seconds. The sine adds a bob of 6 pixels that goes on after arrival.
  const double x = -80 + arrive * 400, y = 60 + arrive * 70 + 6 * std::sin(t * 4);
  drawBeam(cr, x, y, smooth((t - 2.0) / 0.5));
  drawCity(cr);
  drawShip(cr, x, y, (1 - arrive) * 0.25, frame);
  drawTitle(cr, smooth((t - 2.6) / 0.8));
  // The smaller of the two ramps wins. Frame 0 is fully black; the fade out starts at 3.7 s, and
  // the last frame, 95, is about 95% black. The 4.0 has to follow kCutsceneFrames / kFps.
  const double fade = std::min(smooth(t / 0.4), smooth((4.0 - t) / 0.3));  // in from and out to black
  cairo_set_source_rgba(cr, 0, 0, 0, 1 - fade);
  cairo_paint(cr);
}

// Timed by hand against drawCutscene(), with the same four-second length, so moving a cue in one
// means moving it in the other.
Stereo cutsceneSound() {
  Stereo s(4.0);
  ToneStyle hum;
  hum.wave = Wave::Saw;
  hum.detuneCents = 14;
  hum.env = {1.2, 0.3, 0.8, 0.8};
  hum.cutoff = 500;
  hum.cutoffEnd = 1800;
  hum.vibratoDepth = 0.5;
  hum.vibratoRate = 3;
  hum.gain = 0.2f;
  renderTone(s, 0, 2.8, 110, hum);
  NoiseStyle whoosh;
  whoosh.lowHz = 300;
  whoosh.highHz = 1500;
  whoosh.endHighHz = 5000;
  whoosh.env = {1.5, 0.3, 0.6, 0.4};
  whoosh.pan = -0.8f;
  whoosh.panEnd = 0.2f;
  whoosh.gain = 0.4f;
  // The noise sweeps across the stereo field while the ship is flying in, which takes the first
  // two seconds.
  renderNoise(s, 0, 1.8, whoosh, 21);
  ToneStyle chime;
  chime.wave = Wave::Triangle;
  chime.env = {0.005, 0.4, 0.3, 0.8};
  chime.gain = 0.2f;
  const int notes[] = {69, 73, 76, 81};
  // Four rising notes, 0.1 s apart, begin at 2.6 s, the moment the title starts to appear.
  for (int i = 0; i < 4; ++i) renderTone(s, 2.6 + i * 0.1, 0.5, midiToHz(notes[i]), chime);
  s.normalize(0.8f);
  s.fadeEdges(0.01, 0.3);
  return s;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

void addVideoJobs(JobList& jobs) {
  jobs.push_back({"cutscene video", [](ContentTree& tree) {
                    const auto frames = encodeVp8(kWidth, kHeight, kFps, kCutsceneFrames, drawCutscene);
                    tree.writeRaw("assets/videos/vireel/vid.webm", muxWebm(frames, kWidth, kHeight, kFps));
                    // The count comes from the encoded frames, so the text file agrees with the
                    // video beside it.
                    tree.writeText("default", "videos/vireel/vid.txt", std::to_string(frames.size()) + "\n");
                  }});
  jobs.push_back({"cutscene sound", [](ContentTree& tree) {
                    tree.write("default", "videos/vireel/vid.ogg", "SOUND", encodeOggVorbis(cutsceneSound()));
                  }});
  jobs.push_back({"priming video", [](ContentTree& tree) {
                    // Opened once at start-up and never shown: a second of dark frames.
                    const auto frames = encodeVp8(160, 90, kFps, kFps, [](cairo_t* cr, int frame) {
                      cairo_set_source_rgb(cr, 0.02, 0.02, 0.05 + 0.002 * frame);
                      cairo_paint(cr);
                    });
                    const std::string dir = "videos/DO NOT DELETE OR GAME WILL CRASH/";
                    tree.writeRaw("assets/" + dir + "dontDelete.webm", muxWebm(frames, 160, 90, kFps));
                    tree.writeRaw("assets/" + dir + "dontDelete.txt", bytesOf(std::to_string(frames.size()) + "\n"));
                  }});
}
