/*
 * Checks the path of a chart from text to SongData and back: Song::loadFromJson finds and reads
 * the file, parseJSONshit checks the text, fromJson builds the record, and toJson or toChartText
 * writes it out. Failures come in two types, AssetNotFoundError for a file that is not there and
 * ChartError for one that cannot be played. ChartFiles switches the static asset root and level
 * for its tests and puts them back, while the ChartText and ChartWriteBack tests work on strings
 * alone. Oversized charts are built by small text helpers from the constants in ChartLimits, and
 * sit exactly at a limit or just past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "core/ChartLimits.h"
#include "core/CoreTestSupport.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/assets/Assets.h"

namespace fs = std::filesystem;

namespace {

// Charts are plain files of the default library under a fixture run tree.
class ChartFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assets loaded by earlier tests are dropped before the root changes, so charts are looked up
    // in the fixture tree.
    Assets::unloadAll();
    savedRoot_ = Assets::root();
    Assets::setRoot(std::string(ZV_TEST_DATA_DIR) + "/core/run");
    savedLevel_ = Paths::currentLevel;
    // A level left over from another test could otherwise influence where Paths looks.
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
  // The file's tempo is 150.5. The record keeps the fraction and readers take the integer part,
  // 150.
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
  // A second pass through the record must change nothing, the fields it does not know included.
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
    // The message is inspected as well as the type, so the error is caught by hand; ADD_FAILURE
    // covers the case where nothing is thrown.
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

// The file's size is known before it is read: a chart file past the limit is not read at
// all, whatever follows its last brace.
TEST_F(ChartFiles, ChartFilePastTheByteLimitIsNotRead) {
  const fs::path root = coretest::makeTempDir("zv-chart-bytes");
  Assets::setRoot(root);
  const std::string chart = R"({"song":{"song":"Big","bpm":120}})";
  // Spaces pad the text to exactly kMaxBytes in one file and to one byte more in the other. Text
  // after the last brace is ignored, so size is all that separates the chart that loads from the
  // one that is refused.
  for (const auto& [name, padding] : {std::pair{"fits", ChartLimits::kMaxBytes - chart.size()},
                                     std::pair{"past", ChartLimits::kMaxBytes - chart.size() + 1}}) {
    fs::create_directories(root / "assets/data/big");
    // Binary mode keeps the byte count exact.
    std::ofstream(root / "assets/data/big" / (std::string(name) + ".json"), std::ios::binary)
        << chart << std::string(padding, ' ');
  }
  EXPECT_EQ(Song::loadFromJson("fits", "big").song, "Big");
  try {
    Song::loadFromJson("past", "big");
    ADD_FAILURE() << "read";
  } catch (const ChartError& error) {
    EXPECT_NE(std::string(error.what()).find("larger than 8 MB"), std::string::npos) << error.what();
  }
  fs::remove_all(root);
}

TEST_F(ChartFiles, MissingChartIsAnAssetError) {
  EXPECT_THROW(Song::loadFromJson("hopbeat-hard"), AssetNotFoundError) << "no folder reads data//name.json";
  EXPECT_THROW(Song::loadFromJson("nothing", "hopbeat"), AssetNotFoundError);
}

TEST(ChartText, ParseRefusesWhatIsNotAPlayableChart) {
  // Each text is valid JSON in form but lacks a song object or a usable tempo, or holds a speed
  // too large for a double. A bpm of 0.5 is refused, while the 1 used below is accepted.
  const char* refused[] = {"{}", "{\"song\":null}", "{\"song\":[1,2]}", "[]", "{\"song\":{\"bpm\":-120}}",
                           "{\"song\":{\"bpm\":0.5}}", "{\"song\":{\"song\":\"x\"}}",
                           // a number no double holds
                           "{\"song\":{\"bpm\":120,\"speed\":1e30874}}"};
  for (const char* text : refused) EXPECT_THROW(Song::parseJSONshit(text), ChartError) << text;
  SongData minimal = Song::parseJSONshit("{\"song\":{\"bpm\":1}}");
  EXPECT_TRUE(minimal.validScore);
  EXPECT_TRUE(minimal.notes.empty());
}

// Readers take the integer part of these numbers; one that no int holds is no chart.
TEST(ChartText, NumbersNoIntHoldsAreRefused) {
  const Dynamic base = Dynamic::parse(
      R"({"song":{"song":"x","bpm":120,"notes":[{"lengthInSteps":16,"typeOfSection":0,"bpm":120,)"
      R"("changeBPM":false,"sectionNotes":[[0,1,0]]}]}})");
  // Each function returns a reference into the chart it is given, so one loop can put any value in
  // any field. The written return type matters: a plain lambda would return a copy and the
  // assignment would not reach the chart.
  const std::pair<const char*, std::function<Dynamic&(Dynamic&)>> fields[] = {
      {"chart tempo", [](Dynamic& c) -> Dynamic& { return c["song"]["bpm"]; }},
      {"section tempo", [](Dynamic& c) -> Dynamic& { return c["song"]["notes"][0]["bpm"]; }},
      {"lengthInSteps", [](Dynamic& c) -> Dynamic& { return c["song"]["notes"][0]["lengthInSteps"]; }},
      {"typeOfSection", [](Dynamic& c) -> Dynamic& { return c["song"]["notes"][0]["typeOfSection"]; }},
      {"lane", [](Dynamic& c) -> Dynamic& { return c["song"]["notes"][0]["sectionNotes"][0][1]; }},
  };
  const Dynamic values[] = {3e9, 1e30, -1e30, std::nan(""), 3000000000u, -3000000000LL};
  for (const auto& [what, at] : fields) {
    for (const auto& value : values) {
      // A fresh copy for each value, so that just one field is bad at a time.
      Dynamic chart = base;
      at(chart) = value;
      EXPECT_THROW(SongData::fromJson(chart["song"]), ChartError) << what << " " << value.get<double>();
      // NaN would be dumped as null, so only finite values are also tried as text.
      if (std::isfinite(value.get<double>())) {
        EXPECT_THROW(Song::parseJSONshit(chart.dump()), ChartError) << what << " " << value.dump();
      }
    }
    Dynamic edge = base;
    // The integer part is 2147483647, which still fits; rounding instead of cutting would give
    // 2147483648 and overflow.
    at(edge) = 2147483647.9;
    EXPECT_NO_THROW(SongData::fromJson(edge["song"])) << what << ": the largest int still reads";
  }
}

// Joins count copies of a piece, with the separator between them but not at the ends: "0" three
// times gives 0,0,0 and a count of zero gives an empty string.
std::string repeated(const std::string& piece, size_t count, const std::string& separator = ",") {
  std::string out;
  out.reserve((piece.size() + separator.size()) * count);
  for (size_t i = 0; i < count; ++i) out += (i ? separator : "") + piece;
  return out;
}

// moreFields goes in directly after the tempo, so it must begin with its own comma.
std::string chartOf(const std::string& sections, const std::string& moreFields = "") {
  return R"({"song":{"song":"x","bpm":120)" + moreFields + R"(,"notes":[)" + sections + "]}}";
}

std::string sectionOf(const std::string& entries, long long lengthInSteps = 16) {
  return R"({"lengthInSteps":)" + std::to_string(lengthInSteps) + R"(,"sectionNotes":[)" + entries + "]}";
}

// A downloaded chart far past any written one (millions of notes or sections, a note of a
// thousand numbers, a field of nested lists) is refused while it is read, never built.
TEST(ChartText, ChartsPastWhatAChartMayHoldAreRefused) {
  const std::string note = "[0,1,0]";
  // The message part shows which limit stopped the chart. Notes are totalled over all sections:
  // 4097 sections of 4 make 16388. Every repeat of the same key counts as a field. kMaxValues
  // needs no extra one, since the rest of the chart pushes the count over. Steps are totalled too:
  // each length fits an int, but two of 2147483647 do not.
  const struct {
    const char* what;
    std::string text;
    const char* messagePart;
  } cases[] = {
      {"notes", chartOf(sectionOf(repeated(note, ChartLimits::kMaxNotes + 1))), "16385 notes"},
      {"notes over sections", chartOf(repeated(sectionOf(repeated(note, 4)), ChartLimits::kMaxNotes / 4 + 1)),
       "16388 notes"},
      {"sections", chartOf(repeated("{}", ChartLimits::kMaxSections + 1)), "8193 sections"},
      {"numbers of a note", chartOf(sectionOf("[" + repeated("0", ChartLimits::kMaxNoteValues + 1) + "]")),
       "17 values"},
      {"values", chartOf("", R"(,"pad":[)" + repeated("0", ChartLimits::kMaxValues) + "]"), "values"},
      {"a list of objects", chartOf(repeated("{}", ChartLimits::kMaxValues)), "values"},
      {"fields", chartOf("", R"(,"pad":{)" + repeated(R"("k":0)", ChartLimits::kMaxFields + 1) + "}"), "fields"},
      {"depth", chartOf("", R"(,"pad":)" + repeated("[", 100000, "") + repeated("]", 100000, "")), "deeper"},
      {"steps past the int", chartOf(repeated(sectionOf(note, 2147483647), 2)), "longer than a song can be"},
      {"steps below it", chartOf(repeated(sectionOf(note, -2147483648LL), 2)), "longer than a song can be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Song::parseJSONshit(c.text);
      ADD_FAILURE() << "read";
    } catch (const ChartError& error) {
      EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
    }
  }
}

TEST(ChartText, ChartsAtTheLimitsAreRead) {
  // The limits on notes, sections and values per note are met at once: 16384 notes over 8192
  // sections give 2 each, and every note has 3 numbers plus 13 zeros, which makes 16.
  const size_t perSection = ChartLimits::kMaxNotes / ChartLimits::kMaxSections;
  const std::string entries = repeated("[0,1,0," + repeated("0", ChartLimits::kMaxNoteValues - 3) + "]", perSection);
  SongData chart = Song::parseJSONshit(chartOf(repeated(sectionOf(entries), ChartLimits::kMaxSections)));
  EXPECT_EQ(chart.notes.size(), ChartLimits::kMaxSections);
  EXPECT_EQ(chart.notes.back().sectionNotes.size(), perSection);
  EXPECT_EQ(chart.notes.back().sectionNotes.back().size(), ChartLimits::kMaxNoteValues);
  // 1073741823 twice plus 1 is 2147483647 steps, exactly the largest int.
  const std::string longest = repeated(sectionOf("", 1073741823), 2) + "," + sectionOf("", 1);
  EXPECT_NO_THROW(Song::parseJSONshit(chartOf(longest))) << "steps up to the int limit";
}

// The chart as a file holds it: the loader's order, only the fields it had, unknown
// fields kept, numbers in their shortest form.
TEST(ChartWriteBack, LoadedChartIsWrittenBackByteForByte) {
  // Differs from the expected text only in 150.0, 300.0, 3.0 and 1.0, which lose their empty
  // fraction; 1e-05 is already in its shortest form.
  const std::string file =
      R"({"song":{"player2":"dad","bpm":150.0,"song":"Fixture","notes":[{"lengthInSteps":16,)"
      R"("sectionNotes":[[0,1,0],[150.5,5,300.0],[0.1,2,1e-05]],"mustHitSection":true,"tint":3.0}],)"
      R"("speed":2.1,"stageLight":{"level":1.0,"tag":"é"}}})";
  const std::string expected =
      R"({"song":{"player2":"dad","bpm":150,"song":"Fixture","notes":[{"lengthInSteps":16,)"
      R"("sectionNotes":[[0,1,0],[150.5,5,300],[0.1,2,1e-05]],"mustHitSection":true,"tint":3}],)"
      R"("speed":2.1,"stageLight":{"level":1,"tag":"é"}}})";
  SongData chart = Song::parseJSONshit(file);
  ASSERT_TRUE(chart.validScore);
  EXPECT_EQ(chart.toChartText(), expected) << "validScore, needsVoices and the section's other fields stay out";
  // Text that has been written once must come out the same the second time.
  EXPECT_EQ(Song::parseJSONshit(chart.toChartText()).toChartText(), expected);

  chart.notes[0].altAnim = true;  // an edit of a field the file lacked is kept
  chart.needsVoices = true;
  const std::string edited = chart.toChartText();
  // A field the file lacked goes after the ones it had, at the end of its own object, so the order
  // of the existing fields is not disturbed.
  EXPECT_NE(edited.find(R"("tint":3,"altAnim":true})"), std::string::npos) << edited;
  EXPECT_NE(edited.find(R"("é"},"needsVoices":true})"), std::string::npos) << edited;
}

TEST(ChartWriteBack, RecordMadeInCodeWritesEveryField) {
  // This record was never loaded, so there is no list of fields to hold back to, and even defaults
  // such as false, 0 and empty names are written.
  SongData chart;
  chart.song = "Test";
  chart.bpm = 150;
  chart.speed = 1;
  chart.notes.emplace_back();
  // The time differs from 300 only in its last digits, which the written form drops.
  chart.notes[0].sectionNotes = {{300.0000000000001, 2, 0}};
  EXPECT_EQ(chart.toChartText(),
            R"({"song":{"song":"Test","notes":[{"sectionNotes":[[300,2,0]],"lengthInSteps":0,"typeOfSection":0,)"
            R"("mustHitSection":false,"bpm":0,"changeBPM":false,"altAnim":false}],"bpm":150,"needsVoices":false,)"
            R"("speed":1,"player1":"","player2":"","validScore":false}})");
}

TEST(ChartClasses, ConstructorsSetTheirDefaults) {
  // Song and Section start from playable defaults, unlike the plain records in the test above,
  // whose section length is 0 and whose player names are empty.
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
