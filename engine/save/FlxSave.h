#pragma once
// Persistent save slots. Each field keeps the kind it was written with; a missing
// field reads as null. Binding a slot already open in this run gives the same record.
// flush() writes atomically and only when the content changed. An unreadable file reads
// as an empty record and is moved aside, never silently overwritten.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Dynamic.h"

class SaveRecord;

class FlxSave {
 public:
  // Binds this handle to slot `name` under the company path `path`. False (and the
  // handle unchanged) for an empty name or a name or path that would leave the folder.
  bool bind(const std::string& name, const std::string& path = "");
  // True when the file holds the record afterwards; an unchanged record writes nothing.
  bool flush();
  bool isBound() const { return record_ != nullptr; }
  std::string name() const;

  // The bound record's fields: data()["fps"] reads null when missing. Null fields are
  // not written. Throws EngineError when the handle is not bound.
  Dynamic& data();
  const Dynamic& data() const;
  // Read a field without creating it.
  const Dynamic& get(const std::string& field) const;
  void set(const std::string& field, Dynamic value);

  // Where slots live: $ZV_DATA_HOME, else $XDG_DATA_HOME, else ~/.local/share; then the game folder.
  static std::filesystem::path rootFolder();
  static std::filesystem::path fileFor(const std::string& name, const std::string& path);
  // Flushes every slot opened during the run (exit).
  static void flushAll();
  // Forgets every open slot (tests).
  static void closeAll();

 private:
  std::shared_ptr<SaveRecord> record_;
};
