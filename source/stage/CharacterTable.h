#pragma once
// What each character key is made of: sheet, animation rows with offsets, and the steps after.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Character;
class FlxFramesCollection;

struct CharacterRow {
  std::string name;
  std::string prefix;
  std::vector<int> indices;  // empty: every frame of the prefix
  bool looped = false;
  std::optional<std::pair<double, double>> offset;  // none: no animOffsets entry
  double frameRate = 24;
};

struct CharacterEntry {
  std::string path;
  std::optional<std::string> library;
  bool packer = false;
  std::vector<CharacterRow> rows;
  std::function<void(Character&)> after;  // the steps after the offsets
  std::string startEarly;                 // played before the offsets are stored
};

class CharacterTable {
 public:
  // The entry of a key (exact match); null for a key outside the table.
  static std::optional<CharacterEntry> find(const std::string& key, bool isPlayer);
  static const std::vector<std::string>& keys();
  // The key's sheet, loaded once and shared; null for an unknown key.
  static std::shared_ptr<FlxFramesCollection> sheet(const std::string& key, bool isPlayer);
  // Loads the sheet and defines the animations of the character's key; nothing for an unknown key.
  static void apply(Character& character);
};
