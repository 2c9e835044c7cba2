#pragma once
// Asset libraries declared by manifest files.
//
// Ids: "assets/<path>" in the default library, or "<lib>:assets/<lib>/<path>" in a
// named one. The part after "<lib>:" is the file's path relative to the root folder.
// Existence is tested per kind. Mod folders mirror the run tree without "assets/":
// <root>/<modRoot>/<dir>/data/x.txt replaces the asset assets/data/x.txt (by id only: a mod
// file adds no asset). Replacements are looked up on every read, so they apply at once.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class AssetType { TEXT, IMAGE, SOUND, MUSIC, FONT, BINARY };

std::string assetTypeName(AssetType type);                    // "TEXT", "IMAGE", ...
std::optional<AssetType> assetTypeFromName(const std::string& name);

struct AssetLibrary {
  std::string name;
  std::map<std::string, AssetType> assets;  // file path (relative to root) -> kind
  bool has(const std::string& path, AssetType type) const;
};

class Assets {
 public:
  // Manifest path per library name, filled by start-up before loading.
  static std::map<std::string, std::string> libraryPaths;

  // Root folder that manifest and asset paths are relative to ("./" by default).
  static void setRoot(const std::filesystem::path& root);
  static std::filesystem::path root();

  // Reads the manifest of a declared library; returns null when it cannot be read.
  static std::shared_ptr<AssetLibrary> loadLibrary(const std::string& name);
  static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);  // "" means "default"
  static void registerLibrary(std::shared_ptr<AssetLibrary> library);
  static void unloadAll();

  static bool exists(const std::string& id, AssetType type);
  // Raises AssetNotFoundError naming the id when the text asset does not exist.
  static std::string getText(const std::string& id);
  // The same, or nullopt when the file holds more than `maxBytes` (nothing past the limit
  // is read).
  static std::optional<std::string> getTextUpTo(const std::string& id, std::uintmax_t maxBytes);
  // The file on disk behind an id (mod replacement applied); empty when unknown, and when
  // it would lead, links followed, out of its library's folder (or its mod's).
  static std::filesystem::path resolve(const std::string& id);
  // The file to open for an asset id or a plain file path: the resolved file for an id,
  // the path itself for a path, and empty for an id the libraries refuse (never opened
  // from the working folder as well).
  static std::string fileFor(const std::string& idOrPath);
  // True for a named library's id ("<lib>:...") and a default-library one ("assets/...").
  static bool isAssetId(const std::string& id);
  // Splits an id into library name ("default" for plain ids) and path. Only a colon
  // before the first "/" ends a library name: a folder may have one in its name.
  static std::pair<std::string, std::string> splitId(const std::string& id);
  // Number of assets the library declares (for a trace).
  static int count(const std::string& library);

  static std::filesystem::path modRoot();
  static const std::vector<std::string>& modDirs();

 private:
  friend class ModLoader;
  static void setMods(const std::filesystem::path& root, const std::vector<std::string>& dirs);
};

// The mod layer: each file under <modRoot>/<dir>/ replaces the game's asset with the same path.
class ModLoader {
 public:
  struct Params {
    std::string modRoot = "mods";
    std::vector<std::string> dirs;
  };
  static void init(const Params& params);
};
