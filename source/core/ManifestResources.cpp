/*
 * Clears both statics, then sets the root path, registers two fonts, gives each library its
 * manifest path and last collects the libraries Assets does not hold yet. Clearing first lets
 * init() run again without duplicate names.
 */
#include "core/ManifestResources.h"

#include "engine/assets/Assets.h"
#include "engine/text/FontRegistry.h"

std::vector<std::string> ManifestResources::preloadLibraryNames;
std::string ManifestResources::rootPath;

const std::vector<std::string>& ManifestResources::libraryNames() {
  static const std::vector<std::string> names = {"songs", "shared", "tutorial", "week1", "week2",
                                                 "week3", "week4",  "week5",    "week6", "default"};
  return names;
}

void ManifestResources::init(const Dynamic& config) {
  preloadLibraryNames.clear();
  rootPath.clear();
  const Dynamic& root = dyn::field(config, "rootPath");
  if (root.is_string()) rootPath = root.get<std::string>();
  // A rootPath that is not text, or is empty, gives "./", so week1 gets "./manifest/week1.json".
  // No slash is added to a given root, which must end in its own.
  if (rootPath.empty()) rootPath = "./";

  FontRegistry::registerFont("assets/fonts/pixel.otf", "Pixel Arial 11 Bold");
  FontRegistry::registerFont("assets/fonts/vcr.ttf", "VCR OSD Mono");
  // The engine's own default font needs no registration: FontRegistry falls back to it.

  for (const auto& name : libraryNames()) Assets::libraryPaths[name] = rootPath + "manifest/" + name + ".json";
  for (const auto& name : libraryNames()) {
    if (!Assets::getLibrary(name)) preloadLibraryNames.push_back(name);
  }
}
