// A game killed while it flushes its save slot (the options screen flushes every frame)
// must find the slot readable on the next start, holding the record before or after.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/save/FlxSave.h"
#include "support/RandomKill.h"

namespace fs = std::filesystem;

namespace {

// The payload changes length with the counter, so a torn or mixed write cannot pass for a whole one.
std::string payloadFor(long long counter) { return std::string(200 + counter % 3000, static_cast<char>('a' + counter % 26)); }

[[noreturn]] void flushForever() {
  FlxSave::closeAll();
  FlxSave save;
  if (!save.bind("zorbit", "Pelloq99")) _exit(2);
  long long counter = dyn::toInt(save.get("counter"), -1);
  for (;;) {
    ++counter;
    save.set("counter", counter);
    save.set("payload", payloadFor(counter));
    save.set("scrollSpeed", 1.0 + static_cast<double>(counter % 7) / 10);
    save.flush();
  }
}

TEST(SaveCrash, KilledMidFlushTheSlotHoldsTheRecordBeforeOrAfter) {
  std::string pattern = (fs::temp_directory_path() / "zv-save-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path home = pattern;
  setenv("ZV_DATA_HOME", home.c_str(), 1);
  const fs::path file = FlxSave::fileFor("zorbit", "Pelloq99");

  long long last = -1;
  int failures = 0;
  const bool ran = killtest::killAtRandomMoments(200, std::chrono::milliseconds(15), flushForever, [&](int round) {
    FlxSave::closeAll();
    FlxSave save;
    ASSERT_TRUE(save.bind("zorbit", "Pelloq99"));
    if (fs::exists(file.string() + ".corrupt-1")) {
      ++failures;
      ADD_FAILURE() << "round " << round << ": the slot did not load and was moved aside";
      fs::remove(file.string() + ".corrupt-1");
      return;
    }
    if (save.data().empty()) {
      EXPECT_EQ(last, -1) << "round " << round << ": an earlier record was lost";
      return;
    }
    const long long counter = dyn::toInt(save.get("counter"), -2);
    EXPECT_GE(counter, last) << "round " << round;
    EXPECT_EQ(dyn::toString(save.get("payload")), payloadFor(counter)) << "round " << round;
    last = counter;
  });
  FlxSave::closeAll();
  unsetenv("ZV_DATA_HOME");
  fs::remove_all(home);
  EXPECT_TRUE(ran);
  EXPECT_EQ(failures, 0);
  EXPECT_GT(last, 0) << "the children never got a flush done";
}

}  // namespace
