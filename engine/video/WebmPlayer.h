#pragma once
// Plays the video track of a WebM file: libwebm demuxes it, libvpx decodes the frames as
// their time comes, and the newest picture goes to a streaming YUV texture.
#include <memory>
#include <optional>

#include "engine/video/VideoPlayer.h"
#include "engine/video/VpxDecoder.h"
#include "engine/video/WebmFile.h"

struct SDL_Texture;

class WebmPlayer : public VideoPlayer {
 public:
  WebmPlayer();
  ~WebmPlayer() override;
  WebmPlayer(const WebmPlayer&) = delete;
  WebmPlayer& operator=(const WebmPlayer&) = delete;
  // Frees every player's texture made for the renderer; call it before destroying the
  // renderer, which would otherwise leave players holding textures it already freed.
  static void forgetRenderer(SDL_Renderer* renderer);

  bool open(const std::filesystem::path& path, bool ownSound) override;
  void play() override;
  void stop() override;
  void restart() override;
  void setPlaying(bool on) override { playing_ = on; }
  bool playing() const override { return playing_; }
  void removePause() override { playing_ = true; }
  int renderedCount() const override { return rendered_; }
  bool wasHitOnce() const override { return wasHitOnce_; }
  void step(double elapsed) override;
  void draw(SDL_Renderer* renderer) override;
  void releaseTexture() override;

  bool isOpen() const { return file_.has_value(); }
  int frameCount() const { return file_ ? static_cast<int>(file_->frames.size()) : 0; }
  int pictureWidth() const { return file_ ? file_->width : 0; }
  int pictureHeight() const { return file_ ? file_->height : 0; }
  // The newest decoded picture in I420, null before the first frame.
  const struct vpx_image* picture() const { return shown_; }
  bool holdsTexture() const { return texture_ != nullptr; }

 private:
  void rewind();
  static constexpr double kFastestFps = 120;
  int mostFramesFor(double elapsed) const;
  void decodeDueFrames(double elapsed);
  bool uploadPicture(SDL_Renderer* renderer);

  std::optional<WebmFile> file_;
  std::unique_ptr<VpxDecoder> decoder_;
  const struct vpx_image* shown_ = nullptr;
  size_t next_ = 0;        // next frame to decode
  double clockMs_ = 0;     // the video's own clock
  bool running_ = false;   // between play/restart and stop/completion
  bool playing_ = true;    // the playing switch
  int rendered_ = 0;
  bool wasHitOnce_ = false;
  bool pictureChanged_ = false;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureOwner_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
};
