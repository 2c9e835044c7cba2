#pragma once
// A video picture on the display list, drawn in window pixels above the game. Besides
// play, stop and restart it has a playing switch, a remove-pause call, the events
// "play", "complete", "stop" and "restart", its count of frames drawn and its
// frame-skip limit. Events run at once, on the caller's thread.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;

  std::string name;
  double x = 0, y = 0, width = 0, height = 0;
  bool visible = true;
  double alpha = 1;
  // The most frames one step may pass over; 0 leaves only the player's own ceiling. When
  // a slow frame hits the limit the video falls behind rather than jumping.
  int SKIP_STEP_LIMIT = 0;

  // Opens a file, stopped at its start. `ownSound` false keeps the player's own audio off
  // (the game plays the sound beside the video itself). False when it cannot be played.
  virtual bool open(const std::filesystem::path& path, bool ownSound) = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual void restart() = 0;
  virtual void setPlaying(bool on) = 0;  // the playing switch: off holds the picture
  virtual bool playing() const = 0;
  virtual void removePause() = 0;
  virtual int renderedCount() const = 0;  // frames drawn since the start of the video
  virtual bool wasHitOnce() const = 0;    // the player has stepped a frame of this video
  // One frame of the game loop; `elapsed` in seconds.
  virtual void step(double elapsed) = 0;
  virtual void draw(SDL_Renderer* renderer) = 0;
  // Frees what belongs to the renderer, before the renderer goes.
  virtual void releaseTexture() {}

  void addEventListener(const std::string& event, std::function<void()> listener);

 protected:
  void dispatch(const std::string& event);

 private:
  std::map<std::string, std::vector<std::function<void()>>> listeners_;
};
