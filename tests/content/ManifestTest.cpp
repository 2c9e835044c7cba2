// Every manifest lists only real files of a known kind, and every library file is listed once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "content/RunTree.h"

namespace fs = std::filesystem;

namespace {

// Each name serves as manifest file name and, except for "default", as asset folder. A library
// absent from this list goes unchecked.
const std::vector<std::string> kLibraries = {"songs", "shared", "tutorial", "week1", "week2",
                                             "week3", "week4", "week5", "week6", "default"};

// path -> (library, kind) over all manifests; duplicates are reported.
std::map<std::string, std::vector<std::pair<std::string, std::string>>> listedAssets() {
  // Owners are collected in a list instead of overwritten, so a path listed twice, even within one
  // manifest, shows up as a size above 1.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> listed;
  for (const std::string& library : kLibraries) {
    // Malformed JSON, or a missing key in the at() calls below, throws, and GoogleTest reports
    // that as a failure of the calling test.
    const auto manifest = nlohmann::json::parse(runtree::readText(runtree::root() / "manifest" / (library + ".json")));
    EXPECT_EQ(manifest.at("name"), library);
    for (const auto& entry : manifest.at("assets"))
      listed[entry.at("path").get<std::string>()].push_back({library, entry.at("type").get<std::string>()});
  }
  return listed;
}

// Files the game opens straight from disk rather than through a library.
bool diskOnly(const std::string& path) {
  return path.ends_with(".webm") || path.starts_with("assets/videos/DO NOT DELETE OR GAME WILL CRASH/") ||
         (path.starts_with("assets/data/") && path.ends_with(".png"));
}

}  // namespace

TEST(Manifests, ListOnlyExistingFilesInTheirOwnLibraryFolder) {
  static const std::set<std::string> kinds = {"TEXT", "IMAGE", "SOUND", "MUSIC", "FONT", "BINARY"};
  for (const auto& [path, owners] : listedAssets()) {
    EXPECT_TRUE(fs::is_regular_file(runtree::root() / path)) << path;
    // A list is created by its first push, so it is never empty and front() is valid here and in
    // the tests below.
    ASSERT_EQ(owners.size(), 1u) << path << " is listed by more than one library";
    const auto& [library, kind] = owners.front();
    EXPECT_TRUE(kinds.count(kind)) << path << " has kind " << kind;
    if (library != "default") {
      // The closing slash matters: without it "assets/week1" would also accept a folder named
      // "assets/week10".
      EXPECT_TRUE(path.starts_with("assets/" + library + "/")) << path;
      continue;
    }
    // A default file may lie anywhere except inside another library's folder.
    for (const std::string& other : kLibraries) {
      if (other != "default") {
        EXPECT_FALSE(path.starts_with("assets/" + other + "/")) << path;
      }
    }
  }
}

// Walks the disk and looks each file up in the manifests, the opposite direction to the test
// above.
TEST(Manifests, ListEveryLibraryFileExceptTheDiskOnlyOnes) {
  const auto listed = listedAssets();
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(runtree::root() / "assets")) {
    if (!entry.is_regular_file()) continue;
    // Manifest paths are relative to the root with forward slashes, and generic_string() gives
    // that form on Windows too.
    const std::string path = fs::relative(entry.path(), runtree::root()).generic_string();
    // Offset markers and replays are made by the game as it runs, not by the generator.
    if (entry.path().extension() == ".offset" || path.starts_with("assets/replays/")) continue;
    if (diskOnly(path)) {
      EXPECT_FALSE(listed.count(path)) << path << " is read from disk and must stay out of the libraries";
      continue;
    }
    ++files;
    EXPECT_TRUE(listed.count(path)) << path << " is in no manifest";
  }
  // Keeps the test from passing on an almost empty tree, where the loop would have little to
  // check.
  EXPECT_GT(files, 100);
}

// Derives the expected kind from the folder part of the path. Paths that match no rule are not
// checked.
TEST(Manifests, KindsFollowTheFolders) {
  struct Rule {
    std::string part, kind;
  };
  const std::vector<Rule> rules = {{"/sounds/", "SOUND"}, {"/music/", "MUSIC"}, {"/fonts/", "FONT"},
                                   {"/data/", "TEXT"}, {"/images/", "IMAGE"}};
  for (const auto& [path, owners] : listedAssets()) {
    const std::string& kind = owners.front().second;
    // Handled before the rules, so song files are held to MUSIC whatever their subfolder or
    // extension.
    if (path.starts_with("assets/songs/")) {
      EXPECT_EQ(kind, "MUSIC") << path;
      continue;
    }
    const bool image = path.ends_with(".png");
    const bool atlas = path.ends_with(".xml") || path.ends_with(".txt") || path.ends_with(".json");
    for (const Rule& rule : rules) {
      if (path.find(rule.part) == std::string::npos) continue;
      std::string expected = rule.kind;
      if (rule.part == "/fonts/" && atlas) expected = "TEXT";  // licence files
      // The images folders also hold atlas descriptions: "assets/shared/images/BOYFRIEND.xml" is
      // expected as TEXT, its .png as IMAGE.
      if (rule.part == "/images/") expected = image ? "IMAGE" : "TEXT";
      EXPECT_EQ(kind, expected) << path;
      // The first matching rule decides, so their order counts for a path containing two of the
      // parts.
      break;
    }
  }
}

TEST(Manifests, ModchartScriptsAreOnlyInTheDefaultLibrary) {
  int scripts = 0;
  for (const auto& [path, owners] : listedAssets()) {
    if (!path.ends_with("modchart.lua")) continue;
    ++scripts;
    EXPECT_EQ(owners.front().first, "default") << path;
  }
  // With no script listed, the loop would check nothing and still pass.
  EXPECT_GE(scripts, 1);
}

TEST(RunTree, FontsAndModAreInPlace) {
  for (const char* font : {"fonts/vcr.ttf", "fonts/pixel.otf", "fonts/vcr-LICENSE.txt", "fonts/pixel-LICENSE.txt"})
    EXPECT_GT(fs::file_size(runtree::asset(font)), 0u) << font;
  // The mod replaces the title's intro lines with different ones.
  const std::string mod = runtree::readText(runtree::root() / "mods/introMod/data/introText.txt");
  EXPECT_NE(mod, runtree::readText(runtree::asset("data/introText.txt")));
  for (const std::string& line : runtree::lines(mod)) EXPECT_NE(line.find("--"), std::string::npos) << line;
}
