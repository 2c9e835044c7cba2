#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreTestSupport.h"
#include "play/OffsetMarker.h"

namespace fs = std::filesystem;

namespace {

// Marker names come from whatever lies in the song's folder: those that name no finite
// number are passed over like those that name none.
TEST(OffsetMarkerRead, MarkersWithoutAFiniteNumberArePassedOver) {
  struct Case {
    std::vector<const char*> markers;
    double offset;
  };
  const Case cases[] = {
      {{"-inf.offset", "3.offset"}, 3},
      {{"-nan.offset", "-2.5.offset"}, -2.5},
      {{"inf.offset"}, 0},
      {{"1e999.offset", "nan.offset", "x.offset"}, 0},
      {{"-12.offset", "7.offset"}, -12},
  };
  const fs::path oldCwd = fs::current_path();
  const fs::path dir = coretest::makeTempDir("zv-offset-markers");
  fs::current_path(dir);
  coretest::TraceCapture quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markers.front());
    fs::remove_all("assets");
    fs::create_directories("assets/data/tidal");
    for (const char* name : c.markers) std::ofstream(fs::path("assets/data/tidal") / name);
    EXPECT_EQ(OffsetMarker::readOrCreate("Tidal"), c.offset);
  }
  fs::current_path(oldCwd);
  fs::remove_all(dir);
}

// A downloaded song folder may be a link, or hold one under a marker's name: the marker is
// never written where such a link leads.
TEST(OffsetMarkerWrite, NothingIsWrittenThroughALink) {
  const fs::path oldCwd = fs::current_path();
  const fs::path dir = coretest::makeTempDir("zv-offset-links");
  fs::current_path(dir);
  coretest::TraceCapture traces;
  fs::create_directories("outside");
  fs::create_directories("assets/data");
  fs::create_symlink(dir / "outside", "assets/data/tide");
  EXPECT_EQ(OffsetMarker::readOrCreate("Tide"), 0);
  EXPECT_FALSE(OffsetMarker::move("Tide", 0, 5));
  EXPECT_TRUE(fs::is_empty("outside")) << "no marker inside a linked song folder's target";
  EXPECT_TRUE(traces.anyContains("leads outside"));

  fs::create_directories("assets/data/reef");
  EXPECT_EQ(OffsetMarker::readOrCreate("Reef"), 0);
  fs::remove("assets/data/reef/0.offset");
  fs::create_symlink(dir / "outside/planted", "assets/data/reef/7.offset");
  OffsetMarker::move("Reef", 0, 7);
  EXPECT_FALSE(fs::exists("outside/planted")) << "a marker name that is a link leading nowhere yet";

  fs::create_symlink(dir / "assets/data/reef", "assets/data/reef-link");
  EXPECT_EQ(OffsetMarker::readOrCreate("Reef-Link"), 7) << "a link that stays in the data folder is followed";
  fs::current_path(oldCwd);
  fs::remove_all(dir);
}

}  // namespace
