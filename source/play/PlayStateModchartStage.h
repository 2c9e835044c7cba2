/*
 * Lets code that knows only the ModchartStage interface reach a running PlayState, handing out its
 * live objects rather than copies.
 */
#pragma once
// The play screen as a script sees it: its characters, receptors, notes and cameras.
#include "play/ModchartStage.h"

class PlayState;

class PlayStateModchartStage : public ModchartStage {
 public:
  explicit PlayStateModchartStage(PlayState& play) : play_(play) {}
  std::shared_ptr<FlxSprite> character(const std::string& name) override;
  std::shared_ptr<FlxSprite> receptor(int index) override;
  int receptorCount() override;
  int renderedNoteCount() override;
  std::shared_ptr<FlxSprite> renderedNote(int index) override;
  FlxCamera& gameCamera() override;
  FlxCamera& hudCamera() override;
  void addSprite(const std::shared_ptr<FlxSprite>& sprite, bool behindCharacters) override;
  void removeSprite(const std::shared_ptr<FlxSprite>& sprite) override;
  std::string songName() override;

 private:
  // Borrowed, not owned: the screen must outlive this object, because its lookups read through
  // this reference.
  PlayState& play_;
};
