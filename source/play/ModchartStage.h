#pragma once
// What a song's script may reach on the play screen. The play screen gives its own; tests
// give a small fake.
#include <memory>
#include <string>

class FlxCamera;
class FlxSprite;

class ModchartStage {
 public:
  virtual ~ModchartStage() = default;
  // "boyfriend", "dad" or "girlfriend"; null for any other name.
  virtual std::shared_ptr<FlxSprite> character(const std::string& name) = 0;
  // Receptor 0..7 of the strum line (the opponent's four first); null outside.
  virtual std::shared_ptr<FlxSprite> receptor(int index) = 0;
  virtual int receptorCount() = 0;
  // The notes on screen in the group's current order; null outside.
  virtual int renderedNoteCount() = 0;
  virtual std::shared_ptr<FlxSprite> renderedNote(int index) = 0;
  virtual FlxCamera& gameCamera() = 0;
  virtual FlxCamera& hudCamera() = 0;
  // Behind: the three characters are taken off and added again after the sprite.
  virtual void addSprite(const std::shared_ptr<FlxSprite>& sprite, bool behindCharacters) = 0;
  // Takes a sprite off the screen, closing the gap.
  virtual void removeSprite(const std::shared_ptr<FlxSprite>& sprite) = 0;
  // The chart's song name, as written.
  virtual std::string songName() = 0;
};
