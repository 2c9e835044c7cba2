/*
 * Checks the ids that Paths builds and the text and range helpers of CoolUtil. The lookup tests
 * need no files: their fixture registers libraries that are just lists of ids and kinds, and
 * getPath searches them by the current level. One table test reads real files from a scratch
 * folder. The current level, the asset root and the story difficulty are global, so tests that
 * change them put the old value back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoolUtil.h"
#include "core/CoreTestSupport.h"
#include "core/Paths.h"
#include "engine/assets/Assets.h"
#include "play/PlayState.h"

namespace fs = std::filesystem;

namespace {

// Fills in ids and kinds alone, which is enough for an existence test; nothing here loads an
// asset.
std::shared_ptr<AssetLibrary> library(const std::string& name, std::map<std::string, AssetType> assets) {
  auto lib = std::make_shared<AssetLibrary>();
  lib->name = name;
  lib->assets = std::move(assets);
  return lib;
}

// week3 holds city.png as an image and song.ogg only as music; shared holds a few images.
class PathsLookup : public ::testing::Test {
 protected:
  // The overlaps are deliberate test data: city.png is in week3 and shared, menuBG.png in shared
  // and default, so a lookup in the wrong order gives a different id.
  void SetUp() override {
    Assets::unloadAll();
    Assets::registerLibrary(library("week3", {{"assets/week3/images/metro/city.png", AssetType::IMAGE},
                                              {"assets/week3/music/song.ogg", AssetType::MUSIC}}));
    Assets::registerLibrary(library("shared", {{"assets/shared/images/metro/city.png", AssetType::IMAGE},
                                               {"assets/shared/images/menuBG.png", AssetType::IMAGE},
                                               {"assets/shared/images/pole.png", AssetType::IMAGE}}));
    Assets::registerLibrary(library("default", {{"assets/images/menuBG.png", AssetType::IMAGE}}));
    saved_ = Paths::currentLevel;
  }
  void TearDown() override {
    Paths::currentLevel = saved_;
    Assets::unloadAll();
  }
  std::optional<std::string> saved_;
};

TEST_F(PathsLookup, LevelThenSharedThenDefault) {
  struct Case {
    const char* what;
    std::optional<std::string> level;
    std::string path;
    AssetType type;
    Paths::Library library;
    std::string expected;
  };
  // With a level set the order is level, shared, default, and default is returned even when it
  // lacks the asset, as images/none.png shows. The kind must match too: song.ogg is registered as
  // MUSIC, so a SOUND query passes week3 by and ends at assets/music/song.ogg. Ids in default
  // carry no library prefix.
  const Case cases[] = {
      {"no level: straight to default, shared ignored", std::nullopt, "images/menuBG.png", AssetType::IMAGE,
       std::nullopt, "assets/images/menuBG.png"},
      {"in the level", "week3", "images/metro/city.png", AssetType::IMAGE, std::nullopt,
       "week3:assets/week3/images/metro/city.png"},
      {"only in shared", "week3", "images/pole.png", AssetType::IMAGE, std::nullopt,
       "shared:assets/shared/images/pole.png"},
      {"in neither", "week3", "images/none.png", AssetType::IMAGE, std::nullopt, "assets/images/none.png"},
      {"library given: no existence test", "week3", "images/x.png", AssetType::IMAGE, "shared",
       "shared:assets/shared/images/x.png"},
      {"library preload", "week3", "images/metro/city.png", AssetType::IMAGE, "preload",
       "assets/images/metro/city.png"},
      {"library default", std::nullopt, "a.txt", AssetType::TEXT, "default", "assets/a.txt"},
      {"present under another kind only", "week3", "music/song.ogg", AssetType::SOUND, std::nullopt,
       "assets/music/song.ogg"},
      {"present under its kind", "week3", "music/song.ogg", AssetType::MUSIC, std::nullopt,
       "week3:assets/week3/music/song.ogg"},
  };
  for (const auto& c : cases) {
    Paths::currentLevel = c.level;
    EXPECT_EQ(Paths::getPath(c.path, c.type, c.library), c.expected) << c.what;
  }
}

TEST_F(PathsLookup, LevelIsLowerCasedAndTypedOperationsUseTheRule) {
  Paths::setCurrentLevel("Week3");
  EXPECT_EQ(Paths::currentLevel, "week3");
  EXPECT_EQ(Paths::image("metro/city"), "week3:assets/week3/images/metro/city.png");
  EXPECT_EQ(Paths::image("x", "shared"), "shared:assets/shared/images/x.png");
  // No registered library holds this sound, so the id falls through to default despite the level.
  EXPECT_EQ(Paths::sound("missnote1"), "assets/sounds/missnote1.ogg");
  EXPECT_EQ(Paths::json("hopbeat/hopbeat-hard"), "assets/data/hopbeat/hopbeat-hard.json");
  EXPECT_EQ(Paths::luaImage("song/pic"), "assets/data/song/pic.png");
}

TEST(PathsIds, FixedIdsChangeOnlyTheCaseOfTheSongName) {
  EXPECT_EQ(Paths::inst("Hopbeat"), "songs:assets/songs/hopbeat/Inst.ogg");
  // Only the case changes, so the space in the name stays.
  EXPECT_EQ(Paths::voices("Duel Night"), "songs:assets/songs/duel night/Voices.ogg");
  EXPECT_EQ(Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf");
  EXPECT_EQ(Paths::getLibraryPath("a.txt"), "assets/a.txt");
}

// The song name comes from the chart: one that would leave the songs folder names no track.
TEST(PathsIds, SongTracksOfUnsafeNamesAreEmpty) {
  // The names cover parent folders, both separators, the empty name and a control character; an
  // empty id stands for no track.
  for (const char* song : {"../../../outside", "..", ".", "", "a/b", "a\\b", "tab\tname"}) {
    EXPECT_EQ(Paths::inst(song), "") << song;
    EXPECT_EQ(Paths::voices(song), "") << song;
  }
  EXPECT_EQ(Paths::inst("Wait..."), "songs:assets/songs/wait.../Inst.ogg") << "dots inside a name are its own";
}

TEST(PathsIds, SoundRandomStaysInItsInclusiveRange) {
  std::set<std::string> seen;
  // With three outcomes, 200 draws make missing one practically impossible, so the exact set shows
  // that both ends, 1 and 3, can come up.
  for (int i = 0; i < 200; ++i) seen.insert(Paths::soundRandom("missnote", 1, 3, "shared"));
  EXPECT_EQ(seen, (std::set<std::string>{"shared:assets/shared/sounds/missnote1.ogg",
                                         "shared:assets/shared/sounds/missnote2.ogg",
                                         "shared:assets/shared/sounds/missnote3.ogg"}));
}

TEST(CoolUtilText, LinesAreTrimmedAndEmptyLinesKept) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(CoolUtil::coolStringFile("  a \r\n\r\nb  "), (Lines{"a", "", "b"}));
  // An empty text still gives one empty line, so the result is not an empty list.
  EXPECT_EQ(CoolUtil::coolStringFile(""), (Lines{""}));
  // Trimming takes tabs, \v, \f and \r as well as spaces, which is also why files with \r\n line
  // ends read the same.
  EXPECT_EQ(CoolUtil::coolStringFile("\t x:y \v\n\f z \r"), (Lines{"x:y", "z"}));
}

TEST(CoolUtilText, MissingTableNamesTheId) {
  Assets::unloadAll();
  try {
    CoolUtil::coolTextFile("assets/data/noSuchTable.txt");
    // Reached only when nothing was thrown.
    FAIL() << "expected AssetNotFoundError";
  } catch (const AssetNotFoundError& error) {
    EXPECT_EQ(error.assetId, "assets/data/noSuchTable.txt");
  }
}

// A downloaded song's dialogue is a text table: one of a million empty lines is not split.
TEST(CoolUtilText, TableFarPastAnyWrittenOneReadsEmpty) {
  const fs::path root = coretest::makeTempDir("zv-text-table");
  const fs::path previousRoot = Assets::root();
  Assets::unloadAll();
  Assets::setRoot(root);
  fs::create_directories(root / "assets/data/tide");
  std::string lines;
  // A line is two bytes, so this text fills kMaxTableBytes and past.txt goes one byte over. The
  // closing newline adds no empty line: the expected count is half the limit, not one more.
  for (size_t i = 0; i < CoolUtil::kMaxTableBytes / 2; ++i) lines += "x\n";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(root / "assets/data/tide/fits.txt") << lines;
  std::ofstream(root / "assets/data/tide/past.txt") << lines << "x";
  coretest::TraceCapture traces;
  EXPECT_EQ(CoolUtil::coolTextFile("assets/data/tide/fits.txt").size(), CoolUtil::kMaxTableBytes / 2);
  // A table over the limit reads like an empty text, one empty line, and leaves a trace instead of
  // throwing.
  EXPECT_EQ(CoolUtil::coolTextFile("assets/data/tide/past.txt"), std::vector<std::string>{""});
  EXPECT_TRUE(traces.anyContains("larger than 1 MB"));
  Assets::setRoot(previousRoot);
  fs::remove_all(root);
}

TEST(CoolUtilRanges, NumberArrayIsHalfOpen) {
  // The first argument is the end, which is left out, and the second is the start, 0 by default. A
  // start past the end gives an empty list.
  EXPECT_EQ(CoolUtil::numberArray(4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(CoolUtil::numberArray(7, 5), (std::vector<int>{5, 6}));
  EXPECT_TRUE(CoolUtil::numberArray(3, 5).empty());
}

TEST(CoolUtilRanges, DifficultyStringOutsideTheTableIsEmpty) {
  const int saved = PlayState::storyDifficulty;
  // Numbers off either end give no value at all, which is different from an empty string.
  const std::pair<int, std::optional<std::string>> cases[] = {
      {0, "EASY"}, {1, "NORMAL"}, {2, "HARD"}, {3, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [diff, name] : cases) {
    PlayState::storyDifficulty = diff;
    EXPECT_EQ(CoolUtil::difficultyString(), name) << diff;
  }
  PlayState::storyDifficulty = saved;
}

}  // namespace
