/*
 * Gives a test its own asset world for as long as one object lives. A list of frame specs is laid
 * out in a single row, written as an atlas text and paired with a plain white graphic of matching
 * size. Both are declared in the library under the path used to store them, so lookups by key find
 * them. The asset root, the libraries and the graphic cache are global, so two of these objects
 * must not overlap except strictly nested, and even then the inner one empties what the outer one
 * declared.
 */
#pragma once
// Small in-memory sheets for the stage actors: atlas texts on disk under a scratch root,
// images straight in the graphic cache, libraries registered by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/GraphicCache.h"

namespace stagetest {

namespace fs = std::filesystem;

struct FrameSpec {
  std::string name;
  int width = 10;
  int height = 10;
};

// prefix + four-digit numbers from..to.
inline std::vector<FrameSpec> numbered(const std::string& prefix, int from, int to, int w = 10, int h = 10) {
  std::vector<FrameSpec> out;
  char digits[8];
  for (int i = from; i <= to; ++i) {
    std::snprintf(digits, sizeof digits, "%04d", i);
    out.push_back({prefix + digits, w, h});
  }
  return out;
}

class StageAssets {
 public:
  StageAssets() {
    std::string pattern = (fs::temp_directory_path() / "zv-stage-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    // The old root is remembered before it is replaced, and loaded assets and graphics are dropped
    // so that nothing from it answers for the scratch files.
    previousRoot_ = Assets::root();
    Assets::unloadAll();
    GraphicCache::clear();
    Assets::setRoot(root_);
  }
  ~StageAssets() {
    Assets::unloadAll();
    GraphicCache::clear();
    Assets::setRoot(previousRoot_);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A Sparrow sheet: frames side by side, each its own size.
  void sparrow(const std::string& key, const std::optional<std::string>& library,
               const std::vector<FrameSpec>& frames) {
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"x.png\">\n";
    // x is the running left edge: frames 10 and 20 wide start at 0 and 10 and need an image 30
    // wide, as tall as the tallest frame. An empty list still gives a 1 by 1 image.
    int x = 0, height = 1;
    for (const auto& f : frames) {
      xml += "  <SubTexture name=\"" + f.name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
             std::to_string(f.width) + "\" height=\"" + std::to_string(f.height) + "\"/>\n";
      x += f.width;
      height = std::max(height, f.height);
    }
    xml += "</TextureAtlas>\n";
    writeText(library, "images/" + key + ".xml", xml);
    image(key, library, std::max(x, 1), height);
  }

  // Same row layout as the Sparrow sheet, but as plain text with one "name = x y width height"
  // line per frame; a second frame after one 10 wide, itself 20 by 10, reads "10 0 20 10".
  void packer(const std::string& key, const std::optional<std::string>& library,
              const std::vector<FrameSpec>& frames) {
    std::string text;
    int x = 0, height = 1;
    for (const auto& f : frames) {
      text += f.name + " = " + std::to_string(x) + " 0 " + std::to_string(f.width) + " " +
              std::to_string(f.height) + "\n";
      x += f.width;
      height = std::max(height, f.height);
    }
    writeText(library, "images/" + key + ".txt", text);
    image(key, library, std::max(x, 1), height);
  }

  void image(const std::string& key, const std::optional<std::string>& library, int width, int height) {
    const std::string path = pathIn(library, "images/" + key + ".png");
    declare(library, path, AssetType::IMAGE);
    GraphicCache::forgetAtlases();  // a sheet written again must not come back parsed from before
    // The cache key must be the full asset id: the bare path for the default library, otherwise
    // the library name, a colon and the path. No PNG is written, so the graphic is found only
    // through this entry.
    GraphicCache::add(idOf(library, path), FlxGraphic::fromColor(width, height, 0xFFFFFFFF));
  }

  void writeText(const std::optional<std::string>& library, const std::string& file, const std::string& text) {
    const std::string path = pathIn(library, file);
    fs::create_directories((root_ / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is declared.
    std::ofstream(root_ / path, std::ios::binary) << text;
    declare(library, path, AssetType::TEXT);
  }

 private:
  static std::string pathIn(const std::optional<std::string>& library, const std::string& file) {
    return library ? "assets/" + *library + "/" + file : "assets/" + file;
  }
  static std::string idOf(const std::optional<std::string>& library, const std::string& path) {
    return library ? *library + ":" + path : path;
  }
  void declare(const std::optional<std::string>& library, const std::string& path, AssetType type) {
    // No library means "default" here, although neither the path nor the id mentions that name.
    const std::string name = library.value_or("default");
    auto lib = Assets::getLibrary(name);
    if (!lib) {
      lib = std::make_shared<AssetLibrary>();
      lib->name = name;
      Assets::registerLibrary(lib);
      // Fetched again so that the entry goes into the library that Assets hands out.
      lib = Assets::getLibrary(name);
    }
    lib->assets[path] = type;
  }

  fs::path root_;
  fs::path previousRoot_;
};

}  // namespace stagetest
