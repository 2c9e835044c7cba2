#pragma once
// A string drawn with the sprite-sheet font, laid out at once or typed glyph by glyph;
// as a menu row it eases toward the slot of its offset from the selected row.
#include <memory>
#include <string>
#include <vector>

#include "engine/group/FlxSpriteGroup.h"
#include "stage/AlphaCharacter.h"

class FlxTimer;

class Alphabet : public FlxTypedSpriteGroup<AlphaCharacter> {
 public:
  Alphabet(double x, double y, const std::string& text = "", bool bold = false, bool typed = false);
  ~Alphabet() override;

  double targetY = 0;
  bool isMenuItem = false;
  std::string text;
  std::string _finalText;
  double yMulti = 1;
  std::shared_ptr<AlphaCharacter> lastSprite;
  bool xPosResetted = false;
  bool lastWasSpace = false;
  std::vector<std::string> splitWords;
  bool isBold = false;

  void addText();
  void startTypedText();
  void doSplitWords();
  void update(double elapsed) override;

 protected:
  void onDestroy() override;

 private:
  struct TypingState {
    double pen = 0;
    int index = 0;
    int row = 0;
  };
  void typeNext(TypingState& state);
  void fitHitboxToGlyphs();
  void placeTypedGlyph(TypingState& state, const std::string& c, bool digit, bool symbol);

  std::shared_ptr<FlxTimer> typingTimer_;
};
