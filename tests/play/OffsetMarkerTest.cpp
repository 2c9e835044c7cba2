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

}  // namespace
