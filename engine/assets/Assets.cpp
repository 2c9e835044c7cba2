/*
 * Maps asset ids to files under a root folder, using manifest-backed libraries and an ordered list
 * of mod folders that can replace their files. An id splits into a library name and a path; a
 * declared library is loaded on first lookup, then the path is checked against the library's
 * folder and the mods. Reading text goes through that same resolution. Apart from the declared
 * library paths, the state sits in one process-wide object used without locking, so calls must not
 * overlap across threads.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/ContainedPath.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Dynamic.h"
#include "engine/core/Error.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;

namespace {

const std::string DEFAULT_LIBRARY = "default";
const std::string ASSETS_PREFIX = "assets/";

struct AssetState {
  fs::path root = "./";
  std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
  std::set<std::string> failedLoads;  // tried once; not retried by lookups, so the trace shows once
  fs::path modRoot = "mods";
  std::vector<std::string> modDirs;
};

// Built on first use, so a call from another static initialiser finds it ready.
AssetState& state() {
  static AssetState instance;
  return instance;
}

std::string libraryName(const std::string& name) { return name.empty() ? DEFAULT_LIBRARY : name; }

// A registered library, else one declared in libraryPaths and loaded now.
std::shared_ptr<AssetLibrary> findLibrary(const std::string& name) {
  if (auto library = Assets::getLibrary(name)) return library;
  // A name that failed before returns null here without another read or trace; registering a
  // library under it, or unloadAll, clears that mark.
  if (!Assets::libraryPaths.count(name) || state().failedLoads.count(name)) return nullptr;
  return Assets::loadLibrary(name);
}

std::shared_ptr<AssetLibrary> parseManifest(const std::string& name, std::istream& in) {
  Dynamic manifest = Dynamic::parse(in, nullptr, false);
  const Dynamic& entries = dyn::field(manifest, "assets");
  // A missing or non-array assets field fails the whole library, while a bad entry below costs
  // only that entry.
  if (manifest.is_discarded() || !entries.is_array()) {
    ZV_TRACE("Cannot parse asset manifest for library \"" + name + "\"");
    return nullptr;
  }
  auto library = std::make_shared<AssetLibrary>();
  library->name = name;
  for (const Dynamic& entry : entries) {
    const std::string path = dyn::toString(dyn::field(entry, "path"));
    const std::string typeName = dyn::toString(dyn::field(entry, "type"));
    auto type = assetTypeFromName(typeName);
    if (path.empty() || !type) {
      ZV_TRACE("Library \"" + name + "\": skipped an entry (path \"" + path + "\", type \"" + typeName + "\")");
      continue;
    }
    library->assets[path] = *type;
  }
  return library;
}

}  // namespace

std::map<std::string, std::string> Assets::libraryPaths;

std::string assetTypeName(AssetType type) {
  switch (type) {
    case AssetType::TEXT: return "TEXT";
    case AssetType::IMAGE: return "IMAGE";
    case AssetType::SOUND: return "SOUND";
    case AssetType::MUSIC: return "MUSIC";
    case AssetType::FONT: return "FONT";
    case AssetType::BINARY: return "BINARY";
  }
  return "BINARY";
}

// Searches through assetTypeName so the spellings live in one place; the match is exact, so
// "image" gives nullopt.
std::optional<AssetType> assetTypeFromName(const std::string& name) {
  for (AssetType type : {AssetType::TEXT, AssetType::IMAGE, AssetType::SOUND, AssetType::MUSIC, AssetType::FONT,
                         AssetType::BINARY}) {
    if (assetTypeName(type) == name) return type;
  }
  return std::nullopt;
}

bool AssetLibrary::has(const std::string& path, AssetType type) const {
  auto it = assets.find(path);
  return it != assets.end() && it->second == type;
}

void Assets::setRoot(const fs::path& root) { state().root = root; }
fs::path Assets::root() { return state().root; }

// Reads the manifest again even for a name that is already registered or failed earlier. Success
// replaces the registered library; failure leaves it as it was.
std::shared_ptr<AssetLibrary> Assets::loadLibrary(const std::string& rawName) {
  const std::string name = libraryName(rawName);
  auto declared = libraryPaths.find(name);
  if (declared == libraryPaths.end()) {
    ZV_TRACE("There is no asset library with an ID of \"" + name + "\"");
    return nullptr;
  }
  const fs::path file = root() / declared->second;
  std::ifstream in(file, std::ios::binary);
  std::shared_ptr<AssetLibrary> library;
  if (!in) {
    ZV_TRACE("Cannot open library \"" + name + "\": cannot read " + file.string());
  } else {
    library = parseManifest(name, in);
  }
  if (!library) {
    state().failedLoads.insert(name);
    return nullptr;
  }
  registerLibrary(library);
  return library;
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
  auto it = state().libraries.find(libraryName(name));
  return it == state().libraries.end() ? nullptr : it->second;
}

void Assets::registerLibrary(std::shared_ptr<AssetLibrary> library) {
  if (!library) return;
  library->name = libraryName(library->name);
  state().failedLoads.erase(library->name);
  // std::move only casts here; the pointer is emptied inside the assignment, after library->name
  // has supplied the key.
  state().libraries[library->name] = std::move(library);
}

// libraryPaths, the root and the mod list survive, so a declared library loads again at its next
// lookup.
void Assets::unloadAll() {
  state().libraries.clear();
  state().failedLoads.clear();
}

std::pair<std::string, std::string> Assets::splitId(const std::string& id) {
  const size_t colon = id.find(':');
  // A colon counts only before the first slash. "songs:assets/a.ogg" splits into "songs" and
  // "assets/a.ogg"; in "assets/a:b.txt" the slash at 6 precedes the colon at 8, so the whole id
  // belongs to the default library.
  if (colon == std::string::npos || colon > id.find('/')) return {DEFAULT_LIBRARY, id};
  return {libraryName(id.substr(0, colon)), id.substr(colon + 1)};
}

// An id that cannot be resolved gives an empty string, while a path that is not an id comes back
// unchanged.
std::string Assets::fileFor(const std::string& idOrPath) {
  const fs::path resolved = resolve(idOrPath);
  if (!resolved.empty()) return resolved.string();
  return isAssetId(idOrPath) ? std::string() : idOrPath;
}

bool Assets::isAssetId(const std::string& id) {
  return splitId(id).first != DEFAULT_LIBRARY || id.rfind(ASSETS_PREFIX, 0) == 0 || id.rfind("default:", 0) == 0;
}

// Answers from the manifest alone, without looking for the file on disk, and may load the library
// to do so.
bool Assets::exists(const std::string& id, AssetType type) {
  const auto [name, path] = splitId(id);
  auto library = findLibrary(name);
  return library && library->has(path, type);
}

// The folder an id's file must stay in, links followed: assets/ for the default library,
// assets/<name>/ for a named one, whose manifest lists only paths under it.
static fs::path libraryFolder(const std::string& name) {
  return name == DEFAULT_LIBRARY ? Assets::root() / "assets" : Assets::root() / "assets" / name;
}

// A regular file inside `folder` once its links are followed; a file that leads out of it
// is refused with a trace.
static bool staysInside(const fs::path& folder, const fs::path& file) {
  std::error_code error;
  // A file that is simply absent returns false without a trace.
  if (!fs::is_regular_file(file, error)) return false;
  if (ContainedPath::regularFileWithin(folder, file)) return true;
  ZV_TRACE("Refused " + file.string() + ": it leads outside " + folder.string());
  return false;
}

// Mod folders mirror the run tree without "assets/": <modRoot>/<dir>/data/x.txt replaces
// assets/data/x.txt, <modRoot>/<dir>/week3/images/y.png replaces assets/week3/images/y.png.
// Later folders in the list win. Looked up on every call, so a new mod file applies at once.
static fs::path modReplacement(const std::string& path) {
  const std::string relative = path.rfind(ASSETS_PREFIX, 0) == 0 ? path.substr(ASSETS_PREFIX.size()) : path;
  const auto& dirs = state().modDirs;
  // Walks backwards so the last listed folder is tried first; one without the file falls through
  // to the one before it.
  for (auto dir = dirs.rbegin(); dir != dirs.rend(); ++dir) {
    const fs::path folder = Assets::root() / state().modRoot / *dir;
    std::error_code error;
    if (fs::is_symlink(folder, error)) continue;  // its files would be wherever the link leads
    fs::path candidate = folder / relative;
    if (staysInside(folder, candidate)) return candidate;
  }
  return {};
}

fs::path Assets::resolve(const std::string& id) {
  const auto [name, path] = splitId(id);
  auto library = findLibrary(name);
  const fs::path onDisk = root() / path;
  const bool declared = library && library->assets.count(path) > 0;
  // Some plain "assets/..." files are read directly without being declared.
  const bool plainFile = name == DEFAULT_LIBRARY && path.rfind(ASSETS_PREFIX, 0) == 0;
  if (!declared && !plainFile) return {};
  const bool present = staysInside(libraryFolder(name), onDisk);
  // An undeclared file must exist in the base tree before mods are consulted, so a mod can supply
  // a declared asset whose base file is missing but cannot introduce an undeclared one.
  if (!declared && !present) return {};
  fs::path replacement = modReplacement(path);
  if (!replacement.empty()) return replacement;
  return present ? onDisk : fs::path();
}

std::string Assets::getText(const std::string& id) {
  const fs::path file = resolve(id);
  if (file.empty()) throw AssetNotFoundError(id);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetNotFoundError(id);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Nullopt means too large, or grown while being read; a missing or unreadable file throws instead.
// A file of exactly maxBytes is accepted.
std::optional<std::string> Assets::getTextUpTo(const std::string& id, std::uintmax_t maxBytes) {
  const fs::path file = resolve(id);
  if (file.empty()) throw AssetNotFoundError(id);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) throw AssetNotFoundError(id);
  if (size > maxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetNotFoundError(id);
  // One byte past the limit tells a file that grew since it was measured.
  std::string text(static_cast<size_t>(size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // With a measured size of 10 the buffer holds 11: reading 8 bytes leaves a text of 8, reading 11
  // is refused.
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > size) return std::nullopt;
  return text;
}

int Assets::count(const std::string& name) {
  // getLibrary does not load, so a declared library not yet looked up counts as 0.
  auto library = getLibrary(name);
  return library ? static_cast<int>(library->assets.size()) : 0;
}

fs::path Assets::modRoot() { return state().modRoot; }
const std::vector<std::string>& Assets::modDirs() { return state().modDirs; }

void Assets::setMods(const fs::path& modRoot, const std::vector<std::string>& dirs) {
  state().modRoot = modRoot;
  state().modDirs = dirs;
}

void ModLoader::init(const Params& params) {
  // The full list is installed before the checks, which only trace: modReplacement itself skips
  // links and finds nothing in absent folders, and a folder created later takes effect.
  Assets::setMods(params.modRoot, params.dirs);
  for (const auto& dir : params.dirs) {
    std::error_code error;
    const fs::path folder = Assets::root() / params.modRoot / dir;
    if (fs::is_symlink(folder, error)) ZV_TRACE("Mod folder ignored: " + folder.string() + " is a link");
    else if (!fs::is_directory(folder, error)) ZV_TRACE("Mod folder not found: " + folder.string());
  }
}
