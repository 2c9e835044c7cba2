/*
 * Runs a typed conversation from a list of lines, with the song name choosing music, box art and
 * portraits. update() drives it: when the box's opening animation ends the first line starts, and
 * each later key press drops the front line or, on the last one, begins closing, which ends in
 * finishThing and kill(). Songs without a box get only the tinted backdrop, and a null box marks
 * that state. Timer callbacks capture this, so the timers are tracked and cancelled on
 * destruction.
 */
#include "stage/DialogueBox.h"

#include <algorithm>
#include <cctype>

#include "core/Paths.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTypeText.h"
#include "engine/tween/FlxTimer.h"
#include "play/PlayState.h"

namespace {

std::string lower(std::string s) {
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool pixelSong(const std::string& song) { return song == "kohai" || song == "roses" || song == "thorns"; }
bool ownSong(const std::string& song) { return song == "approaching" || song == "until"; }

struct AtlasBox {
  const char* atlas;
  const char* prefix;
  int restFrame;
};

// restFrame is the frame of the opening clip that the box holds once open. makeBox() calls this
// only for pixel songs, so the last return serves kohai.
AtlasBox atlasBoxFor(const std::string& song) {
  if (song == "roses") return {"retro/pixelUI/dialogueBox-kohaiMad", "KOHAI ANGRY IMPACT SPEECH", 4};
  if (song == "thorns") return {"retro/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", 11};
  return {"retro/pixelUI/dialogueBox-pixel", "Text Box Appear", 4};
}

std::shared_ptr<FlxSprite> portrait(const std::string& atlas, const std::string& prefix, double x, double y) {
  auto sprite = std::make_shared<FlxSprite>(x, y);
  sprite->setFrames(Paths::getSparrowAtlas(atlas));
  sprite->animation.addByPrefix("enter", prefix, 24, false);
  return sprite;
}

}  // namespace

DialogueBox::DialogueBox(bool, std::vector<std::string>& list) : FlxSpriteGroup(0, 0), dialogueList(list) {
  // Lowercased once for all later comparisons. Without a loaded song the name is empty and
  // makeBox() returns false.
  song_ = PlayState::SONG ? lower(PlayState::SONG->song) : "";
  const char* music = song_ == "thorns" ? "LunchboxScary" : (song_ == "approaching" || song_ == "kohai" || song_ == "until") ? "Lunchbox" : nullptr;
  if (music) {
    FlxG::sound.playMusic(Paths::music(music), 0);
    FlxG::sound.music->fadeIn(1, 0, 0.8);
  }
  bgFade = std::make_shared<FlxSprite>(-200, -200);
  bgFade->makeGraphic(static_cast<int>(FlxG::width * 1.3), static_cast<int>(FlxG::height * 1.3), 0xFFB3DFD8);
  bgFade->scrollFactor.set(0, 0);
  bgFade->setAlpha(0);
  add(bgFade);
  // Five steps of 0.14 bring the backdrop from 0 to 0.7 in about 4.15 s; the minimum holds it
  // there despite rounding.
  startTimer(0.83, [this] { bgFade->setAlpha(std::min(bgFade->alpha() + 0.14, 0.7)); }, 5);
  // Portraits and texts stay null as well from here; update() tests box before it touches them.
  if (!makeBox()) return;
  // Portraits are added before the box and texts after it, because a group draws its members in
  // the order they were added.
  makePortraits();
  box->animation.play("normalOpen");
  if (PlayState::curStage != "vireelStage")
    box->setGraphicSize(static_cast<int>(box->width * PlayState::daPixelZoom * 0.9));
  // Centring uses the width, so the hitbox has to match the new scale first.
  box->updateHitbox();
  add(box);
  box->screenCenter(FlxAxes::X);
  portraitLeft->screenCenter(FlxAxes::X);
  makeTexts();
}

// Cancels here as well as in onDestroy(); a second call finds timers_ empty and does nothing.
DialogueBox::~DialogueBox() { cancelTimers(); }

void DialogueBox::onDestroy() {
  cancelTimers();
  FlxSpriteGroup::onDestroy();
}

bool DialogueBox::makeBox() {
  if (!ownSong(song_) && !pixelSong(song_)) return false;
  box = std::make_shared<FlxSprite>(-20, 45);
  if (ownSong(song_)) {
    box->loadGraphic(Paths::image("dia"));
    box->setGraphicSize(static_cast<int>(box->width * PlayState::daPixelZoom * 0.9));
    box->y = 370;
    // The image is a still, so both names show frame 0. normalOpen must still exist and finish, or
    // update() would not open the dialogue.
    box->animation.add("normalOpen", {0}, 1, false);
    box->animation.add("normal", {0}, 1, false);
    return true;
  }
  if (song_ == "roses") FlxG::sound.play(Paths::sound("ANGRY_TEXT_BOX"));
  const AtlasBox look = atlasBoxFor(song_);
  box->setFrames(Paths::getSparrowAtlas(look.atlas));
  box->animation.addByPrefix("normalOpen", look.prefix, 24, false);
  box->animation.addByIndices("normal", look.prefix, {look.restFrame}, "", 24);
  if (song_ == "thorns") {
    auto face = std::make_shared<FlxSprite>(320, 170);
    face->loadGraphic(Paths::image("retro/spiritFaceForward"));
    face->setGraphicSize(static_cast<int>(face->width * 6));
    add(face);
  }
  return true;
}

void DialogueBox::makePortraits() {
  if (ownSong(song_)) {
    portraitLeft = portrait("Vireel/vireelPortrait", "vireelPortrait", -1500, 10);
  } else {
    portraitLeft = portrait("retro/kohaiPortrait", "Kohai Portrait Enter", -20, 40);
    portraitLeft->setGraphicSize(static_cast<int>(portraitLeft->width * PlayState::daPixelZoom * 0.9));
  }
  portraitRight = portrait("Vireel/bfPortrait", "Boyfriend portrait enter", 450, 15);
  for (const auto& side : {portraitLeft, portraitRight}) {
    side->updateHitbox();
    side->scrollFactor.set(0, 0);
    add(side);
    side->visible = false;
  }
}

void DialogueBox::makeTexts() {
  handSelect = std::make_shared<FlxSprite>(FlxG::width * 0.9, FlxG::height * 0.9);
  handSelect->loadGraphic(Paths::image("retro/pixelUI/hand_textbox"));
  add(handSelect);
  const int fieldWidth = static_cast<int>(FlxG::width * 0.6);
  // Sits 2 pixels right of and below swagDialogue and is added before it, which makes it the
  // shadow; update() copies the typed text over.
  dropText = std::make_shared<FlxText>(242, 502, fieldWidth, "", 32);
  dropText->setFont("Pixel Arial 11 Bold");
  dropText->setColor(0xFFD89494);
  add(dropText);
  swagDialogue = std::make_shared<FlxTypeText>(240, 500, fieldWidth, "", 32);
  swagDialogue->setFont("Pixel Arial 11 Bold");
  swagDialogue->setColor(0xFF3F2021);
  swagDialogue->sounds = {FlxG::sound.load(Paths::sound("pixelText"), 0.6)};
  add(swagDialogue);
}

void DialogueBox::cleanDialog() {
  if (dialogueList.empty()) return;
  const std::string& line = dialogueList[0];
  const auto firstColon = line.find(':');
  if (firstColon == std::string::npos) {
    curCharacter.clear();
  } else {
    const auto secondColon = line.find(':', firstColon + 1);
    // For ":bf: Hello" the colons are at 0 and 3, so the speaker is "bf", the text starts at 2 + 2
    // = 4 and trimming leaves "Hello".
    curCharacter = line.substr(firstColon + 1, secondColon == std::string::npos ? std::string::npos
                                                                                  : secondColon - firstColon - 1);
  }
  // Dialogue files are outside input: a start past the end gives an empty text.
  const size_t start = curCharacter.size() + 2;
  // line refers to this same element; trim() returns a new string before the assignment overwrites
  // it.
  dialogueList[0] = trim(start < line.size() ? line.substr(start) : "");
}

// Needs a non-empty list, which update() and advance() check before calling.
void DialogueBox::startDialogue() {
  cleanDialog();
  swagDialogue->resetText(dialogueList[0]);
  swagDialogue->start(0.04, true);
  std::shared_ptr<FlxSprite> show, hide;
  if (curCharacter == "bf") {
    show = portraitRight;
    hide = portraitLeft;
  } else if (curCharacter == "dad") {
    show = portraitLeft;
    hide = portraitRight;
  } else {
    // With another speaker both portraits stay as they were.
    return;
  }
  hide->visible = false;
  // The entrance plays only for a hidden side, so consecutive lines by one speaker do not repeat
  // it.
  if (!show->visible) {
    show->visible = true;
    show->animation.play("enter");
  }
}

void DialogueBox::update(double elapsed) {
  if (!box) {
    FlxSpriteGroup::update(elapsed);
    return;
  }
  // Repeated on each update because startDialogue() shows this portrait again for a "dad" line.
  if (song_ == "roses") portraitLeft->visible = false;
  if (song_ == "thorns") {
    portraitLeft->setColor(0xFF000000);
    swagDialogue->setColor(0xFFFFFFFF);
    dropText->setColor(0xFF000000);
  }
  dropText->setText(swagDialogue->text());
  const FlxAnimation* current = box->animation.curAnim();
  if (current && current->name == "normalOpen" && current->finished) {
    box->animation.play("normal");
    dialogueOpened = true;
  }
  if (dialogueOpened && !dialogueStarted) {
    dialogueStarted = true;
    if (dialogueList.empty())
      beginClosing();  // nothing to say: close at once
    else
      startDialogue();
  }
  if (FlxG::keys.justPressed(FlxKey::ANY) && dialogueStarted) {
    FlxG::sound.play(Paths::sound("clickText"), 0.8);
    advance();
  }
  FlxSpriteGroup::update(elapsed);
}

void DialogueBox::advance() {
  if (dialogueList.size() <= 1) {
    // The last line stays in the list, so further key presses land here; isEnding keeps them from
    // starting the closing timers twice.
    if (!isEnding) beginClosing();
    return;
  }
  dialogueList.erase(dialogueList.begin());
  startDialogue();
}

// Five ticks of 0.2 s take the box from alpha 1 to 0 and the backdrop from 0.7 to 0, finishing at
// 1 s. The callback follows at 1.2 s, after the fade.
void DialogueBox::beginClosing() {
  isEnding = true;
  if (song_ == "kohai" || song_ == "thorns") FlxG::sound.music->fadeOut(2.2, 0);
  startTimer(0.2, [this] {
    box->setAlpha(box->alpha() - 0.2);
    bgFade->setAlpha(bgFade->alpha() - 0.14);
    portraitLeft->visible = false;
    portraitRight->visible = false;
    swagDialogue->setAlpha(swagDialogue->alpha() - 0.2);
    dropText->setAlpha(swagDialogue->alpha());
  }, 5);
  startTimer(1.2, [this] {
    if (finishThing) finishThing();
    kill();
  }, 1);
}

std::shared_ptr<FlxTimer> DialogueBox::startTimer(double time, std::function<void()> tick, int loops) {
  auto timer = FlxTimer::create();
  timer->start(time, [tick](FlxTimer&) { tick(); }, loops);
  // Finished timers stay in the list until cancelTimers() clears it.
  timers_.push_back(timer);
  return timer;
}

void DialogueBox::cancelTimers() {
  for (auto& timer : timers_) timer->cancel();
  timers_.clear();
}
