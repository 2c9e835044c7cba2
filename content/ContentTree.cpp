/*
 * Writes asset files below one root and keeps a per-library record of them for the manifests. Each
 * library write passes its name and kind checks, then claims its path in the shared map, then goes
 * to disk. Manifests reflect the map at the moment they are written, so they belong after the last
 * asset.
 */
#include "ContentTree.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kKinds = {"TEXT", "IMAGE", "SOUND", "MUSIC", "FONT", "BINARY"};

// Creates missing parent folders and replaces an existing file.
void writeFile(const fs::path& file, const void* data, size_t size) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot open " + file.string() + " for writing");
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

bool isLibrary(const std::string& name) {
  for (const auto& l : ContentTree::libraries())
    if (l == name) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& ContentTree::libraries() {
  static const std::vector<std::string> names = {"songs", "shared", "tutorial", "week1", "week2",
                                                 "week3", "week4", "week5", "week6", "default"};
  return names;
}

// For example, week1 with images/a.png gives assets/week1/images/a.png, while default adds no
// folder of its own.
std::string ContentTree::filePath(const std::string& library, const std::string& path) {
  if (library == "default") return "assets/" + path;
  return "assets/" + library + "/" + path;
}

void ContentTree::write(const std::string& library, const std::string& path, const std::string& kind,
                        const std::vector<uint8_t>& bytes) {
  // Both name checks come before the map or the disk is touched, so a bad call leaves no trace.
  if (!isLibrary(library)) throw std::invalid_argument("unknown library '" + library + "' for " + path);
  bool knownKind = false;
  for (const auto& k : kKinds) knownKind = knownKind || k == kind;
  if (!knownKind) throw std::invalid_argument("unknown asset kind '" + kind + "' for " + path);
  const std::string relative = filePath(library, path);
  {
    // The lock covers just the map, so threads can write different files in parallel. Claiming the
    // path first means a second write of it to the same library throws before reaching the disk.
    std::lock_guard lock(mutex_);
    auto& entries = manifests_[library];
    if (entries.count(relative)) throw std::logic_error("asset written twice: " + relative);
    entries[relative] = kind;
  }
  writeFile(root_ / relative, bytes.data(), bytes.size());
}

void ContentTree::writeText(const std::string& library, const std::string& path, const std::string& text,
                            const std::string& kind) {
  write(library, path, kind, std::vector<uint8_t>(text.begin(), text.end()));
}

// Takes no lock, adds no manifest entry and makes no duplicate check, so a second write replaces
// the first.
void ContentTree::writeRaw(const std::string& path, const std::vector<uint8_t>& bytes) {
  writeFile(root_ / path, bytes.data(), bytes.size());
}

void ContentTree::writeManifests() const {
  std::lock_guard lock(mutex_);
  for (const auto& library : libraries()) {
    // A library with no files still gets a manifest, with an empty asset array.
    nlohmann::ordered_json manifest;
    manifest["name"] = library;
    manifest["assets"] = nlohmann::ordered_json::array();
    auto found = manifests_.find(library);
    if (found != manifests_.end()) {
      for (const auto& [path, kind] : found->second)
        manifest["assets"].push_back({{"path", path}, {"type", kind}});
    }
    const std::string text = manifest.dump(1) + "\n";
    writeFile(root_ / "manifest" / (library + ".json"), text.data(), text.size());
  }
}
