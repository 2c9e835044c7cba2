// One song carries a script: it defines every callback the play screen calls and uses every
// host function and tween, with a sky image larger than the screen for makeSprite.
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ContentTree.h"
#include "Jobs.h"
#include "audio/Synth.h"

namespace {

// Both output paths below are built from this folder name.
constexpr const char* kSong = "duelnight";
constexpr int kImageWidth = 1920, kImageHeight = 1080;

// Callbacks share state through the locals at the top. Beat 64 stores the current zooms in
// restZoom before tweening away from them, and turns swaying on; until beat 96, update moves the
// eight arrows up to 8 units around their default heights, each one radian ahead of the one
// before. Beat 96 sets settling and tweens back. Zoom tweens in both directions name the same
// callback, zoomed, which acts only while settling, so the end of the zoom-in changes nothing. The
// duelSky given to makeSprite has to match the name of the PNG written by the job below.
const char* kScript = R"LUA(-- Duelnight: a storm sky rolls in behind the singers, the arrows sway in the bridge,
-- the cameras lean into every turn and everything settles back for the finale.
local swaying = false
local skyShown = false
-- The zooms before the bridge, and whether the cameras are on their way back to them.
local restZoom = nil
local settling = false

function start(song)
  print("modchart for " .. song .. " at " .. bpm .. " bpm, difficulty " .. difficulty)
  makeSprite("duelSky", "sky", true)
  setActorAlpha(0, "sky")
  setActorX(0, "sky")
  setActorY(0, "sky")
  setActorScale(1, "sky")
  setHudPosition(getHudX(), getHudY())
  setCamPosition(getCameraX(), getCameraY())
end

function update(elapsed)
  if swaying then
    local t = songPos / 1000
    for i = 0, 7 do
      setActorY(_G["defaultStrum" .. i .. "Y"] + 8 * math.sin(t * 3 + i), i)
    end
    camHudAngle = 2 * math.sin(t * 1.5)
  end
end

function stepHit(step)
  if step % 64 == 32 and getRenderedNotes() > 0 then
    local x = getRenderedNoteX(0)
    local y = getRenderedNoteY(0)
    local scale = getRenderedNoteScaleX(0)
    setRenderedNotePos(x, y, 0)
    setRenderedNoteAlpha(0.8, 0)
    setRenderedNoteScale(scale, 0)
  end
end

function beatHit(beat)
  if beat == 16 and not skyShown then
    skyShown = true
    tweenFadeIn("sky", 1, 2, "skyIn")
  elseif beat == 64 then
    swaying = true
    restZoom = {camera = cameraZoom, hud = hudZoom}
    settling = false
    tweenCameraZoom(cameraZoom + 0.05, 0.5, "zoomed")
    tweenHudZoom(hudZoom + 0.02, 0.5, "zoomed")
  elseif beat == 96 then
    swaying = false
    camHudAngle = 0
    for i = 0, 7 do
      tweenPos(i, _G["defaultStrum" .. i .. "X"], _G["defaultStrum" .. i .. "Y"], 0.4, "strumHome")
    end
    if restZoom then
      settling = true
      tweenCameraZoom(restZoom.camera, 0.4, "zoomed")
      tweenHudZoom(restZoom.hud, 0.4, "zoomed")
    end
  elseif beat == 120 then
    tweenAngle(0, 360, 0.6, "spun")
    tweenPosXAngle(7, defaultStrum7X, 360, 0.6, "spun")
    tweenPosYAngle(4, defaultStrum4Y, 360, 0.6, "spun")
  elseif beat == 144 then
    -- The angles are read back every frame, so the lean itself goes through them.
    cameraAngle = 4
    camHudAngle = -2
    tweenCameraAngle(4, 0.5, "leaned")
    tweenHudAngle(-2, 0.5, "leaned")
    tweenCameraPos(getCameraX(), getCameraY(), 0.5, "")
    tweenHudPos(getHudX(), getHudY(), 0.5, "")
  elseif beat == 176 then
    tweenFadeOut("sky", 0, 1.5, "skyGone")
  end
end

function playerTwoTurn()
  followXOffset = -20
end

function playerOneTurn()
  followXOffset = 20
end

function playerTwoSing(direction, position)
  if getActorAngle("dad") ~= 0 then setActorAngle(0, "dad") end
end

function playerOneSing(direction, position)
  if getActorAlpha("boyfriend") < 1 then setActorAlpha(1, "boyfriend") end
end

function playerOneMiss(direction, position)
  setActorX(getActorX("boyfriend") + 0, "boyfriend")
  setActorY(getActorY("boyfriend") + 0, "boyfriend")
  print("missed " .. direction .. " at " .. position .. " (" .. getActorWidth("boyfriend") .. "x" .. getActorHeight("boyfriend") .. ")")
end

function skyIn(id) print(id .. " is in") end
-- The zoom-in is left to the game's own easing back; the way home ends exactly at rest.
function zoomed(id)
  if settling then
    setCamZoom(restZoom.camera)
    setHudZoom(restZoom.hud)
  end
end
function strumHome(id) setActorAngle(0, id) end
function spun(id) setActorAngle(0, id) end
function leaned(id)
  tweenCameraAngle(0, 0.5, "")
  tweenHudAngle(0, 0.5, "")
  cameraAngle = 0
  camHudAngle = 0
end
function skyGone(id) destroySprite(id) end
)LUA";

