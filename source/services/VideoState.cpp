/*
 * Plays one video over a black screen, with a frame count and a sound taken from files beside it,
 * then switches to the target state. create() opens and starts the shared player from GlobalVideo;
 * each update() first aligns the sound, then updates the player, handles keys and clears the
 * player's event flags. Leaving goes through leave(), where notDone lets the switch happen once
 * and stops further work in update(). The flags are cleared last because handleKeys() has to read
 * them first.
 */
#include "services/VideoState.h"

#include <algorithm>
#include <cctype>

#include "core/Controls.h"
#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "services/GlobalVideo.h"

VideoState::VideoState(std::string source, std::shared_ptr<FlxState> toTrans, int frameSkipLimit, bool autoPause)
    : leSource(std::move(source)), transClass(std::move(toTrans)), autoPause(autoPause) {
  // -1 leaves the player's own limit alone. Any other value is written to the shared player, not
  // kept in this screen.
  if (frameSkipLimit != -1 && GlobalVideo::isWebm && GlobalVideo::getWebm() && GlobalVideo::getWebm()->webm)
    GlobalVideo::getWebm()->webm->SKIP_STEP_LIMIT = frameSkipLimit;
}

// Skips leading blanks and stops at the first character that is no digit: " 1200 frames" gives
// 1200, while "-5" and "abc" give 0.
int VideoState::readFrameCount(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  long long count = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && count < 1000000000; ++i)
    count = count * 10 + (text[i] - '0');
  return static_cast<int>(count);
}

// "a/cut.webm" with ".ogg" becomes "a/cut.ogg". A path without that exact lower-case ending keeps
// its whole name, so "a/cut" also becomes "a/cut.ogg".
std::string VideoState::besideVideo(const std::string& path, const std::string& extension) {
  const std::string webm = ".webm";
  if (path.size() >= webm.size() && path.compare(path.size() - webm.size(), webm.size(), webm) == 0)
    return path.substr(0, path.size() - webm.size()) + extension;
  return path + extension;
}

void VideoState::create() {
  MusicBeatState::create();
  // The picture runs from the first frame, under the in-transition too, and the sound
  // must follow it there.
  persistentUpdate = true;
  // The global setting, not this screen's autoPause member, which concerns the music. leave()
  // turns it on again.
  FlxG::autoPause = false;
  doShit = false;
  WebmHandler* video = GlobalVideo::get();

  const std::string frameFile = besideVideo(leSource, ".txt");
  if (video && Assets::exists(frameFile, AssetType::TEXT)) videoFrames = readFrameCount(Assets::getText(frameFile));
  else if (video && !leSource.empty()) ZV_TRACE("No frame count for " + leSource + "; its sound plays without resync.");

  if (FlxG::sound.music) {
    // Kept so that leave() can restore it.
    fuckingVolume = FlxG::sound.music->volume();
    FlxG::sound.music->setVolume(0);
  }
  auto black = std::make_shared<FlxSprite>(0, 0);
  black->makeGraphic(FlxG::width, FlxG::height, FlxColors::BLACK);
  add(black);

  defaultText = "If Your On HTML5\nTap Anything...\nThe Bottom Text Indicates If You\nAre Using HTML5...\n\n"
                "You Are Not Using HTML5...\nThe Video Didnt Load!";
  txt = std::make_shared<FlxText>(0, 0, FlxG::width, defaultText, 32);
  txt->setFormat("VCR OSD Mono", 32, FlxColors::WHITE, "center");
  txt->updateHitbox();
  txt->screenCenter();
  add(txt);

  // An empty path would replay the last video, and a file that cannot be opened shows
  // nothing: either way the cutscene is skipped.
  if (!video || leSource.empty()) {
    ZV_TRACE("No video to play" + (leSource.empty() ? std::string() : ": " + leSource));
    leave();
    return;
  }
  video->source(leSource);
  // The handler is shared, so a pause left from an earlier video would otherwise carry over into
  // this one.
  video->clearPause();
  // Opens the path given to source() above, so the order of the two matters.
  if (!video->updatePlayer()) {
    leave();
    return;
  }
  startSound();
  video->show();
  video->restart();
  if (syncing_) placeSoundAtPicture(*video);
  // From here on syncSound() may correct drift.
  doShit = true;

  if (autoPause && FlxG::sound.music && FlxG::sound.music->playing()) {
    // Set only when this screen did the pausing, so leave() does not start music that was already
    // silent.
    musicPaused = true;
    FlxG::sound.music->pause();
  }
}

