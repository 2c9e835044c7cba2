/*
 * Checks how asset ids become files: through library manifests, through active mod folders that
 * replace files, and through the refusal of paths that lead out of their folder. The asset root,
 * the library list, the active mods and the trace sink are global, so the fixture sets them up
 * before each test and puts them back afterwards. Most tests read a prepared tree; those that
 * write files or links build a scratch tree and point the root at it. Sounds, images and fonts are
 * covered too, since their loaders must accept the same refusals.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/audio/FlxSound.h"
#include "engine/graphics/GraphicCache.h"
#include "engine/text/FontRegistry.h"
#include "engine/core/Error.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first, because an ofstream does not. Binary mode keeps the bytes
// as given, so text read back can be compared exactly.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The fixture run tree tests/data/assets: libraries "default" and "week3", a broken
// manifest, a file on disk that no manifest declares, and the mod folder mods/introMod.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is replaced first, so traces from the setup calls below are collected too. It
    // captures this fixture, which is why TearDown() must restore the old sink before the fixture
    // goes away.
    previousSink_ = trace::setSink([this](const std::string& line) { traces.push_back(line); });
    Assets::unloadAll();
    Assets::setRoot(fs::path(ZV_TEST_DATA_DIR) / "assets");
    // Maps library names to manifest paths below the root. Tests use "week0" as a name that is
    // absent from this list.
    Assets::libraryPaths = {{"default", "manifest/default.json"},
                            {"week3", "manifest/week3.json"},
                            {"broken", "manifest/broken.json"},
                            {"gone", "manifest/gone.json"}};
    // The first value is the folder that holds the mods, the second the list of active ones; an
    // empty list switches off mods left active by another test.
    ModLoader::init({"mods", {}});
  }
  void TearDown() override {
    ModLoader::init({"mods", {}});
    Assets::unloadAll();
    Assets::libraryPaths.clear();
    Assets::setRoot("./");
    trace::setSink(previousSink_);
  }
  bool traced(const std::string& part) const {
    for (const auto& line : traces)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // Collects each traced line in order; tests clear it before a step whose own trace they want to
  // see.
  std::vector<std::string> traces;

 private:
  trace::Sink previousSink_;
};

TEST_F(AssetsTest, ExistsOnlyForTheDeclaredPathKindAndLibrary) {
  struct Case {
    const char* id;
    AssetType type;
    bool expected;
  };
  const Case cases[] = {
      {"assets/data/introText.txt", AssetType::TEXT, true},
      {"assets/data/introText.txt", AssetType::IMAGE, false},
      {"assets/images/logo.png", AssetType::IMAGE, true},
      {"assets/images/logo.png", AssetType::TEXT, false},        // an image asked as text
      {"week3:assets/week3/images/city.png", AssetType::IMAGE, true},
      {"week3:assets/week3/data/lines.txt", AssetType::TEXT, true},
      {"assets/week3/images/city.png", AssetType::IMAGE, false},  // a plain id looks in "default"
      {"week3:assets/images/logo.png", AssetType::IMAGE, false},  // week3 does not declare it
      {"week0:assets/week0/images/city.png", AssetType::IMAGE, false},  // no such library
      {"assets/data/extra.txt", AssetType::TEXT, false},          // on disk, undeclared
      {"assets/data/new.txt", AssetType::TEXT, false},            // only in the mod folder
      {"broken:assets/broken/a.txt", AssetType::TEXT, false},
  };
  // The mod is active during the whole table, so the row for new.txt shows that a mod file alone
  // does not make an asset exist.
  ModLoader::init({"mods", {"introMod"}});
  for (const auto& c : cases) {
    // No library was loaded beforehand: a lookup by id loads the one it needs.
    EXPECT_EQ(Assets::exists(c.id, c.type), c.expected) << c.id << " as " << assetTypeName(c.type);
  }
}

TEST_F(AssetsTest, LoadLibraryReadsManifestsAndReportsFailures) {
  // Unlike exists(), getLibrary() only reports what is loaded and does not load anything.
  EXPECT_EQ(Assets::getLibrary("week3"), nullptr);  // nothing registered before loading
  auto week3 = Assets::loadLibrary("week3");
  ASSERT_NE(week3, nullptr);
  EXPECT_EQ(Assets::getLibrary("week3"), week3);
  EXPECT_EQ(Assets::count("week3"), 2);
  // A library is asked with the bare path, without the "week3:" prefix that ids carry.
  EXPECT_TRUE(week3->has("assets/week3/images/city.png", AssetType::IMAGE));

  ASSERT_NE(Assets::loadLibrary("default"), nullptr);
  EXPECT_EQ(Assets::getLibrary(""), Assets::getLibrary("default"));
  EXPECT_EQ(Assets::count("default"), 2);
  EXPECT_EQ(Assets::count("week0"), 0);

  // "broken" and "gone" are listed but yield no library, and "week0" is not listed at all.
  // Clearing the traces on each pass makes each failure leave its own line with the quoted name.
  for (const char* name : {"broken", "gone", "week0"}) {
    traces.clear();
    EXPECT_EQ(Assets::loadLibrary(name), nullptr) << name;
    EXPECT_TRUE(traced(std::string("\"") + name + "\"")) << "no trace naming " << name;
  }
}

TEST_F(AssetsTest, GetTextRaisesNamingTheMissingId) {
  // Four ways to miss: absent from the default library, absent from a named one, an unknown
  // library, and a path that exists but belongs to another library.
  for (const char* id : {"assets/data/missing.txt", "week3:assets/week3/data/missing.txt",
                         "week0:assets/week0/data/lines.txt", "week3:assets/data/introText.txt"}) {
    try {
      Assets::getText(id);
      ADD_FAILURE() << "no error for " << id;
    } catch (const AssetNotFoundError& error) {
      // The error keeps the id as the caller wrote it, library prefix included.
      EXPECT_EQ(error.assetId, id);
      EXPECT_NE(std::string(error.what()).find(id), std::string::npos) << error.what();
    }
  }
}

TEST_F(AssetsTest, GetTextAndResolveByIdForm) {
  // Compared paths are built from the current root, because resolve() answers with paths below it
  // and drops the library prefix.
  const fs::path root = Assets::root();
  EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "first--line\nsecond--pair\n");
  EXPECT_EQ(Assets::getText("week3:assets/week3/data/lines.txt"), "week three\n");
  EXPECT_EQ(Assets::resolve("week3:assets/week3/images/city.png"), root / "assets/week3/images/city.png");
  // A plain id the manifest omits is still read from disk; a library id is not.
  EXPECT_EQ(Assets::getText("assets/data/extra.txt"), "not declared\n");
  // The file is on disk, but week3 does not declare it, and a named library has no fallback to
  // disk.
  EXPECT_TRUE(Assets::resolve("week3:assets/data/extra.txt").empty());
  EXPECT_TRUE(Assets::resolve("assets/data/missing.txt").empty());
  EXPECT_EQ(Assets::splitId("week3:assets/week3/a.png"),
            (std::pair<std::string, std::string>{"week3", "assets/week3/a.png"}));
  EXPECT_EQ(Assets::splitId("assets/a.png"), (std::pair<std::string, std::string>{"default", "assets/a.png"}));
}

TEST_F(AssetsTest, AColonInAFolderNameNamesNoLibrary) {
  using Split = std::pair<std::string, std::string>;
  // A colon separates a library only when it comes before the first slash, and only the first such
  // colon counts: "week3:assets/week3/a:b.png" splits after "week3" and leaves the second colon in
  // the path.
  const std::pair<const char*, Split> cases[] = {
      {"assets/data/song: remix/song: remix.json", {"default", "assets/data/song: remix/song: remix.json"}},
      {"songs:assets/songs/song: remix/Inst.ogg", {"songs", "assets/songs/song: remix/Inst.ogg"}},
      {"week3:assets/week3/a:b.png", {"week3", "assets/week3/a:b.png"}},
      {"week3:a", {"week3", "a"}},
  };
  for (const auto& [id, split] : cases) EXPECT_EQ(Assets::splitId(id), split) << id;
}

TEST_F(AssetsTest, ModFolderReplacesAssetsWithTheSamePath) {
  ModLoader::init({"mods", {"introMod"}});
  EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "mod intro--text\n");
  EXPECT_EQ(Assets::getText("week3:assets/week3/data/lines.txt"), "mod week three\n");
  // The mod's tree leaves out the leading "assets/": assets/data/introText.txt is looked for as
  // data/introText.txt inside the mod folder.
  EXPECT_EQ(Assets::resolve("assets/data/introText.txt"),
            Assets::root() / "mods/introMod/data/introText.txt");
  // A mod file that replaces nothing is not an asset.
  EXPECT_THROW(Assets::getText("assets/data/new.txt"), AssetNotFoundError);

  // Dropping the mod brings the game's own text back, so an earlier read must not pin the mod's
  // file.
  ModLoader::init({"mods", {}});
  EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "first--line\nsecond--pair\n");

  traces.clear();
  // An unknown mod is traced by name and otherwise ignored; loading goes on with the game's files.
  ModLoader::init({"mods", {"noSuchMod"}});
  EXPECT_TRUE(traced("noSuchMod"));
  EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "first--line\nsecond--pair\n");
}

TEST_F(AssetsTest, ModFileWrittenAfterInitAppliesAtOnce) {
  // The clock value keeps scratch folders of separate runs apart.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path root = fs::temp_directory_path() / ("zv-assets-" + std::to_string(stamp));
  writeFile(root / "manifest/default.json",
            R"({"name":"default","assets":[{"path":"assets/data/introText.txt","type":"TEXT"}]})");
  writeFile(root / "assets/data/introText.txt", "game");
  Assets::setRoot(root);
  Assets::libraryPaths = {{"default", "manifest/default.json"}};
  // The mod is activated before its folder exists. The reads below then expect "game", "mod one"
  // and "mod two" in turn, so neither the choice of file nor its text may be remembered from init
  // or from an earlier read.
  ModLoader::init({"mods", {"introMod"}});

  EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "game");
  writeFile(root / "mods/introMod/data/introText.txt", "mod one");
  EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "mod one");
  writeFile(root / "mods/introMod/data/introText.txt", "mod two");
  EXPECT_EQ(Assets::getText("assets/data/introText.txt"), "mod two");
  fs::remove_all(root);
}

// A scratch folder holding a game tree "game" and a folder "outside" its links may lead to;
// removed with the test.
struct LinkedTree {
  explicit LinkedTree(const std::string& name)
      : top(fs::temp_directory_path() /
            (name + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
        root(top / "game"),
        outside(top / "outside") {}
  ~LinkedTree() {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor. Links are removed as links; their targets are not followed.
    std::error_code ignored;
    fs::remove_all(top, ignored);
  }
  // Members are initialised in the order declared here, and root and outside are built from top,
  // so top has to stay first.
  const fs::path top, root, outside;
};

// A downloaded mod or song folder may carry links that lead anywhere on the machine: a
// file read through one stays inside its library's folder and its mod's, links followed.
TEST_F(AssetsTest, LinksLeadingOutOfTheirFolderAreRefused) {
  const LinkedTree tree("zv-asset-links");
  const fs::path &root = tree.root, &outside = tree.outside;
  writeFile(root / "manifest/default.json",
            R"({"name":"default","assets":[{"path":"assets/data/introText.txt","type":"TEXT"},)"
            R"({"path":"assets/data/title.txt","type":"TEXT"},{"path":"assets/data/twin.txt","type":"TEXT"}]})");
  writeFile(root / "manifest/songs.json",
            R"({"name":"songs","assets":[{"path":"assets/songs/tide/Inst.ogg","type":"MUSIC"}]})");
  writeFile(root / "assets/data/title.txt", "game title");
  writeFile(root / "assets/data/inside.txt", "inside");
  writeFile(outside / "secret.txt", "secret");
  // Lies where the linkedFolder mod would supply data/title.txt, so following that link would show
  // up as "secret title".
  writeFile(outside / "data/title.txt", "secret title");
  fs::create_symlink(outside / "secret.txt", root / "assets/data/introText.txt");
  // This link stays within the library's folder and is therefore allowed; the last check of the
  // test reads through it.
  fs::create_symlink(root / "assets/data/inside.txt", root / "assets/data/twin.txt");
  fs::create_symlink(outside / "secret.txt", root / "assets/data/plain.txt");
  fs::create_directories(root / "assets/songs");
  fs::create_symlink(outside, root / "assets/songs/tide");
  fs::create_symlink(outside, root / "assets/data/tide");
  writeFile(root / "mods/linkedFile/data/twin.txt", "mod twin");
  // A refused mod file does not make the asset vanish: the lookup falls back to the game's own
  // title.txt.
  fs::create_symlink(outside / "secret.txt", root / "mods/linkedFile/data/title.txt");
  fs::create_symlink(outside, root / "mods/linkedFolder");
  Assets::setRoot(root);
  Assets::libraryPaths = {{"default", "manifest/default.json"}, {"songs", "manifest/songs.json"}};

  struct Case {
    const char* id;
    const char* text;  // nullptr: not found
  };
  const Case cases[] = {
      {"assets/data/introText.txt", nullptr},          // a declared file linked out
      {"assets/data/plain.txt", nullptr},              // an undeclared one
      {"assets/data/tide/secret.txt", nullptr},        // through a linked folder
      {"songs:assets/songs/tide/Inst.ogg", nullptr},   // a named library's asset
      {"assets/data/../../outside/secret.txt", nullptr},
      {"assets/data/twin.txt", "mod twin"},            // a link inside, replaced by its mod
      {"assets/data/title.txt", "game title"},         // the mod's link out leaves the game's file
      {"assets/data/inside.txt", "inside"},
  };
  traces.clear();
  // Both mods are active together, so refusing the linked folder must not keep the second mod from
  // replacing twin.txt.
  ModLoader::init({"mods", {"linkedFolder", "linkedFile"}});
  EXPECT_TRUE(traced("linkedFolder")) << "a mod folder that is a link is named";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.text) {
      EXPECT_EQ(Assets::getText(c.id), c.text);
    } else {
      // A refusal has to show in both calls: resolve() gives no path and getText() raises the same
      // error as for a missing asset.
      EXPECT_TRUE(Assets::resolve(c.id).empty());
      EXPECT_THROW(Assets::getText(c.id), AssetNotFoundError);
    }
  }
  traces.clear();
  Assets::resolve("assets/data/introText.txt");
  EXPECT_TRUE(traced("leads outside")) << "a refusal is traced";
  ModLoader::init({"mods", {}});
  EXPECT_EQ(Assets::getText("assets/data/twin.txt"), "inside") << "a link that stays inside is followed";
}

TEST_F(AssetsTest, TextUpToALimitIsReadOnlyWhenItFits) {
  EXPECT_EQ(Assets::getTextUpTo("assets/data/introText.txt", 1024), "first--line\nsecond--pair\n");
  // The text is exactly 25 bytes, 12 for the first line and 13 for the second with their line
  // ends, so the limit itself still fits. At 24 the answer is nullopt, not a shortened text.
  EXPECT_EQ(Assets::getTextUpTo("assets/data/introText.txt", 25), "first--line\nsecond--pair\n");
  EXPECT_EQ(Assets::getTextUpTo("assets/data/introText.txt", 24), std::nullopt);
  // A missing asset still raises, which keeps it distinct from one that is too long.
  EXPECT_THROW(Assets::getTextUpTo("assets/data/missing.txt", 1024), AssetNotFoundError);
}

// A chart's song name becomes part of a sound's id: an id the libraries refuse must not be
// opened from the working folder instead.
TEST_F(AssetsTest, SoundIdsTheLibrariesRefuseAreNotFound) {
  const fs::path root = Assets::root();
  // Each id is paired with the file name expected for it. The ids that climb out with ".." and the
  // missing one must yield no file, a known asset yields its path below the root, and the absolute
  // path comes back unchanged although no such file exists.
  const std::pair<const char*, std::string> cases[] = {
      {"songs:assets/songs/../../../outside/Inst.ogg", ""},
      {"week3:assets/week3/../../data/introText.txt", ""},
      {"assets/../../outside/Inst.ogg", ""},
      {"assets/sounds/missing.ogg", ""},
      {"assets/data/introText.txt", (root / "assets/data/introText.txt").string()},
      // No asset id at all: a file path, as the engine's own callers hand it.
      {"/tmp/zv-no-such-file.ogg", "/tmp/zv-no-such-file.ogg"},
  };
  for (const auto& [id, file] : cases) EXPECT_EQ(FlxSound::fileFor(id), file) << id;
}

// The game runs from the folder its libraries lie in, so an image or font id the libraries
// refuse (a link out of its folder) must not be opened as a path from there instead.
TEST_F(AssetsTest, ImagesAndFontsTheLibrariesRefuseAreNotOpenedFromTheWorkingFolder) {
  const LinkedTree tree("zv-asset-ids");
  const fs::path &root = tree.root, &outside = tree.outside;
  writeFile(root / "manifest/default.json",
            R"({"name":"default","assets":[{"path":"assets/images/linked.png","type":"IMAGE"},)"
            R"({"path":"assets/fonts/linked.ttf","type":"FONT"}]})");
  // IMG_SavePNG does not create folders, so this one has to exist before the picture is saved.
  fs::create_directories(outside);
  // A real 4x4 picture is written so that a loader following the link would succeed; a null result
  // below then comes from the refusal and not from unreadable data.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(picture, (outside / "secret.png").c_str()), 0);
  SDL_FreeSurface(picture);
  writeFile(outside / "secret.ttf", "a font, as far as a path check goes");
  fs::create_directories(root / "assets/images");
  fs::create_directories(root / "assets/fonts");
  fs::create_symlink(outside / "secret.png", root / "assets/images/linked.png");
  fs::create_symlink(outside / "secret.ttf", root / "assets/fonts/linked.ttf");
  Assets::setRoot(root);
  Assets::libraryPaths = {{"default", "manifest/default.json"}};
  // The working folder belongs to the whole process, so it is kept here and restored at the end,
  // before the scratch tree is removed.
  const fs::path previous = fs::current_path();
  // From here the relative id is also a valid path to the link, so opening it directly would work
  // if a loader tried.
  fs::current_path(root);

  EXPECT_EQ(GraphicCache::get("assets/images/linked.png"), nullptr);
  EXPECT_TRUE(traced("Could not load the image \"assets/images/linked.png\": not found"));
  // Font lookup may answer with some other font, so the test only rules out the link's path, in
  // its absolute and its relative form.
  EXPECT_NE(FontRegistry::resolve("assets/fonts/linked.ttf"), (root / "assets/fonts/linked.ttf").string());
  EXPECT_NE(FontRegistry::resolve("assets/fonts/linked.ttf"), "assets/fonts/linked.ttf");
  // An id under "assets/" that is refused gives no file, while a path of another form is handed
  // back as it is.
  EXPECT_EQ(Assets::fileFor("assets/images/linked.png"), "");
  EXPECT_EQ(Assets::fileFor("plain/file.png"), "plain/file.png") << "a path that is no id stands";

  fs::current_path(previous);
}

TEST(AssetTypeTest, NamesRoundTrip) {
  for (AssetType type : {AssetType::TEXT, AssetType::IMAGE, AssetType::SOUND, AssetType::MUSIC, AssetType::FONT,
                         AssetType::BINARY}) {
    // Both directions have to agree for each listed type, so a type added to one function only
    // would fail once it is listed here.
    EXPECT_EQ(assetTypeFromName(assetTypeName(type)), type);
  }
  // Names are matched with their case: "TEXT" is a type, "text" is not, and the answer is nullopt
  // rather than a default type.
  EXPECT_EQ(assetTypeFromName("text"), std::nullopt);
}

}  // namespace
