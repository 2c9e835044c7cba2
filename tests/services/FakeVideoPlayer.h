#pragma once
// A video player whose frame count the test sets; it records what the game asks of it.
#include <string>
#include <vector>

#include "engine/video/VideoPlayer.h"

class FakeVideoPlayer : public VideoPlayer {
 public:
  bool opens = true;  // what open() answers
  std::vector<std::string> opened;
  int rendered = 0;
  bool hit = false;
  bool switchOn = true;
  int restarts = 0, stops = 0;

  bool open(const std::filesystem::path& path, bool) override {
    opened.push_back(path.string());
    rendered = 0;
    hit = false;
    return opens;
  }
  void play() override { dispatch("play"); }
  void stop() override {
    ++stops;
    dispatch("stop");
  }
  void restart() override {
    ++restarts;
    rendered = 0;
    dispatch("restart");
  }
  void setPlaying(bool on) override { switchOn = on; }
  bool playing() const override { return switchOn; }
  void removePause() override { switchOn = true; }
  int renderedCount() const override { return rendered; }
  bool wasHitOnce() const override { return hit; }
  void step(double) override {}
  void draw(SDL_Renderer*) override {}

  // The video steps to `frame`.
  void showFrame(int frame) {
    rendered = frame;
    hit = true;
  }
  void complete() { dispatch("complete"); }
};