void VideoState::startSound() {
  const std::string soundId = besideVideo(leSource, ".ogg");
  if (!Assets::exists(soundId, AssetType::MUSIC) && !Assets::exists(soundId, AssetType::SOUND)) return;
  useSound = true;
  vidSound = FlxG::sound.play(soundId);
  // Without a frame count the video's position is unknown: the sound just plays along.
  syncing_ = videoFrames > 0;
}

// Where the picture stands (its start, after the restart). Parked at its end instead, the
// sound would run out before a resync could move it.
void VideoState::placeSoundAtPicture(WebmHandler& video) {
  // Both multipliers start equal, so the first syncSound() sees a change only if the picture has
  // moved away from or back to its first frame. At frame 300 of 600 the fraction is 0.5, which
  // puts a 10000 ms sound at 5000 ms.
  soundMultiplier = prevSoundMultiplier = shownFraction(video);
  vidSound->setTime(vidSound->length() * soundMultiplier);
}

double VideoState::shownFraction(WebmHandler& video) const {
  // Needs videoFrames above 0, which syncing_ guarantees to its callers. The clamp covers a frame
  // file that counts fewer frames than the player renders.
  return std::clamp(static_cast<double>(video.webm->renderedCount()) / videoFrames, 0.0, 1.0);
}

void VideoState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  WebmHandler* video = GlobalVideo::get();
  if (!video || !notDone) return;
  if (useSound && syncing_ && vidSound) syncSound(*video);
  if (notDone && FlxG::sound.music) FlxG::sound.music->setVolume(0);
  video->update(elapsed);
  handleKeys(*video);
  video->restarted = false;
  video->played = false;
  video->stopped = false;
  video->ended = false;
}

void VideoState::syncSound(WebmHandler& video) {
  const bool wasHitOnce = video.webm->wasHitOnce();
  soundMultiplier = shownFraction(video);
  if (doShit) {
    const double target = vidSound->length() * soundMultiplier;
    const double position = vidSound->time();
    // With a target of 5000 ms, a sound at 4960 is left to run, while one at 4950 or 5050 jumps to
    // 5000. Seeking on each small difference would make the sound stutter.
    if (position >= target + kResyncMs || position <= target - kResyncMs) vidSound->setTime(target);
  }
  if (wasHitOnce) {
    // The picture has gone back to its start: hold the sound there until frames appear again.
    if (soundMultiplier == 0 && prevSoundMultiplier != 0) {
      vidSound->pause();
      vidSound->setTime(0);
    }
    // The first frames after such a hold: let the sound go on from where the picture is now.
    if (soundMultiplier != 0 && prevSoundMultiplier == 0) {
      vidSound->resume();
      vidSound->setTime(vidSound->length() * soundMultiplier);
    }
    prevSoundMultiplier = soundMultiplier;
  }
}

void VideoState::handleKeys(WebmHandler& video) {
  if (controls().RESET()) video.restart();
  if (FlxG::keys.justPressed(FlxKey::P)) {
    txt->setText(pauseText);
    ZV_TRACE("PRESSED PAUSE");
    video.togglePause();
    // togglePause() has already flipped the flag, so it holds the new state here.
    pauseSoundWithPicture(video.paused);
    if (video.paused) {
      video.alpha();
    } else {
      video.unalpha();
      txt->setText(defaultText);
    }
  }
  const bool accept = controls().ACCEPT();
  // A stop by itself hides the picture but stays on this screen; only ACCEPT or the end of the
  // video goes on to leave().
  if (accept || video.ended || video.stopped) {
    txt->visible = false;
    video.hide();
    video.stop();
  }
  if (accept || video.ended) {
    if (vidSound) vidSound->stop();  // not heard over the out-transition
    txt->setText(pauseText);
    leave();
  }
  if (notDone && (video.played || video.restarted)) video.show();  // never over the next screen
}

// A held picture with a running sound would be pulled back by every resync.
void VideoState::pauseSoundWithPicture(bool paused) {
  // A video without a sound file has nothing to hold.
  if (!vidSound) return;
  if (paused) vidSound->pause();
  else vidSound->resume();
}

void VideoState::leave() {
  if (!notDone) return;
  // Set before anything else, so a second call returns early and handleKeys() does not show the
  // video again.
  notDone = false;
  if (FlxG::sound.music) FlxG::sound.music->setVolume(fuckingVolume);
  if (musicPaused) {
    musicPaused = false;
    FlxG::sound.music->resume();
  }
  FlxG::autoPause = true;
  FlxG::switchState(transClass);
}
