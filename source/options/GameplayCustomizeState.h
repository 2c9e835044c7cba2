#pragma once
// Places the rating display: a still preview of the default stage with both receptor rows,
// where the "sick" sprite is dragged with the mouse. Positions are in the HUD camera's
// coordinates, the ones the play screen draws the rating display in.
#include <memory>

#include "core/MusicBeatState.h"
#include "engine/group/FlxGroup.h"

class Boyfriend;
class Character;
class FlxCamera;
class FlxSprite;

class GameplayCustomizeState : public MusicBeatState {
 public:
  static constexpr int menuBpm = 102;

  GameplayCustomizeState();
  void create() override;
  void update(double elapsed) override;
  void beatHit() override;
  void generateStaticArrows(int player);

  double defaultX;
  double defaultY;
  std::shared_ptr<FlxSprite> background;
  std::shared_ptr<FlxSprite> curt;
  std::shared_ptr<FlxSprite> front;
  std::shared_ptr<FlxSprite> sick;
  std::shared_ptr<Boyfriend> bf;
  std::shared_ptr<Character> dad;
  std::shared_ptr<FlxSprite> strumLine;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> strumLineNotes;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> playerStrums;
  std::shared_ptr<FlxCamera> camHUD;

 private:
  void buildStage();
  void dragRating();
  bool stored_ = false;
};
