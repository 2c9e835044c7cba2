#pragma once
// Asset ids from short keys: folder and extension per kind, and the library rule
// (current level library, then "shared", then the default library).
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"

class FlxFramesCollection;

class Paths {
 public:
  using Library = std::optional<std::string>;

  static const std::string SOUND_EXT;
  // Lower case once set; stays set for the rest of the run.
  static std::optional<std::string> currentLevel;

  static void setCurrentLevel(const std::string& name);

  static std::string getPath(const std::string& file, AssetType type, const Library& library = std::nullopt);
  // "preload" (the default) and "default" give the default-library id.
  static std::string getLibraryPath(const std::string& file, const Library& library = std::nullopt);
  static std::string getLibraryPathForce(const std::string& file, const std::string& library);
  static std::string getPreloadPath(const std::string& file);

  static std::string file(const std::string& file, AssetType type = AssetType::TEXT,
                          const Library& library = std::nullopt);
  static std::string txt(const std::string& key, const Library& library = std::nullopt);
  static std::string xml(const std::string& key, const Library& library = std::nullopt);
  static std::string json(const std::string& key, const Library& library = std::nullopt);
  static std::string lua(const std::string& key, const Library& library = std::nullopt);
  static std::string luaImage(const std::string& key, const Library& library = std::nullopt);
  static std::string image(const std::string& key, const Library& library = std::nullopt);
  static std::string sound(const std::string& key, const Library& library = std::nullopt);
  static std::string music(const std::string& key, const Library& library = std::nullopt);
  // Both ends included.
  static std::string soundRandom(const std::string& key, int lowest, int highest,
                                 const Library& library = std::nullopt);

  // Empty, an id of nothing, for a song name that is not one safe path component.
  static std::string inst(const std::string& song);
  static std::string voices(const std::string& song);
  static std::string font(const std::string& fileName);

  // Frames cut from image(key) by the atlas text beside it (a missing text raises AssetNotFoundError).
  static std::shared_ptr<FlxFramesCollection> getSparrowAtlas(const std::string& key,
                                                              const Library& library = std::nullopt);
  static std::shared_ptr<FlxFramesCollection> getPackerAtlas(const std::string& key,
                                                             const Library& library = std::nullopt);
};
