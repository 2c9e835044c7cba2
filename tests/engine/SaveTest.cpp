/*
 * Checks what FlxSave writes, reads back and refuses, inside a temporary folder that ZV_DATA_HOME
 * points to. Open slots are shared by the whole process, so the fixture closes them before and
 * after each test. reopen() closes them as well, which makes the next bind() load from disk
 * instead of taking the record in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Trace.h"
#include "engine/save/FlxSave.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable, or removes it when the value is null, and puts the earlier state
// back at the end of the scope. Overrides of one name may be nested, because each remembers what
// it found.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv() may become invalid once setenv()
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvOverride() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  // Empty if the variable was not set; the destructor then removes it instead of leaving it set to
  // an empty text.
  std::optional<std::string> old_;
};

class Save : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zv-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp() has filled in the X's inside pattern, so the path is valid only from here on.
    home_ = pattern;
    env_.emplace("ZV_DATA_HOME", home_.c_str());
    FlxSave::closeAll();
  }
  void TearDown() override {
    // Slots are closed while their folder and ZV_DATA_HOME are still in place.
    FlxSave::closeAll();
    env_.reset();
    fs::remove_all(home_);
  }

  static std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    // For an empty file this sets the fail bit of text but leaves its string empty, which is the
    // result wanted.
    text << in.rdbuf();
    return text.str();
  }
  static void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The unnamed stream is closed at the end of this statement, so the whole text is in the file
    // when the caller goes on.
    std::ofstream(file) << text;
  }
  // Reads the slot back as a fresh run would.
  static FlxSave reopen(const std::string& name, const std::string& path) {
    FlxSave::closeAll();
    FlxSave save;
    EXPECT_TRUE(save.bind(name, path));
    return save;
  }

  fs::path home_;
  // Optional because its value, the temporary path, is known only in SetUp().
  std::optional<EnvOverride> env_;
};

TEST_F(Save, SlotsLiveUnderTheDataFolder) {
  EXPECT_EQ(FlxSave::fileFor("zorbit", "Pelloq99"), home_ / "zorbit-vs-vireel" / "Pelloq99" / "zorbit.json");

  // The fixture has set this variable, so it has to go before the XDG_DATA_HOME and HOME rules can
  // show.
  EnvOverride noOwn("ZV_DATA_HOME", nullptr);
  {
    EnvOverride xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(FlxSave::rootFolder(), fs::path("/xdg/data/zorbit-vs-vireel"));
  }
  EnvOverride relativeXdg("XDG_DATA_HOME", "relative");  // not absolute: ignored
  EnvOverride home("HOME", "/home/player");
  EXPECT_EQ(FlxSave::rootFolder(), fs::path("/home/player/.local/share/zorbit-vs-vireel"));
}

TEST_F(Save, KindsSurviveARoundTrip) {
  FlxSave save;
  ASSERT_TRUE(save.bind("zorbit", "Pelloq99"));
  save.set("flag", false);
  save.set("frames", 10);
  save.set("negative", -1);
  save.set("fpsCap", 144.0);
  save.set("scrollSpeed", 2.5);
  // A string that holds JSON must come back as a string, not parsed into an object.
  save.set("autosave", "{\"song\": {}}");
  save.set("weekUnlocked", Dynamic::array({true, false}));
  save.set("songScores", Dynamic{{"tutorial-hard", 1200}});
  ASSERT_TRUE(save.flush());

  FlxSave back = reopen("zorbit", "Pelloq99");
  EXPECT_TRUE(back.get("flag").is_boolean());
  EXPECT_TRUE(back.get("frames").is_number_integer());
  EXPECT_EQ(back.get("frames"), 10);
  EXPECT_EQ(back.get("negative"), -1);
  EXPECT_TRUE(back.get("fpsCap").is_number_float());  // whole, but written as a float
  EXPECT_EQ(back.get("fpsCap").get<double>(), 144.0);
  EXPECT_EQ(back.get("scrollSpeed"), 2.5);
  EXPECT_EQ(back.get("autosave"), "{\"song\": {}}");
  EXPECT_EQ(back.get("weekUnlocked"), Dynamic::array({true, false}));
  EXPECT_EQ(back.get("songScores")["tutorial-hard"], 1200);
  // A field that was never set reads as null, through get() and through data().
  EXPECT_TRUE(back.get("curveMisses").is_null());
  EXPECT_TRUE(back.data()["sessionId"].is_null());
  // Field order is kept.
  EXPECT_EQ(back.data().begin().key(), "flag");
}

TEST_F(Save, RebindingSharesTheRecordWithUnflushedValues) {
  FlxSave engine, title;
  ASSERT_TRUE(engine.bind("engine"));
  ASSERT_TRUE(title.bind("zorbit", "Pelloq99"));
  title.set("downscroll", true);

  FlxSave editor;
  ASSERT_TRUE(editor.bind("zorbit", "Pelloq99"));
  EXPECT_EQ(editor.get("downscroll"), true);
  // The same address, so both handles share one record and do not hold equal copies.
  EXPECT_EQ(&editor.data(), &title.data());
  EXPECT_TRUE(engine.get("downscroll").is_null());
  EXPECT_FALSE(fs::exists(FlxSave::fileFor("zorbit", "Pelloq99")));  // nothing on disk before a flush
  EXPECT_EQ(editor.name(), "zorbit");
}

TEST_F(Save, FlushIsAtomicAndOnlyWhenChanged) {
  FlxSave save;
  ASSERT_TRUE(save.bind("zorbit", "Pelloq99"));
  fs::path file = FlxSave::fileFor("zorbit", "Pelloq99");
  save.set("fps", true);
  ASSERT_TRUE(save.flush());
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  EXPECT_EQ(Dynamic::parse(readFile(file))["fps"], true);

  // Unchanged content (reading a missing field included) writes nothing.
  fs::remove(file);
  // The file has been removed, so a write by flush() would show as its return.
  EXPECT_TRUE(save.data()["notThere"].is_null());
  EXPECT_TRUE(save.flush());
  EXPECT_FALSE(fs::exists(file));

  save.set("fps", false);
  ASSERT_TRUE(save.flush());
  EXPECT_EQ(Dynamic::parse(readFile(file))["fps"], false);
  // The field that was only read above must not get into the file with a later real change either.
  EXPECT_FALSE(Dynamic::parse(readFile(file)).contains("notThere"));

  // A record read from disk and left alone is not rewritten.
  FlxSave back = reopen("zorbit", "Pelloq99");
  fs::remove(file);
  EXPECT_TRUE(back.flush());
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(Save, UnreadableFileReadsEmptyAndIsKeptAside) {
  fs::path file = FlxSave::fileFor("zorbit", "Pelloq99");
  std::vector<std::string> lines;
  // Puts the earlier sink back even when an ASSERT leaves the test. It is declared after lines and
  // so destroyed first, which means the sink never outlives the vector it fills.
  struct RestoreSink {
    trace::Sink previous;
    ~RestoreSink() { trace::setSink(previous); }
  } restore{trace::setSink([&](const std::string& line) { lines.push_back(line); })};
  // Cut-off JSON, valid JSON that is not an object, and an empty file.
  const char* broken[] = {"{\"fps\": tru", "[1, 2]", ""};
  int n = 0;
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    ++n;
    writeFile(file, text);
    FlxSave save = reopen("zorbit", "Pelloq99");
    EXPECT_TRUE(save.data().is_object());
    EXPECT_TRUE(save.data().empty());
    // The number goes up with each broken file, so the third round expects .corrupt-3.
    fs::path aside = file.string() + ".corrupt-" + std::to_string(n);
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readFile(aside), text);
    EXPECT_FALSE(fs::exists(file));
    save.set("fps", true);
    ASSERT_TRUE(save.flush());
    EXPECT_EQ(readFile(aside), text);  // the earlier file survives the new one
    // Each broken file gives one trace line, and that line names the place it was moved to.
    ASSERT_EQ(lines.size(), static_cast<size_t>(n));
    EXPECT_NE(lines.back().find(aside.string()), std::string::npos) << lines.back();
  }
}

// A song name read from a mod's list in another encoding becomes a score key.
TEST_F(Save, TextThatIsNotUtf8IsStoredReplacedNotRefused) {
  FlxSave save;
  ASSERT_TRUE(save.bind("zorbit", "Pelloq99"));
  Dynamic scores = Dynamic::object();
  // 0xE9 opens a three-byte character in UTF-8, but no further bytes follow, so the key is not
  // valid text.
  scores["caf\xe9"] = 120;
  save.set("songScores", scores);
  save.set("title", "na\xefve \xb1");
  ASSERT_NO_THROW(EXPECT_TRUE(save.flush()));
  FlxSave back = reopen("zorbit", "Pelloq99");
  // EF BF BD is U+FFFD, the replacement character. Each bad byte turns into one, and the valid
  // text around it stays.
  EXPECT_EQ(back.get("songScores"), Dynamic::parse("{\"caf\xef\xbf\xbd\": 120}"));
  EXPECT_EQ(back.get("title"), "na\xef\xbf\xbdve \xef\xbf\xbd");
}

TEST_F(Save, FlushAllWritesEveryOpenSlot) {
  FlxSave engine, game;
  ASSERT_TRUE(engine.bind("engine"));
  ASSERT_TRUE(game.bind("zorbit", "Pelloq99"));
  engine.set("volume", 0.5);
  game.set("fpsCap", 120);
  game.bind("engine");  // a handle that moved on leaves its slot open
  FlxSave::flushAll();

  EXPECT_EQ(reopen("engine", "").get("volume"), 0.5);
  EXPECT_EQ(reopen("zorbit", "Pelloq99").get("fpsCap"), 120);
}

TEST_F(Save, InvalidSlotsAreRefused) {
  FlxSave save;
  EXPECT_FALSE(save.bind(""));
  EXPECT_FALSE(save.bind("a/b"));
  // A path must be relative and must not climb with "..", as either could lead out of the data
  // folder.
  EXPECT_FALSE(save.bind("zorbit", "../outside"));
  EXPECT_FALSE(save.bind("zorbit", "/abs"));
  EXPECT_FALSE(save.isBound());
  EXPECT_FALSE(save.flush());
  // Without a slot flush() just returns false, but data() returns a reference and has no record to
  // refer to, so it throws.
  EXPECT_THROW(save.data(), std::runtime_error);
}

}  // namespace
