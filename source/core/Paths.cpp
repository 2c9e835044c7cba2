/*
 * Turns short keys into asset ids by adding a folder and extension and then choosing a library in
 * getPath(). A library named by the caller is used without a check that the asset exists;
 * otherwise the current level and "shared" are probed, and the default-library path is the
 * unchecked last resort. Song tracks and fonts bypass that search and have fixed places. The atlas
 * functions resolve an image and its text, then hand both ids to GraphicCache.
 */
#include "core/Paths.h"

#include "core/PathComponent.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "engine/graphics/FlxFrame.h"
#include "engine/graphics/GraphicCache.h"

const std::string Paths::SOUND_EXT = "ogg";
std::optional<std::string> Paths::currentLevel;

// Lower case because the name becomes part of library ids: "Week6" leads to
// "week6:assets/week6/...".
void Paths::setCurrentLevel(const std::string& name) { currentLevel = fmt::toLower(name); }

std::string Paths::getPath(const std::string& file, AssetType type, const Library& library) {
  if (library) return getLibraryPath(file, library);
  // With level "week6", "images/a.png" is tried as "week6:assets/week6/images/a.png", then
  // "shared:assets/shared/images/a.png", and ends as "assets/images/a.png". The type takes part in
  // both existence checks.
  if (currentLevel) {
    std::string levelId = getLibraryPathForce(file, *currentLevel);
    if (Assets::exists(levelId, type)) return levelId;
    std::string sharedId = getLibraryPathForce(file, "shared");
    if (Assets::exists(sharedId, type)) return sharedId;
  }
  return getPreloadPath(file);
}

std::string Paths::getLibraryPath(const std::string& file, const Library& library) {
  const std::string name = library.value_or("preload");
  // Both names mean the default library, whose ids carry no "library:" prefix.
  if (name == "preload" || name == "default") return getPreloadPath(file);
  return getLibraryPathForce(file, name);
}

std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
  return library + ":assets/" + library + "/" + file;
}

std::string Paths::getPreloadPath(const std::string& file) { return "assets/" + file; }

std::string Paths::file(const std::string& file, AssetType type, const Library& library) {
  return getPath(file, type, library);
}

std::string Paths::txt(const std::string& key, const Library& library) {
  return getPath("data/" + key + ".txt", AssetType::TEXT, library);
}

std::string Paths::xml(const std::string& key, const Library& library) {
  return getPath("data/" + key + ".xml", AssetType::TEXT, library);
}

std::string Paths::json(const std::string& key, const Library& library) {
  return getPath("data/" + key + ".json", AssetType::TEXT, library);
}

std::string Paths::lua(const std::string& key, const Library& library) {
  return getPath("data/" + key + ".lua", AssetType::TEXT, library);
}

std::string Paths::luaImage(const std::string& key, const Library& library) {
  // Looks in data/, where lua() finds scripts, and not in images/.
  return getPath("data/" + key + ".png", AssetType::IMAGE, library);
}

std::string Paths::image(const std::string& key, const Library& library) {
  return getPath("images/" + key + ".png", AssetType::IMAGE, library);
}

std::string Paths::sound(const std::string& key, const Library& library) {
  return getPath("sounds/" + key + "." + SOUND_EXT, AssetType::SOUND, library);
}

std::string Paths::music(const std::string& key, const Library& library) {
  return getPath("music/" + key + "." + SOUND_EXT, AssetType::MUSIC, library);
}

std::string Paths::soundRandom(const std::string& key, int lowest, int highest, const Library& library) {
  // The number is put straight after the key: "miss" with 1 and 3 gives "miss1", "miss2" or
  // "miss3".
  return sound(key + std::to_string(FlxG::random.intRange(lowest, highest)), library);
}

// A song name that would leave the songs folder names no track at all.
static std::string songTrack(const std::string& song, const std::string& track) {
  const std::string folder = fmt::toLower(song);
  // Checked before the name is built into the id, so ".." or "a/b" returns an empty string, while
  // "Tutorial" gives "songs:assets/songs/tutorial/Inst.ogg" for the track "Inst".
  if (!PathComponent::isSafe(folder)) return {};
  return "songs:assets/songs/" + folder + "/" + track + "." + Paths::SOUND_EXT;
}

std::string Paths::inst(const std::string& song) { return songTrack(song, "Inst"); }

std::string Paths::voices(const std::string& song) { return songTrack(song, "Voices"); }

std::string Paths::font(const std::string& fileName) { return "assets/fonts/" + fileName; }

std::shared_ptr<FlxFramesCollection> Paths::getSparrowAtlas(const std::string& key, const Library& library) {
  // Text and image are looked up separately, so the text may come from "shared" while the image
  // comes from the level's library.
  std::string atlasId = getPath("images/" + key + ".xml", AssetType::TEXT, library);
  std::string imageId = image(key, library);
  // The cache key joins both ids, so one image cut by two different texts has two keys. The
  // builder captures the local ids by reference and must not be kept beyond this call.
  return GraphicCache::atlas(imageId + "|" + atlasId, [&] {
    return FlxAtlasFrames::fromSparrow(GraphicCache::get(imageId), Assets::getText(atlasId));
  });
}

std::shared_ptr<FlxFramesCollection> Paths::getPackerAtlas(const std::string& key, const Library& library) {
  std::string atlasId = getPath("images/" + key + ".txt", AssetType::TEXT, library);
  std::string imageId = image(key, library);
  // Same scheme as getSparrowAtlas(), but the text is a .txt file read by the sheet-packer parser.
  return GraphicCache::atlas(imageId + "|" + atlasId, [&] {
    return FlxAtlasFrames::fromSpriteSheetPacker(GraphicCache::get(imageId), Assets::getText(atlasId));
  });
}
