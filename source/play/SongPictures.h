#pragma once
// The pictures a song first shows in the middle of play: the count-in's, the ratings and
// combo digits, and the sheet of the character the game over shows. Held from the set-up,
// each read and made a texture ahead, so the frame that first shows one does not read a
// file (the game-over sheet alone took a frame of 80 ms in a real window).
#include <memory>
#include <string>
#include <vector>

class FlxFramesCollection;
class FlxGraphic;

class SongPictures {
 public:
  explicit SongPictures(const std::string& stage);

  // The image keys of "ready", "set" and "go" on a stage.
  static const std::vector<std::string>& countIn(const std::string& stage);
  // The image id of a rating ("sick" ...) or a combo digit ("num0" ...) on a stage.
  static std::string ratingImage(const std::string& stage, const std::string& key);

 private:
  void hold(std::shared_ptr<FlxGraphic> graphic);

  std::vector<std::shared_ptr<FlxGraphic>> images_;
  std::shared_ptr<FlxFramesCollection> gameOverSheet_;
};
