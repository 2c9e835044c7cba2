#pragma once
// The pause overlay: dimmed screen, song name and difficulty, quiet looping music, and
// the rows "Resume", "Restart Song", "Exit to menu". Left and right shift the song's own
// offset by 1 ms and rename its marker; after the first shift "Resume" is gone.
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatSubstate.h"
#include "engine/group/FlxGroup.h"

class Alphabet;
class FlxSound;
class FlxText;

class PauseSubState : public MusicBeatSubstate {
 public:
  PauseSubState(double x, double y);

  void update(double elapsed) override;
  void changeSelection(int change = 0);

  const std::vector<std::string>& menuItems() const { return menuItems_; }
  int curSelected() const { return curSelected_; }
  bool offsetChanged() const { return offsetChanged_; }
  const FlxText& perSongOffset() const { return *perSongOffset_; }
  std::shared_ptr<FlxSound> pauseMusic() const { return pauseMusic_; }
  FlxTypedGroup<Alphabet>& rows() { return *grpMenuShit_; }

  static std::string offsetLine(double offset);
  static std::string musicId();  // the quiet loop under the menu

 protected:
  void onDestroy() override;

 private:
  void startMusic();
  void addHeader();
  void buildRows();
  void changeOffset(int step);
  void acceptSelected();
  void drawOnLastCamera();

  std::vector<std::string> menuItems_ = {"Resume", "Restart Song", "Exit to menu"};
  int curSelected_ = 0;
  bool offsetChanged_ = false;
  std::shared_ptr<FlxTypedGroup<Alphabet>> grpMenuShit_;
  std::shared_ptr<FlxSound> pauseMusic_;
  std::shared_ptr<FlxText> perSongOffset_;
};
