// Writing chart files and the desktop's save dialog.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "editor/ChartExport.h"
#include "editor/ZenityDialog.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own empty folder and removes it afterwards with all it holds. The write
// tests put a file there, call ChartExport::writeAtomically, then check both the file's text and
// the number of entries, which exposes a leftover temporary file. FakeZenity builds on the same
// folder and places its script in it.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zv-chartfile-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern must be a writable string, and it
    // holds the real path only after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stream is a temporary, so the text is flushed and the file closed by the end of the
  // statement.
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  fs::path dir_;
};

TEST(ChartExportNames, TitlesStayInsideTheirFolder) {
  for (const char* safe : {"Test", "frost hollow", "Wait...", "Song: Remix", "x..y", "...", ".hidden"})
    EXPECT_TRUE(ChartExport::isSafeTitle(safe)) << safe;
  for (const char* unsafe : {"", ".", "..", "../x", "a/b", "a\\b", "/abs"})
    EXPECT_FALSE(ChartExport::isSafeTitle(unsafe)) << unsafe;
  // The length is passed explicitly because building the string from the bare literal would stop
  // at the zero byte and test only "a".
  EXPECT_FALSE(ChartExport::isSafeTitle(std::string("a\0b", 3)));
  // Names are lower-cased, each slash or backslash becomes an underscore, and ".json" is added.
  // Thus ".." turns into "...json", which no longer means the parent folder.
  const std::pair<const char*, const char*> names[] = {
      {"Duelnight", "duelnight.json"}, {"Song: Remix", "song: remix.json"}, {"Wait...", "wait....json"},
      {"../../x", ".._.._x.json"},     {"a\\B", "a_b.json"},                {"..", "...json"}};
  for (const auto& [title, name] : names) EXPECT_EQ(ChartExport::suggestedName(title), name) << title;
}

TEST_F(TempFolder, WriteReplacesTheFileWhole) {
  const fs::path target = dir_ / "chart.json";
  // The old text is the longer one, so writing over it without truncating would leave a visible
  // tail.
  write(target, "old text that is longer than the new one");
  EXPECT_EQ(ChartExport::writeAtomically(target, "{\"song\":{}}"), std::nullopt);
  EXPECT_EQ(read(target), "{\"song\":{}}");
  EXPECT_EQ(entries(), 1u) << "no temporary file is left";
}

TEST_F(TempFolder, FailedWriteLeavesTheOldFileAndNoPart) {
  const fs::path target = dir_ / "chart.json";
  write(target, "old");
  // A file-size limit makes the write itself fail, whoever runs the test.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ ends the process; ignored, it lets the oversized write return an error
  // instead.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards. The 4096 bytes written
  // below exceed the 64 allowed.
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto error = ChartExport::writeAtomically(target, std::string(4096, 'x'));
  // The limit holds for the whole process and ASSERT_TRUE leaves the test on failure, so both
  // settings are restored before anything is checked.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("chart.json"), std::string::npos) << *error;
  EXPECT_EQ(read(target), "old");
  EXPECT_EQ(entries(), 1u);

  const auto noFolder = ChartExport::writeAtomically(dir_ / "missing" / "chart.json", "{}");
  EXPECT_TRUE(noFolder.has_value());
}

// A stand-in for zenity on PATH: prints its arguments to a file, answers as told.
class FakeZenity : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    savedPath_ = getenv("PATH") ? getenv("PATH") : "";
    // The folder comes first on PATH, so the script is found before an installed zenity.
    setenv("PATH", (dir_.string() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    TempFolder::TearDown();
  }
  // The body runs after the arguments are saved, so its output and exit status become the dialog's
  // answer. The ">" empties the args file on each run, one argument per line.
  void script(const std::string& body) {
    const fs::path program = dir_ / "zenity";
    write(program, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + (dir_ / "args").string() + "\"\n" + body);
    fs::permissions(program, fs::perms::owner_all);
  }
  // Polls up to 500 times, 10 ms apart, so about 5 seconds at least before giving up with a
  // default Result.
  static SaveDialog::Result wait(SaveDialog& dialog) {
    for (int i = 0; i < 500; ++i) {
      auto result = dialog.poll();
      if (result.state != SaveDialog::State::Pending) return result;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }
  std::string savedPath_;
};

TEST_F(FakeZenity, AnswersArriveWithoutBlocking) {
  struct Case {
    const char* what;
    const char* body;
    SaveDialog::State state;
    const char* path;
  };
  // Exit status 1 means cancelled and 5 stands for other failures. The chosen path must come back
  // without the newline that echo adds.
  const Case cases[] = {
      {"chosen", "echo /tmp/picked.json\n", SaveDialog::State::Chosen, "/tmp/picked.json"},
      {"cancelled", "exit 1\n", SaveDialog::State::Cancelled, ""},
      {"failed", "exit 5\n", SaveDialog::State::Failed, ""},
  };
  for (const auto& c : cases) {
    script(c.body);
    ASSERT_TRUE(ZenityDialog::available());
    ZenityDialog dialog;
    dialog.open("duelnight.json");
    const auto result = wait(dialog);
    EXPECT_EQ(result.state, c.state) << c.what;
    EXPECT_EQ(result.path, c.path) << c.what;
    if (c.state == SaveDialog::State::Failed) {
      EXPECT_FALSE(result.message.empty());
    }
    EXPECT_EQ(dialog.poll().state, c.state) << "the answer stays";
  }
  // The file now holds the arguments of the last case. The line breaks in the searched text prove
  // that the options were passed as separate arguments.
  EXPECT_NE(read(dir_ / "args").find("--file-selection\n--save\n"), std::string::npos);
  EXPECT_NE(read(dir_ / "args").find("--filename=duelnight.json\n"), std::string::npos);
}

TEST_F(FakeZenity, ADialogStillOpenIsPendingAndClosedWithTheEditor) {
  script("sleep 5\n");
  auto dialog = std::make_unique<ZenityDialog>();
  dialog->open("x.json");
  EXPECT_EQ(dialog->poll().state, SaveDialog::State::Pending);
  const auto start = std::chrono::steady_clock::now();
  dialog.reset();
  // The script sleeps for 5 seconds, so staying under 3 shows that destroying the dialog does not
  // wait for the program to finish.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(ZenityDialog::available("zv-no-such-program"));
  ZenityDialog missing("zv-no-such-program");
  missing.open("x.json");
  EXPECT_EQ(missing.poll().state, SaveDialog::State::Failed);
}

}  // namespace
