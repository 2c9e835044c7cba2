// Every key the game asks for resolves through the library lookup where the game asks:
// menu assets with no level set, play assets in the level free play sets for the week.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTree.h"
#include "core/ManifestResources.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/assets/Assets.h"
#include "stage/CharacterTable.h"

namespace {

// Points the shared asset state at the run tree for one test and puts the previous root back
// afterwards.
class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything changes, because TearDown() restores from it.
    oldRoot_ = Assets::root();
    Assets::unloadAll();
    Assets::setRoot(runtree::root());
    ManifestResources::init(Dynamic());
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown(), so the
    // old root is restored.
    for (const auto& name : ManifestResources::libraryNames()) ASSERT_NE(Assets::loadLibrary(name), nullptr) << name;
    Paths::currentLevel.reset();
  }
  void TearDown() override {
    Paths::currentLevel.reset();
    Assets::unloadAll();
    Assets::setRoot(oldRoot_);
  }

  // An atlas needs both its description and its image, looked up under the same key and library.
  // Packer atlases pass ".txt" as the extension.
  static void expectAtlas(const std::string& key, const Paths::Library& library = std::nullopt,
                          const std::string& ext = ".xml") {
    EXPECT_TRUE(Assets::exists(Paths::getPath("images/" + key + ext, AssetType::TEXT, library), AssetType::TEXT))
        << key << ext << " in level " << Paths::currentLevel.value_or("none");
    EXPECT_TRUE(Assets::exists(Paths::image(key, library), AssetType::IMAGE)) << key;
  }

 private:
  std::filesystem::path oldRoot_;
};

// Relies on SetUp() having cleared the current level.
TEST_F(Lookup, MenuAssetsResolveBeforeTheFirstSong) {
  for (const char* atlas : {"alphabet", "logoBumpin", "gfDanceTitle", "titleEnter", "Zorbit_main_menu_assets",
                            "campaign_menu_UI_assets", "campaign_menu_UI_characters"})
    expectAtlas(atlas);
  for (const char* image : {"iconGrid", "menuBG", "menuBGBlue", "menuDesat", "cindervale_logo"})
    EXPECT_TRUE(Assets::exists(Paths::image(image), AssetType::IMAGE)) << image;
  for (const char* text : {"introText", "freeplaySonglist", "characterList"})
    EXPECT_TRUE(Assets::exists(Paths::txt(text), AssetType::TEXT)) << text;
  for (const char* sound : {"scrollMenu", "confirmMenu", "cancelMenu"})
    EXPECT_TRUE(Assets::exists(Paths::sound(sound), AssetType::SOUND)) << sound;
  EXPECT_TRUE(Assets::exists(Paths::music("freakyMenu"), AssetType::MUSIC));
}

TEST_F(Lookup, EverySongsPlayAssetsResolveInTheLevelOfItsWeek) {
  for (const auto& entry : runtree::freeplay()) {
    SCOPED_TRACE(entry.song);
    // The level must be set before the lookups below, which depend on it; an entry of week 6 gives
    // "week6".
    Paths::setCurrentLevel("week" + std::to_string(entry.week));
    // Just the hard chart is loaded, from file and folder names in lower case.
    SongData chart = Song::loadFromJson(runtree::lower(entry.song) + "-hard", runtree::lower(entry.song));
    const SongData* song = &chart;
    // The flag travels with the key because the table is asked for a character in a given role,
    // player or opponent.
    for (auto [key, isPlayer] : {std::pair{song->player1, true}, std::pair{song->player2, false}}) {
      auto character = CharacterTable::find(key, isPlayer);
      // Leaves the test on an unknown character, as the optional is dereferenced next; later songs
      // are then not checked.
      ASSERT_TRUE(character.has_value()) << key;
      expectAtlas(character->path, character->library, character->packer ? ".txt" : ".xml");
    }
    expectAtlas("NOTE_assets");
    // num0 and num9 sample the two ends of the digit set.
    for (const char* image : {"healthBar", "sick", "good", "bad", "shit", "num0", "num9", "ready", "set", "go"})
      EXPECT_TRUE(Assets::exists(Paths::image(image), AssetType::IMAGE)) << image;
    for (const char* sound : {"intro3", "intro2", "intro1", "introGo", "missnote1", "missnote3"})
      EXPECT_TRUE(Assets::exists(Paths::sound(sound), AssetType::SOUND)) << sound;
    EXPECT_TRUE(Assets::exists(Paths::inst(song->song), AssetType::MUSIC));
    // A chart without voices is not required to have the track.
    if (song->needsVoices) {
      EXPECT_TRUE(Assets::exists(Paths::voices(song->song), AssetType::MUSIC));
    }
  }
}

}  // namespace
