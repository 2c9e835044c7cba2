// A look at the actors drawn from the generated content, not a check: run with
// --gtest_also_run_disabled_tests --gtest_filter='*Gallery*'; PNGs land in ./gallery/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/ManifestResources.h"
#include "core/Paths.h"
#include "engine/assets/Assets.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "play/PlayState.h"
#include "stage/Alphabet.h"
#include "stage/BackgroundDancer.h"
#include "stage/BackgroundGirls.h"
#include "stage/Character.h"
#include "stage/CharacterTable.h"
#include "stage/DialogueBox.h"
#include "stage/HealthIcon.h"
#include "stage/Note.h"
#include "support/GameHarness.h"
#include "support/TestOutput.h"

namespace {

namespace fs = std::filesystem;

// Screen that holds one subject at a time. Clearing only takes the old subject off the list, so a
// caller that keeps its own pointer can show the same object again later.
class GalleryState : public FlxState {
 public:
  void show(std::shared_ptr<FlxBasic> subject) {
    clear();
    add(std::move(subject));
  }
};

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path run = ZV_RUN_DIR;
    // A skip here leaves the harness pointer null, which the reset in TearDown accepts.
    if (!fs::exists(run / "manifest" / "default.json")) GTEST_SKIP() << "no generated content in " << run;
    Assets::unloadAll();
    Assets::setRoot(run);
    ManifestResources::init(Dynamic());  // the libraries and the fonts, as the game declares them
    out_ = testOutputDir("gallery");
    // The factory must hand out a GalleryState, because state() casts the current screen without
    // checking its type.
    harness_ = std::make_unique<GameHarness>([] { return std::make_shared<GalleryState>(); });
    harness_->runFrames(1);
  }
  void TearDown() override { harness_.reset(); }

  void shoot(std::shared_ptr<FlxBasic> subject, const std::string& name) {
    state().show(std::move(subject));
    // A step of zero seconds draws the subject without moving its animations or timers on, so the
    // picture shows the pose the caller set.
    harness_->runFrames(1, 0);
    harness_->screenshot((out_ / (name + ".png")).string());
  }
  GalleryState& state() { return static_cast<GalleryState&>(*FlxG::state()); }
  // Pixel characters grow x6 about their frame centre: move the drawn frame into the middle
  // of the screen so the whole figure shows.
  static void centreDrawnFrame(FlxSprite& sprite) {
    // Scaling about the origin moves the left edge by origin * (1 - scale). With x 300, no offset,
    // origin 50, scale 6 and a frame 100 wide, the drawn width is 600 and the left edge 300 - 250
    // = 50. On a screen 1280 wide the edge belongs at 340, so x grows by 290.
    const double w = sprite.frameWidth * sprite.scale.x, h = sprite.frameHeight * sprite.scale.y;
    const double left = sprite.x - sprite.offset.x + sprite.origin.x * (1 - sprite.scale.x);
    const double top = sprite.y - sprite.offset.y + sprite.origin.y * (1 - sprite.scale.y);
    sprite.x += (FlxG::width - w) / 2 - left;
    sprite.y += (FlxG::height - h) / 2 - top;
  }

  std::unique_ptr<GameHarness> harness_;
  fs::path out_;
};

