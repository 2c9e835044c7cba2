/*
 * Turns a font name into an open SDL_ttf handle in stages: registered name to asset id, id to
 * file, file to cached handle. A stage that finds no usable file falls back to the default font.
 * All functions share one registry that lives for the whole run.
 */
#include "engine/text/FontRegistry.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"

namespace {

const char* const kSystemDefault = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Registry {
  std::map<std::string, std::string> idByName;  // path or family -> asset id or path
  std::vector<std::string> registered;          // ids in registration order
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool isFile(const std::string& path) {
  // The error_code overload makes a failed lookup, such as an unreadable folder, count as no file
  // instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool startFonts() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() == 0) return true;
  ZV_TRACE(std::string("Could not start the font library: ") + TTF_GetError());
  return false;
}

}  // namespace

void FontRegistry::registerFont(const std::string& path, const std::string& family) {
  Registry& r = registry();
  r.idByName[path] = path;
  // A family registered twice points to the latest file, while defaultFont() still searches in
  // order of registration.
  if (!family.empty()) r.idByName[family] = path;
  r.registered.push_back(path);
}

std::string FontRegistry::defaultFont() {
  if (isFile(kSystemDefault)) return kSystemDefault;
  for (const std::string& id : registry().registered) {
    std::string path = Assets::fileFor(id);
    if (isFile(path)) return path;
  }
  return "";
}

std::string FontRegistry::resolve(const std::string& nameOrPath) {
  if (nameOrPath.empty()) return defaultFont();
  const auto& names = registry().idByName;
  auto found = names.find(nameOrPath);
  std::string path = Assets::fileFor(found == names.end() ? nameOrPath : found->second);
  // Reached for unknown names and also for registered ones whose file is missing.
  return isFile(path) ? path : defaultFont();
}

TTF_Font* FontRegistry::open(const std::string& nameOrPath, int size, int outline) {
  std::string path = resolve(nameOrPath);
  if (path.empty() || !startFonts()) return nullptr;
  size = std::max(1, size);
  outline = std::max(0, outline);
  // The resolved path is the key, so a family name and its path share a handle. Outline belongs in
  // it because TTF_SetFontOutline() changes the handle itself: plain and outlined text on one
  // handle would disturb each other.
  auto key = std::make_tuple(path, size, outline);
  auto& cache = registry().open;
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    ZV_TRACE("Could not open the font " + path + ": " + TTF_GetError());
    std::string fallback = defaultFont();
    // If the default font itself failed, trying it again would recurse without end. Failures are
    // not cached, so a later call tries the file again.
    return fallback.empty() || fallback == path ? nullptr : open(fallback, size, outline);
  }
  TTF_SetFontOutline(font, outline);
  cache.emplace(key, font);
  return font;
}

void FontRegistry::clear() {
  registry().idByName.clear();
  registry().registered.clear();
}
