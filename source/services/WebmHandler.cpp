/*
 * Passes commands to a replaceable video player and turns the player's events into flags for
 * others to read. makePlayer() has to come first: until then the playback calls do nothing, though
 * the path and the pause flag are still recorded. A later video needs source() and then
 * updatePlayer(), which reuses the same player and its listeners.
 */
#include "services/WebmHandler.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"
#include "engine/video/WebmPlayer.h"
#include "services/GlobalVideo.h"

WebmHandler::WebmHandler(PlayerFactory makePlayer) : factory_(std::move(makePlayer)) {
  if (!factory_) factory_ = [] { return std::make_shared<WebmPlayer>(); };
}

void WebmHandler::source(const std::string& path) {
  if (!path.empty()) vidPath = path;
}

bool WebmHandler::makePlayer() {
  webm = factory_();
  const bool opened = openCurrentPath();
  // The listeners hold a bare pointer to this handler, so it must stay alive and in place while
  // the player can fire events. They are added after the opening, so an event fired during it sets
  // no flag.
  webm->addEventListener("play", [this] { onPlay(); });
  webm->addEventListener("complete", [this] { onEnd(); });
  webm->addEventListener("stop", [this] { onStop(); });
  webm->addEventListener("restart", [this] { onRestart(); });
  webm->visible = false;
  initialized = true;
  return opened;
}

bool WebmHandler::updatePlayer() { return webm && openCurrentPath(); }

// Paths are relative to the game's folder, not to wherever the process was started.
bool WebmHandler::openCurrentPath() {
  if (vidPath.empty()) return false;
  const std::filesystem::path path = vidPath;
  // An absolute path is used as it is; a relative one is joined to the asset root.
  return webm->open(path.is_absolute() ? path : Assets::root() / path, false);
}

void WebmHandler::play() {
  if (initialized) webm->play();
}

void WebmHandler::stop() {
  if (initialized) webm->stop();
}

void WebmHandler::restart() {
  if (initialized) webm->restart();
}

void WebmHandler::pause() {
  if (webm) webm->setPlaying(false);
  paused = true;
}

void WebmHandler::resume() {
  if (webm) webm->setPlaying(true);
  paused = false;
}

void WebmHandler::togglePause() {
  // The old flag is the new playing state: paused true means play now, and the flag then turns
  // false.
  if (webm) webm->setPlaying(paused);
  paused = !paused;
}

void WebmHandler::clearPause() {
  paused = false;
  if (webm) webm->removePause();
}

void WebmHandler::show() {
  if (webm) webm->visible = true;
}

void WebmHandler::hide() {
  if (webm) webm->visible = false;
}

void WebmHandler::alpha() {
  if (webm) webm->alpha = GlobalVideo::daAlpha1;
}

void WebmHandler::unalpha() {
  if (webm) webm->alpha = GlobalVideo::daAlpha2;
}

void WebmHandler::update(double /*elapsed*/) {
  if (!webm) return;
  // Indices 0 to 3 give x, y, width and height; one without a value counts as 0.
  webm->x = GlobalVideo::calc(0).value_or(0);
  webm->y = GlobalVideo::calc(1).value_or(0);
  webm->width = GlobalVideo::calc(2).value_or(0);
  webm->height = GlobalVideo::calc(3).value_or(0);
}

void WebmHandler::onEnd() {
  ZV_TRACE("IT ENDED!");
  ended = true;
}
