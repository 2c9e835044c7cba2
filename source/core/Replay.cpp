/*
 * Saves the current play as a JSON file and loads one back. SaveReplay() stamps a copy of the
 * record with the chart, difficulty and time of now, then writes it under a cleaned name.
 * LoadReplay() builds a Replay with an initial record and lets LoadFromJSON() replace it. Failures
 * to load end as a trace line, so callers get an object in either case and must look at readable.
 */
#include "core/Replay.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Song.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/save/AtomicFile.h"
#include "play/PlayState.h"

namespace {

// Takes an unsigned char because bytes above 127, as in UTF-8 letters, could be negative as plain
// char and would fall under the "< 32" test.
bool isUnsafeChar(unsigned char c) {
  static const std::string refused = "/\\:*?\"<>|";
  return c < 32 || c == 127 || refused.find(static_cast<char>(c)) != std::string::npos;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Caught in LoadFromJSON(), which traces the message.
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

const std::string Replay::version = "1.0";
const std::string Replay::folder = "assets/replays/";

Replay::Replay(std::string path) : path(std::move(path)) {
  replay.timestamp = localTimeText(Clock::current().epochMilliseconds());
  replay.replayGameVer = version;
}

std::string Replay::localTimeText(double epochMilliseconds) {
  const std::time_t seconds = static_cast<std::time_t>(epochMilliseconds / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The text takes 19 characters and a closing zero.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string Replay::safeFileName(const std::string& song) {
  std::string safe = song;
  for (char& c : safe)
    if (isUnsafeChar(static_cast<unsigned char>(c))) c = '_';
  // Replaces a whole run of two or more dots: "Wait..." becomes "Wait___", while the single dot in
  // "a.b" stays. The search goes on from the end of the run.
  for (size_t dots = safe.find(".."); dots != std::string::npos; dots = safe.find("..", dots)) {
    while (dots < safe.size() && safe[dots] == '.') safe[dots++] = '_';
  }
  return safe;
}

void Replay::SaveReplay() {
  if (!PlayState::SONG) {
    ZV_TRACE("replay not saved: no chart is loaded");
    return;
  }
  const double now = Clock::current().epochMilliseconds();
  // Works on a copy, so saving leaves the record in memory as it was.
  ReplayData record = replay;
  record.timestamp = localTimeText(now);
  record.replayGameVer = version;
  record.songDiff = PlayState::storyDifficulty;
  record.songName = fmt::toLower(PlayState::SONG->song);
  // The millisecond time keeps saves of the same song at different moments in separate files. The
  // file name keeps the song's letter case, unlike songName in the record.
  const std::string file =
      folder + "replay-" + safeFileName(PlayState::SONG->song) + "-time" + fmt::number(now) + ".tyvoReplay";
  // A file torn by a crash would not load: written whole or not at all.
  if (!AtomicFile::write(file, record.toJsonText())) ZV_TRACE("failed to write replay " + file);
}

void Replay::LoadFromJSON() {
  const std::string location = std::filesystem::current_path().string() + "/" + folder + path;
  ZV_TRACE("loading " + location + " replay...");
  try {
    auto loaded = ReplayData::fromJson(Dynamic::parse(readFile(location)));
    if (!loaded) throw std::runtime_error("replay fields are missing or of the wrong kind");
    // Reached only after reading, parsing and field checks succeed, so a failure at any of them
    // leaves the record untouched.
    replay = std::move(*loaded);
    readable = true;
  } catch (const std::exception& error) {
    ZV_TRACE(std::string("failed!\n") + error.what());
  }
}

std::shared_ptr<Replay> Replay::LoadReplay(const std::string& path) {
  // The path is a file name relative to the replay folder, which LoadFromJSON() puts in front.
  auto rep = std::make_shared<Replay>(path);
  rep->LoadFromJSON();
  ZV_TRACE("basic replay data:\nSong Name: " + rep->replay.songName + "\nSong Diff: " +
           std::to_string(rep->replay.songDiff) + "\nKeys Length: " + std::to_string(rep->replay.keyPresses.size()));
  return rep;
}
