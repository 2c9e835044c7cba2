#pragma once
// Declares the asset libraries and the embedded fonts.
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"

class ManifestResources {
 public:
  static std::vector<std::string> preloadLibraryNames;
  static std::string rootPath;
  static const std::vector<std::string>& libraryNames();  // declaration order

  // Fills the statics and declares fonts and library manifests; `config` may be null.
  static void init(const Dynamic& config);
};
