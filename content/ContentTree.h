#pragma once
// The run tree the generator writes: assets/ (default library and one folder per named
// library), manifest/<library>.json, mods/. Every file written through a library is
// recorded in that library's manifest with its kind.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class ContentTree {
 public:
  explicit ContentTree(std::filesystem::path root) : root_(std::move(root)) {}

  // Library "default" writes under assets/<path>; library L under assets/L/<path>.
  // kind: "TEXT", "IMAGE", "SOUND", "MUSIC", "FONT", "BINARY". Thread-safe.
  void write(const std::string& library, const std::string& path, const std::string& kind,
             const std::vector<uint8_t>& bytes);
  void writeText(const std::string& library, const std::string& path, const std::string& text,
                 const std::string& kind = "TEXT");
  // A file outside any library (mods/..., videos read from disk); path relative to the root.
  void writeRaw(const std::string& path, const std::vector<uint8_t>& bytes);
  // Writes manifest/<library>.json for the ten libraries (sorted, so output is deterministic).
  void writeManifests() const;

  const std::filesystem::path& root() const { return root_; }
  static const std::vector<std::string>& libraries();  // songs, shared, tutorial, week1..week6, default
  static std::string filePath(const std::string& library, const std::string& path);  // "assets/..." form

 private:
  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, std::string>> manifests_;  // library -> path -> kind
};
