// The text tables and dialogue files have the shapes their readers expect.
#include <gtest/gtest.h>

#include <set>

#include "content/RunTree.h"

TEST(TextTables, IntroPairsAndCharacterList) {
  const std::string intro = runtree::readText(runtree::asset("data/introText.txt"));
  EXPECT_FALSE(intro.ends_with("\n")) << "a trailing line feed shows as an empty intro entry";
  for (const std::string& line : runtree::lines(intro)) EXPECT_NE(line.find("--"), std::string::npos) << line;

  std::set<std::string> characters;
  for (const std::string& line : runtree::lines(runtree::readText(runtree::asset("data/characterList.txt"))))
    characters.insert(line);
  EXPECT_EQ(characters.size(), 21u);
  for (const auto& entry : runtree::freeplay()) {
    EXPECT_GE(entry.week, 0);
    EXPECT_LE(entry.week, 6);
  }
}

TEST(TextTables, EveryDialogueLineHasAPortraitAndSomethingToSay) {
  // The box shows "dad" on the left and "bf" on the right; any other speaker would talk
  // under whichever portrait is up, and an empty text is an empty box to click through.
  const std::vector<std::string> files = {"approaching/Vireel1Dialogue.txt", "until/Vireel2Dialogue.txt",
                                          "kohai/kohaiDialogue.txt", "roses/rosesDialogue.txt",
                                          "thorns/thornsDialogue.txt"};
  for (const std::string& file : files) {
    const auto lines = runtree::lines(runtree::readText(runtree::asset("data/" + file)));
    std::set<std::string> speakers;
    for (const std::string& line : lines) {
      ASSERT_TRUE(line.starts_with(":")) << file << ": " << line;
      const auto second = line.find(':', 1);
      ASSERT_NE(second, std::string::npos) << file << ": " << line;
      const std::string speaker = line.substr(1, second - 1), text = line.substr(second + 1);
      EXPECT_TRUE(speaker == "dad" || speaker == "bf") << file << ": " << line;
      EXPECT_NE(text.find_first_not_of(" \t\r"), std::string::npos) << file << ": empty line of " << speaker;
      speakers.insert(speaker);
    }
    EXPECT_EQ(speakers, (std::set<std::string>{"dad", "bf"})) << file << " is a conversation";
  }
}