// A stormy dusk sky with clouds, stars and a lightning fork.
std::vector<uint8_t> skyImage() {
  // The unique_ptr destroys the surface on return, after the PNG has been encoded from it. The
  // context and the gradient are released by hand.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kImageWidth, kImageHeight), cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kImageHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.04, 0.16);
  // The middle stop sits at y = 756, so the warm horizon colour blends in over the bottom 324
  // rows.
  cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.35, 0.15, 0.40);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.45, 0.35);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  // The context holds its own reference to the pattern it uses as source, so this one can be
  // dropped here.
  cairo_pattern_destroy(sky);
  // One fixed-seed stream feeds the stars, clouds and lightning in turn. Adding or removing a draw
  // in an earlier loop changes everything painted after it.
  Rng rng(99);
  for (int i = 0; i < 200; ++i) {
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.4 + 0.6 * rng.uniform());
    // Stars stay in the upper half of the image, with radii from 1 to 2.5 pixels.
    cairo_arc(cr, rng.uniform() * kImageWidth, rng.uniform() * kImageHeight * 0.5, 1 + 1.5 * rng.uniform(), 0, 6.283);
    // Filling also clears the current path; otherwise the next arc would be joined to this one by
    // a line.
    cairo_fill(cr);
  }
  // Clouds are painted after the stars and are partly transparent, so stars behind them are dimmed
  // rather than erased.
  for (int i = 0; i < 40; ++i) {
    const double x = rng.uniform() * kImageWidth, y = 250 + rng.uniform() * 500, r = 60 + rng.uniform() * 120;
    cairo_set_source_rgba(cr, 0.15, 0.1, 0.25, 0.55);
    cairo_arc(cr, x, y, r, 0, 6.283);
    cairo_fill(cr);
  }
  cairo_set_source_rgba(cr, 0.9, 0.95, 1.0, 0.9);
  cairo_set_line_width(cr, 6);
  double x = 1300, y = 0;
  cairo_move_to(cr, x, y);
  // Each segment drops 40 to 90 pixels and shifts at most 60 sideways, so the fork takes between 8
  // and 18 segments. The last point lands at or past 700 but above 790, well inside the image.
  while (y < 700) {
    x += rng.bipolar() * 60;
    y += 40 + rng.uniform() * 50;
    cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  std::vector<uint8_t> png;
  // Cairo hands over the PNG in pieces, and each call appends its piece. The lambda captures
  // nothing, because it must convert to a plain C function pointer; the vector travels through the
  // closure argument instead.
  cairo_surface_write_to_png_stream(
      surface.get(),
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  return png;
}

}  // namespace

void addModchartJobs(JobList& jobs) {
  // Only queues the work: the image is drawn and both files are written when the job runs.
  jobs.push_back({"modchart", [](ContentTree& tree) {
                    const std::string folder = std::string("data/") + kSong + "/";
                    tree.writeText("default", folder + "modchart.lua", kScript);
                    // Read from disk by the script host, so it stays out of every manifest.
                    tree.writeRaw("assets/" + folder + "duelSky.png", skyImage());
                  }});
}
