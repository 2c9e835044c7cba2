/*
 * Keeps save slots as in-memory records, one for each file, and writes them out as JSON. bind()
 * finds or opens the record for a slot, set() and data() change it in memory only, and flush()
 * writes it when its text differs from what the file holds. Objects bound to the same file share
 * one record through the map of open slots, so they see each other's changes before any flush.
 */
#include "engine/save/FlxSave.h"

#include <unistd.h>
#include <pwd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Error.h"
#include "engine/core/Trace.h"
#include "engine/save/AtomicFile.h"

namespace fs = std::filesystem;

class SaveRecord {
 public:
  std::string name;
  fs::path file;
  Dynamic data = Dynamic::object();
  std::string onDisk;     // the text the file holds, as we would write it; "" for no file
  // A false value makes flushRecord refuse, so the file that could not be read is not overwritten.
  bool writable = true;   // false while an unreadable file could not be moved aside
};

namespace {

const char* kGameFolder = "zorbit-vs-vireel";

// Every slot opened in this run, by file, so rebinding shares one record.
std::map<std::string, std::shared_ptr<SaveRecord>>& openSlots() {
  static std::map<std::string, std::shared_ptr<SaveRecord>> slots;
  return slots;
}

std::string envValue(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one read the same.
  return value ? value : "";
}

fs::path homeFolder() {
  std::string home = envValue("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  throw EngineError("FlxSave: no folder for save data: set HOME or ZV_DATA_HOME");
}

bool staysInside(const fs::path& relative) {
  if (relative.is_absolute()) return false;
  // Compares whole path components, so "a..b" is accepted while "a/../b" is not. An empty path
  // passes too.
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

// Keys and texts can come from mod files in any encoding: bytes that are not UTF-8 are
// stored as U+FFFD rather than failing the whole flush.
std::string serialize(const Dynamic& data) {
  if (!data.is_object()) return data.dump(2, ' ', false, Dynamic::error_handler_t::replace);
  // Top-level fields that are null are left out, so setting a field to null removes it from the
  // file; nulls deeper down are kept.
  Dynamic kept = Dynamic::object();
  for (const auto& [field, value] : data.items())
    if (!value.is_null()) kept[field] = value;
  return kept.dump(2, ' ', false, Dynamic::error_handler_t::replace) + "\n";
}

// The record stored in `file`, or nothing when the file cannot be read as one.
std::optional<Dynamic> readRecord(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // The false turns parse exceptions off; bad text gives a discarded value, tested below.
  Dynamic parsed = Dynamic::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// Renames an unreadable file to <file>.corrupt-<n>, the first n not taken.
bool moveAside(const fs::path& file) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    std::error_code error;
    if (fs::exists(aside, error)) continue;
    fs::rename(file, aside, error);
    if (!error) {
      ZV_TRACE("save file " + file.string() + " is unreadable; kept as " + aside.string());
      return true;
    }
    ZV_TRACE("save file " + file.string() + " is unreadable and could not be moved aside: " + error.message());
    return false;
  }
  return false;
}

// Gives a record even when the file is missing or unreadable; it then starts as an empty object.
std::shared_ptr<SaveRecord> openRecord(const std::string& name, const fs::path& file) {
  auto record = std::make_shared<SaveRecord>();
  record->name = name;
  record->file = file;
  std::error_code error;
  // onDisk stays "" here, which differs even from an empty object's text "{}\n", so the first
  // flush creates the file.
  if (!fs::exists(file, error)) return record;
  if (auto stored = readRecord(file)) {
    record->data = std::move(*stored);
    // Serialised again instead of keeping the text as read, so a file that differs only in layout
    // is not rewritten until its data changes.
    record->onDisk = serialize(record->data);
  } else {
    record->writable = moveAside(file);
  }
  return record;
}

bool flushRecord(SaveRecord& record) {
  if (!record.writable) return false;
  std::string text = serialize(record.data);
  if (text == record.onDisk) return true;
  std::error_code error;
  // The error is not examined: if the folder is still missing, the write below fails and reports
  // it.
  fs::create_directories(record.file.parent_path(), error);
  if (!AtomicFile::write(record.file, text)) {
    ZV_TRACE("cannot write save file " + record.file.string());
    return false;
  }
  // Updated only after a successful write, so a failed flush is tried again next time.
  record.onDisk = std::move(text);
  return true;
}

}  // namespace

fs::path FlxSave::rootFolder() {
  fs::path base = envValue("ZV_DATA_HOME");
  if (base.empty()) {
    fs::path xdg = envValue("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. With only HOME=/home/u set, the root is
    // /home/u/.local/share/zorbit-vs-vireel.
    base = xdg.is_absolute() ? xdg : homeFolder() / ".local" / "share";
  }
  return base / kGameFolder;
}

fs::path FlxSave::fileFor(const std::string& name, const std::string& path) {
  return rootFolder() / path / (name + ".json");
}

bool FlxSave::bind(const std::string& name, const std::string& path) {
  // A refused slot leaves any earlier binding in place.
  if (name.empty() || name.find('/') != std::string::npos || !staysInside(path) || name == "..") {
    ZV_TRACE("FlxSave: invalid slot \"" + name + "\" under \"" + path + "\"");
    return false;
  }
  // Normalised because it is the map key: "a/./b" and "a/b" must reach the same record.
  fs::path file = fileFor(name, path).lexically_normal();
  auto& slots = openSlots();
  auto& slot = slots[file.string()];
  // The file is read only when the slot is first opened; later binds get the record as it stands
  // in memory, with changes not yet flushed.
  if (!slot) slot = openRecord(name, file);
  record_ = slot;
  return true;
}

bool FlxSave::flush() { return record_ && flushRecord(*record_); }

std::string FlxSave::name() const { return record_ ? record_->name : ""; }

Dynamic& FlxSave::data() {
  if (!record_) throw EngineError("FlxSave: data read before bind()");
  return record_->data;
}

const Dynamic& FlxSave::data() const {
  if (!record_) throw EngineError("FlxSave: data read before bind()");
  return record_->data;
}

const Dynamic& FlxSave::get(const std::string& field) const { return dyn::field(data(), field); }

// Throws before bind(), as data() does.
void FlxSave::set(const std::string& field, Dynamic value) { data()[field] = std::move(value); }

void FlxSave::flushAll() {
  // One record that fails to write does not stop the others.
  for (auto& [file, record] : openSlots()) flushRecord(*record);
}

// Writes nothing. Objects still bound keep their record alive, but flushAll() no longer reaches it
// and a new bind() reads the file again.
void FlxSave::closeAll() { openSlots().clear(); }