TEST_F(Gallery, DISABLED_RenderAll) {
  for (const auto& key : CharacterTable::keys()) {
    // Play art lives in the week libraries and "shared": look the sheet up as a song of
    // its week would.
    for (const char* level : {"week1", "week2", "week3", "week4", "week5", "week6"}) {
      // Constructing a character throws when its art is not found under the current level. The
      // loop stops at the first week that works and leaves that level set for the shots below; if
      // none works, the next construction throws again and is reported there.
      Paths::setCurrentLevel(level);
      try {
        Character probe(0, 0, key, false);
        break;
      } catch (const std::exception&) {
      }
    }
    // The try block is the body of the loop, so a failure on one side still lets the other side be
    // drawn.
    for (bool player : {false, true}) try {
      auto probe = std::make_shared<Character>(0, 0, key, player);
      // The probe only supplies the animation names. Each picture gets a new character, so no
      // offset or frame carries over from the shot before.
      for (const auto& anim : probe->animation.getNameList()) {
        for (bool last : {false, true}) {
          auto c = std::make_shared<Character>(300, 100, key, player);
          // 9999 asks for a frame past the end of the animation to get the last one without
          // knowing its length; 0 asks for the first.
          c->playAnim(anim, true, false, last ? 9999 : 0);
          c->animation.pause();
          if (c->scale.x > 3) centreDrawnFrame(*c);
          shoot(c, "char_" + key + (player ? "_player_" : "_opp_") + anim + (last ? "_last" : "_first"));
        }
      }
    } catch (const std::exception& error) {
      ADD_FAILURE() << key << ": " << error.what();  // missing art: report and go on
    }
  }
  // The character loop leaves whichever level it tried last, so the level is set again before the
  // notes.
  Paths::setCurrentLevel("week6");
  for (const char* stage : {"stage", "school"}) {
    PlayState::curStage = stage;
    auto group = std::make_shared<FlxSpriteGroup>();
    std::vector<std::shared_ptr<Note>> made;
    Note* prev = nullptr;
    for (int lane = 0; lane < 4; ++lane) {
      // The chain runs on across lanes: a head gets the last tail of the previous lane as its
      // predecessor. The links are raw pointers, so the vector keeps the notes alive while later
      // ones are built on them.
      auto head = std::make_shared<Note>(0, lane, prev);
      head->y = 100;
      made.push_back(head);
      prev = head.get();
      for (int piece = 0; piece < 3; ++piece) {
        auto tail = std::make_shared<Note>(0, lane, prev, true);
        // The three tails sit at y 200, 300 and 400, below the head at 100.
        tail->y = 200 + piece * 100;
        made.push_back(tail);
        prev = tail.get();
      }
    }
    for (auto& n : made) group->add(n);
    shoot(group, std::string("notes_") + stage);
  }
  // The receptors of both skins in each of their animations, as the countdown makes them.
  PlayState::isStoryMode = true;  // no fade-in
  for (const char* stage : {"stage", "school"}) {
    PlayState::curStage = stage;
    for (const char* anim : {"static", "pressed", "confirm"}) {
      // The state is never shown as a screen; it only holds the strum line and the two groups,
      // which are filled in before the arrows are generated into them.
      PlayState play;
      play.strumLine = std::make_shared<FlxSprite>(0, 50);
      play.strumLineNotes = std::make_shared<FlxTypedGroup<FlxSprite>>();
      play.playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();
      play.generateStaticArrows(0);
      play.generateStaticArrows(1);
      for (auto& arrow : play.strumLineNotes->members) {
        arrow->animation.play(anim);
        arrow->animation.pause();
        // Static arrows keep the offsets they were generated with; the other two animations are
        // recentred after the switch.
        if (std::string(anim) != "static") arrow->centerOffsets();
      }
      shoot(play.strumLineNotes, std::string("receptors_") + stage + "_" + anim);
    }
  }
  // These are statics shared with the other tests in the binary, so they are put back once the
  // shots that need them are done.
  PlayState::isStoryMode = false;
  PlayState::curStage.clear();
  // Built only to list the icon names. Each picture then pairs the normal icon on the left with
  // the player-side, losing one 200 pixels to its right.
  HealthIcon sheet("bf", false);
  for (const auto& key : sheet.animation.getNameList()) {
    auto pair = std::make_shared<FlxSpriteGroup>();
    auto left = std::make_shared<HealthIcon>(key, false);
    auto right = std::make_shared<HealthIcon>(key, true);
    right->x = 200;
    right->setLosing(true);
    pair->add(left);
    pair->add(right);
    shoot(pair, "icon_" + key);
  }
  auto girls = std::make_shared<BackgroundGirls>(100, 100);
  shoot(girls, "dancer_girls");
  // The same object is shot twice, so the second picture shows the change made by this call.
  girls->getScared();
  shoot(girls, "dancer_girls_scared");
  // The level has to be set before the dancer is constructed, since sheets are looked up under the
  // current level.
  Paths::setCurrentLevel("week4");
  shoot(std::make_shared<BackgroundDancer>(100, 100), "dancer_limo");
  Paths::setCurrentLevel("week6");
  auto rows = std::make_shared<FlxSpriteGroup>();
  rows->add(std::make_shared<Alphabet>(20, 20, "story mode"));
  rows->add(std::make_shared<Alphabet>(20, 200, "FREEPLAY", true));
  rows->add(std::make_shared<Alphabet>(20, 400, "Options 1.5?", false, true));
  shoot(rows, "alphabet_rows");
  // At the default step of 1/120 s this is one second of game time, and the rows are still the
  // subject on screen.
  harness_->runFrames(120);  // the typed row
  harness_->screenshot((out_ / "alphabet_rows_typed.png").string());
  for (const char* song : {"approaching", "until", "kohai", "roses", "thorns"}) {
    PlayState::SONG = std::make_shared<SongData>();
    PlayState::SONG->song = song;
    // The stage is chosen together with the song before the box is built: the first two songs use
    // "vireelStage", the other three "school".
    PlayState::curStage = std::string(song) == "approaching" || std::string(song) == "until" ? "vireelStage" : "school";
    std::vector<std::string> lines{":dad:A first line to look at.", ":bf:And a reply."};
    auto box = std::make_shared<DialogueBox>(false, lines);
    shoot(box, std::string("dialogue_") + song + "_open");
    // 2.5 seconds at the default step, enough to separate the "_open" picture from the "_typed"
    // one.
    harness_->runFrames(300);
    shoot(box, std::string("dialogue_") + song + "_typed");
  }
  PlayState::SONG.reset();
  PlayState::curStage.clear();
}

}  // namespace
