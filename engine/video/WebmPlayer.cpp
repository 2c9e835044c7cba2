/*
 * Plays a demuxed video against its own clock. step advances clockMs_ and decodes the frames due
 * by then, leaving the newest picture in shown_; draw uploads that picture when pictureChanged_ is
 * set and copies the texture to the renderer. A set of live players lets forgetRenderer release
 * the textures made by one renderer.
 */
#include "engine/video/WebmPlayer.h"

#include <SDL.h>
#include <vpx/vpx_image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Trace.h"

namespace {

// Never destroyed: the shared player is a static that may outlive any other static.
std::set<WebmPlayer*>& livePlayers() {
  static auto* players = new std::set<WebmPlayer*>;
  return *players;
}

}  // namespace

WebmPlayer::WebmPlayer() { livePlayers().insert(this); }

WebmPlayer::~WebmPlayer() {
  livePlayers().erase(this);
  releaseTexture();
}

// Has to run while the renderer still exists: SDL destroys a renderer's textures along with it,
// which would leave texture_ dangling.
void WebmPlayer::forgetRenderer(SDL_Renderer* renderer) {
  for (WebmPlayer* player : livePlayers())
    if (player->textureOwner_ == renderer) player->releaseTexture();
}

bool WebmPlayer::open(const std::filesystem::path& path, bool /*ownSound: the track is video only*/) {
  running_ = false;
  decoder_.reset();
  // The picture belongs to the decoder just destroyed, so the pointer must go with it.
  shown_ = nullptr;
  std::string error;
  file_ = WebmFile::read(path, error);
  if (file_) {
    try {
      decoder_ = std::make_unique<VpxDecoder>(file_->codec);
    } catch (const std::exception& e) {
      error = e.what();
      // Dropping the file too keeps the rule that a set file_ comes with a decoder, which
      // decodeDueFrames relies on.
      file_.reset();
    }
  }
  if (!file_) ZV_TRACE(error);
  rewind();
  wasHitOnce_ = false;
  return file_.has_value();
}

void WebmPlayer::rewind() {
  next_ = 0;
  clockMs_ = 0;
  rendered_ = 0;
  // With no picture, draw paints nothing until a step decodes a frame again.
  shown_ = nullptr;
  pictureChanged_ = true;
}

void WebmPlayer::play() {
  if (!file_) return;
  // The running_ test matters while the last frame is up: everything is decoded by then, yet
  // another play must not start the video over.
  if (!running_ && next_ >= file_->frames.size()) rewind();  // played to its end before
  running_ = true;
  playing_ = true;
  dispatch("play");
}

void WebmPlayer::stop() {
  running_ = false;
  rewind();
  dispatch("stop");
}

void WebmPlayer::restart() {
  if (!file_) return;
  rewind();
  running_ = true;
  playing_ = true;
  dispatch("restart");
}

void WebmPlayer::step(double elapsed) {
  if (!file_ || !running_ || !playing_) return;
  clockMs_ += elapsed * 1000.0;
  decodeDueFrames(elapsed);
  // Having decoded every frame is not the end, as the last one still has its duration to run.
  // running_ goes off before the dispatch, so a listener may call play or restart and have it
  // last.
  if (next_ >= file_->frames.size() && clockMs_ >= file_->durationMs()) {
    running_ = false;
    dispatch("complete");
  }
}

// However a file times its frames (all of them at once, say), a step decodes no more
// than a video of kFastestFps would show in it.
int WebmPlayer::mostFramesFor(double elapsed) const {
  // The + 1 lets a step of zero length still decode one frame, and the clamp bounds the value
  // before it becomes an int.
  const double most = std::ceil(std::clamp(elapsed, 0.0, 3600.0) * kFastestFps) + 1;
  const int ceiling = static_cast<int>(most);
  return SKIP_STEP_LIMIT > 0 ? std::min(SKIP_STEP_LIMIT, ceiling) : ceiling;
}

void WebmPlayer::decodeDueFrames(double elapsed) {
  const auto& frames = file_->frames;
  const int most = mostFramesFor(elapsed);
  int decoded = 0;
  while (next_ < frames.size() && frames[next_].timeMs <= clockMs_) {
    if (decoded >= most) {
      // The limit is at least 1, so a frame was decoded in this step and next_ - 1 is valid. With
      // frames at 0, 40, 80 and 120 ms, a clock of 130 and a limit of 2, frames 0 and 40 are
      // decoded and the clock returns to 40.
      clockMs_ = frames[next_ - 1].timeMs;  // fall behind rather than jump
      break;
    }
    // Every frame passed over is decoded too, since later ones may be predicted from it. One that
    // yields no picture leaves the previous one showing.
    if (const vpx_image* image = decoder_->decode(frames[next_])) shown_ = image;
    pictureChanged_ = true;
    ++next_;
    ++rendered_;
    ++decoded;
    wasHitOnce_ = true;
  }
}

bool WebmPlayer::uploadPicture(SDL_Renderer* renderer) {
  if (!shown_ || shown_->fmt != VPX_IMG_FMT_I420) return false;
  const int w = static_cast<int>(shown_->d_w), h = static_cast<int>(shown_->d_h);
  // A texture is tied to the renderer that made it and has a fixed size, so a change in either
  // calls for a new one.
  if (texture_ && (textureOwner_ != renderer || textureWidth_ != w || textureHeight_ != h)) releaseTexture();
  if (!texture_) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return false;
    textureOwner_ = renderer;
    textureWidth_ = w;
    textureHeight_ = h;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    // A new texture is empty, so the picture must be uploaded even if the previous texture already
    // had it.
    pictureChanged_ = true;
  }
  if (pictureChanged_) {
    SDL_UpdateYUVTexture(texture_, nullptr, shown_->planes[VPX_PLANE_Y], shown_->stride[VPX_PLANE_Y],
                         shown_->planes[VPX_PLANE_U], shown_->stride[VPX_PLANE_U], shown_->planes[VPX_PLANE_V],
                         shown_->stride[VPX_PLANE_V]);
    pictureChanged_ = false;
  }
  return true;
}

void WebmPlayer::draw(SDL_Renderer* renderer) {
  if (!renderer || !visible || alpha <= 0 || width <= 0 || height <= 0) return;
  if (!uploadPicture(renderer)) return;
  // Maps 0 to 1 onto 0 to 255: an alpha of 0.5 gives 127.5, which rounds to 128.
  SDL_SetTextureAlphaMod(texture_, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
  const SDL_FRect dest{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
  SDL_RenderCopyF(renderer, texture_, nullptr, &dest);
}

// Can be called repeatedly; shown_ is kept, so the next draw can build a new texture from it.
void WebmPlayer::releaseTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureOwner_ = nullptr;
}
