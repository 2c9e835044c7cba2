#include <gtest/gtest.h>

#include "core/Paths.h"
#include "core/Song.h"
#include "engine/assets/Assets.h"

namespace {

// Charts are plain files of the default library under a fixture run tree.
class ChartFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::unloadAll();
    savedRoot_ = Assets::root();
    Assets::setRoot(std::string(ZV_TEST_DATA_DIR) + "/core/run");
    savedLevel_ = Paths::currentLevel;
    Paths::currentLevel.reset();
  }
  void TearDown() override {
    Assets::setRoot(savedRoot_);
    Paths::currentLevel = savedLevel_;
  }
  std::filesystem::path savedRoot_;
  std::optional<std::string> savedLevel_;
};

TEST_F(ChartFiles, LoadsLowerCasedPathIgnoringTrailingText) {
  SongData chart = Song::loadFromJson("Hopbeat-Hard", "Hopbeat");
  EXPECT_EQ(chart.song, "Hopbeat");
  EXPECT_TRUE(chart.validScore) << "the loader forces validScore";
  EXPECT_EQ(static_cast<int>(chart.bpm), 150);
  EXPECT_DOUBLE_EQ(chart.speed, 2.1);
  EXPECT_TRUE(chart.needsVoices);
  ASSERT_EQ(chart.notes.size(), 2u);
  EXPECT_EQ(chart.notes[0].sectionNotes, (std::vector<ChartNote>{{0, 1, 0}, {150, 5, 300}}));
  EXPECT_TRUE(chart.notes[0].mustHitSection);
  EXPECT_FALSE(chart.notes[1].altAnim) << "a missing Bool reads false";
  EXPECT_EQ(chart.notes[1].typeOfSection, 0) << "a missing number reads 0";
  EXPECT_TRUE(chart.notes[1].changeBPM);
}

TEST_F(ChartFiles, UnknownFieldsSurviveARoundTrip) {
  Dynamic json = Song::loadFromJson("hopbeat-hard", "hopbeat").toJson();
  EXPECT_EQ(json["sectionLabel"], "keep me");
  EXPECT_EQ(json["notes"][0]["tint"], 3);
  EXPECT_EQ(json["bpm"], 150.5) << "the record keeps the tempo as written";
  SongData again = SongData::fromJson(json);
  EXPECT_EQ(again.toJson(), json);
}

TEST_F(ChartFiles, BrokenChartsRaiseCatchableErrorsNamingTheChart) {
  struct Case {
    const char* name;
    const char* messagePart;
  };
  const Case cases[] = {
      {"empty", "no JSON object"},
      {"nosong", "no \"song\" object"},
      {"zerotempo", "no usable tempo"},
      {"notjson", "not valid JSON"},
  };
  for (const auto& c : cases) {
    try {
      Song::loadFromJson(c.name, "broken");
      ADD_FAILURE() << c.name << " loaded";
    } catch (const ChartError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
      EXPECT_NE(message.find("assets/data/broken/" + std::string(c.name) + ".json"), std::string::npos) << message;
    }
  }
}

TEST_F(ChartFiles, MissingChartIsAnAssetError) {
  EXPECT_THROW(Song::loadFromJson("hopbeat-hard"), AssetNotFoundError) << "no folder reads data//name.json";
  EXPECT_THROW(Song::loadFromJson("nothing", "hopbeat"), AssetNotFoundError);
}

TEST(ChartText, ParseRefusesWhatIsNotAPlayableChart) {
  const char* refused[] = {"{}", "{\"song\":null}", "{\"song\":[1,2]}", "[]", "{\"song\":{\"bpm\":-120}}",
                           "{\"song\":{\"bpm\":0.5}}", "{\"song\":{\"song\":\"x\"}}",
                           // a number no double holds
                           "{\"song\":{\"bpm\":120,\"speed\":1e30874}}"};
  for (const char* text : refused) EXPECT_THROW(Song::parseJSONshit(text), ChartError) << text;
  SongData minimal = Song::parseJSONshit("{\"song\":{\"bpm\":1}}");
  EXPECT_TRUE(minimal.validScore);
  EXPECT_TRUE(minimal.notes.empty());
}

TEST(ChartClasses, ConstructorsSetTheirDefaults) {
  Song song("Test", {}, 120);
  EXPECT_TRUE(song.needsVoices);
  EXPECT_EQ(song.speed, 1);
  EXPECT_EQ(song.player1, "bf");
  EXPECT_EQ(song.player2, "dad");
  Section section;
  EXPECT_EQ(section.lengthInSteps, 16);
  EXPECT_TRUE(section.mustHitSection);
  EXPECT_EQ(Section(8).lengthInSteps, 8);
}

}  // namespace
