/*
 * Converts a replay record to JSON text and back. Writing builds the text by hand in a fixed field
 * order, with helpers that leave out settings that have no value. Reading treats fields in two
 * ways: a bad required field rejects the whole record, while a bad play setting just stays empty.
 * Times pass through the shortened number text, and asStored() gives the value that comes out of
 * that trip.
 */
#include "core/ReplayData.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Format.h"

namespace {

// The safe frames and scroll speeds the options offer.
constexpr int minSafeFrames = 1, maxSafeFrames = 20;
constexpr double minScrollSpeed = 1, maxScrollSpeed = 10;

// Escapes the text as a JSON string. Bytes that are not valid UTF-8 are replaced, because the
// default handler would throw and stop the save.
std::string quoted(const std::string& text) {
  return Dynamic(text).dump(-1, ' ', false, Dynamic::error_handler_t::replace);
}

// A bare NaN or infinity would make the file invalid JSON; readEvents() skips an event whose time
// is null.
std::string numberText(double value) { return std::isfinite(value) ? fmt::number(value) : "null"; }

std::string eventsText(const std::vector<KeyEvent>& events) {
  std::string text = "[";
  for (size_t i = 0; i < events.size(); ++i) {
    if (i) text += ",";
    text += "{\"key\":" + quoted(events[i].key) + ",\"time\":" + numberText(events[i].time) + "}";
  }
  return text + "]";
}

std::optional<std::vector<KeyEvent>> readEvents(const Dynamic& json) {
  // No list at all is an error, but an empty list is valid and gives no events.
  if (!json.is_array()) return std::nullopt;
  std::vector<KeyEvent> events;
  for (const auto& entry : json) {
    const Dynamic& key = dyn::field(entry, "key");
    const Dynamic& time = dyn::field(entry, "time");
    // A time that was not a number is written as null: that event is skipped, the file kept.
    if (key.is_string() && time.is_null()) continue;
    // One malformed entry, such as a numeric key or a time given as text, rejects the whole list
    // and with it the record.
    if (!key.is_string() || !time.is_number()) return std::nullopt;
    events.push_back({key.get<std::string>(), time.get<double>()});
  }
  return events;
}

std::optional<int> settingIn(const Dynamic& json, int low, int high) {
  if (!json.is_number()) return std::nullopt;
  const auto value = dyn::toIntInRange(json);
  // The comparison with the original number refuses fractions: for safeFrames, 10.0 gives 10,
  // while 10.5 and 21 give no value.
  if (!value || *value < low || *value > high || *value != json.get<double>()) return std::nullopt;
  return value;
}

std::optional<double> numberIn(const Dynamic& json, double low, double high) {
  if (!json.is_number()) return std::nullopt;
  const double value = json.get<double>();
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(value >= low && value <= high)) return std::nullopt;
  return value;
}

std::optional<bool> flag(const Dynamic& json) {
  if (!json.is_boolean()) return std::nullopt;
  return json.get<bool>();
}

std::string settingText(const char* name, const std::optional<int>& value) {
  // The comma comes first, so present settings can be chained after songName, which is always
  // written, and a missing one leaves no stray comma.
  return value ? std::string(",\"") + name + "\":" + std::to_string(*value) : "";
}

// A value no file can hold (not finite) is left out: the player's setting then.
std::string settingText(const char* name, const std::optional<double>& value) {
  return value && std::isfinite(*value) ? std::string(",\"") + name + "\":" + fmt::number(*value) : "";
}

std::string settingText(const char* name, const std::optional<bool>& value) {
  return value ? std::string(",\"") + name + "\":" + (*value ? "true" : "false") : "";
}

}  // namespace

// Makes a live time comparable with a loaded one: 1234.5678901234567 becomes 1234.56789012346, at
// 15 significant digits. A value that is not finite is returned unchanged.
double ReplayData::asStored(double time) {
  return std::isfinite(time) ? std::strtod(fmt::number(time).c_str(), nullptr) : time;
}

std::string ReplayData::toJsonText() const {
  return "{\"timestamp\":" + quoted(timestamp) + ",\"keyPresses\":" + eventsText(keyPresses) +
         ",\"keyReleases\":" + eventsText(keyReleases) + ",\"replayGameVer\":" + quoted(replayGameVer) +
         ",\"songDiff\":" + std::to_string(songDiff) + ",\"songName\":" + quoted(songName) +
         settingText("safeFrames", safeFrames) + settingText("accuracyMod", accuracyMod) +
         settingText("offset", offset) + settingText("songOffset", songOffset) +
         settingText("scrollSpeed", scrollSpeed) + settingText("downscroll", downscroll) + "}";
}

std::optional<ReplayData> ReplayData::fromJson(const Dynamic& json) {
  const Dynamic& timestamp = dyn::field(json, "timestamp");
  const Dynamic& version = dyn::field(json, "replayGameVer");
  const Dynamic& diff = dyn::field(json, "songDiff");
  const Dynamic& name = dyn::field(json, "songName");
  auto presses = readEvents(dyn::field(json, "keyPresses"));
  auto releases = readEvents(dyn::field(json, "keyReleases"));
  // The kind is tested before the conversion, so a difficulty given as text is refused.
  const auto songDiff = diff.is_number() ? dyn::toIntInRange(diff) : std::nullopt;
  // These five must be right; the pointers into presses and releases used below rely on this
  // check.
  if (!timestamp.is_string() || !songDiff || !name.is_string() || !presses || !releases) return std::nullopt;
  ReplayData data;
  data.timestamp = timestamp.get<std::string>();
  data.keyPresses = std::move(*presses);
  data.keyReleases = std::move(*releases);
  // Optional: without a text version the record keeps its default one.
  if (version.is_string()) data.replayGameVer = version.get<std::string>();
  data.songDiff = *songDiff;
  data.songName = name.get<std::string>();
  // From here on a missing, mistyped or out-of-range value empties that one setting and the record
  // still loads.
  data.safeFrames = settingIn(dyn::field(json, "safeFrames"), minSafeFrames, maxSafeFrames);
  data.accuracyMod = settingIn(dyn::field(json, "accuracyMod"), 0, 1);
  // The offsets have no narrower limit, so the range only shuts out values that are not finite.
  constexpr double anyFinite = std::numeric_limits<double>::max();
  data.offset = numberIn(dyn::field(json, "offset"), -anyFinite, anyFinite);
  data.songOffset = numberIn(dyn::field(json, "songOffset"), -anyFinite, anyFinite);
  data.scrollSpeed = numberIn(dyn::field(json, "scrollSpeed"), minScrollSpeed, maxScrollSpeed);
  data.downscroll = flag(dyn::field(json, "downscroll"));
  return data;
}
