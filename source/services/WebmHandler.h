#pragma once
// The game's handle on the shared video player: the path to play, the player's events as
// flags the video screen polls each frame (it clears them; the handler never does), and
// the handler's own pause state.
#include <functional>
#include <memory>
#include <string>

#include "engine/video/VideoPlayer.h"

class WebmHandler {
 public:
  using PlayerFactory = std::function<std::shared_ptr<VideoPlayer>()>;
  // Without a factory the handler plays WebM files; tests give it a fake player.
  explicit WebmHandler(PlayerFactory makePlayer = nullptr);

  std::shared_ptr<VideoPlayer> webm;  // null until makePlayer
  std::string vidPath;
  bool initialized = false;
  bool stopped = false;
  bool restarted = false;
  bool played = false;
  bool ended = false;
  bool paused = false;

  // Ignores an empty path.
  void source(const std::string& path);
  // Makes the hidden player and opens vidPath on it. The player is made even when the
  // file cannot be opened (the result says so), so a later video can still play.
  bool makePlayer();
  // Reopens the player on the current vidPath; false when it cannot be played.
  bool updatePlayer();

  void play();
  void stop();
  void restart();
  void pause();
  void resume();
  void togglePause();
  void clearPause();
  void show();
  void hide();
  void alpha();
  void unalpha();
  // Letterboxes the picture into the window.
  void update(double elapsed);

  void onPlay() { played = true; }
  void onStop() { stopped = true; }
  void onRestart() { restarted = true; }
  void onEnd();

 private:
  bool openCurrentPath();
  PlayerFactory factory_;
};
