/*
 * Runs one song's script and gives it functions that act on the stage. Control enters through
 * call(), which refuses functions in stopped_ and does nothing once the state is spent; it comes
 * back through the registered lambdas, which find a camera, note or actor and pass a new value
 * through ModchartRanges before it lands. The constructor must finish before start(), which lays
 * out globals and functions and then calls the script's own start. Sprites are also kept by name
 * in PlayState::luaSprites, the static map that ModchartBridge empties when it closes the host.
 */
#include "play/ModchartHost.h"

#include <cmath>
#include <filesystem>

#include <lua.hpp>

#include "core/Conductor.h"
#include "core/SaveData.h"
#include "core/SongDataFolder.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxTween.h"
#include "play/ModchartArguments.h"
#include "play/ModchartBridge.h"
#include "play/ModchartRanges.h"
#include "play/OffsetMarker.h"
#include "play/PlayState.h"
#include "stage/Note.h"

namespace fs = std::filesystem;
using namespace modchartargs;
using Args = LuaState::Arguments;

namespace {

double saved(const char* field) {
  return FlxG::save.isBound() ? dyn::toFloat(FlxG::save.get(field)) : 0;
}

// One file name in the song's folder: no separators, no way up, nothing absolute.
bool isSafeImageName(const std::string& name) {
  return OffsetMarker::isSafeComponent(name) && name.find("..") == std::string::npos;
}

// A name as an error message shows it: a long one is cut.
std::string shown(const std::string& name) { return name.size() <= 64 ? name : name.substr(0, 64) + "..."; }

}  // namespace

ModchartHost::ModchartHost(std::unique_ptr<ModchartStage> stage, const std::string& scriptPath)
    : stage_(std::move(stage)),
      images_(FlxG::width, FlxG::height),
      self_(std::make_shared<ModchartHost*>(this)) {
  ZV_TRACE("opening a lua state (because we are cool :))");
  ZV_TRACE("Lua version: " + LuaState::luaVersion());
  ZV_TRACE("LuaJIT version: " + LuaState::jitVersion());
  // The script's top level runs here, before start() has written the set-up globals or registered
  // the host functions, so only code the script runs later can use them.
  if (auto error = state_.runFile(scriptPath)) throw EngineError("COMPILE ERROR\n" + *error);
}

ModchartHost::~ModchartHost() {
  // Dropped first, so a completion that runs while the tweens are cancelled finds its weak pointer
  // expired and does not call into a host being destroyed. Cancelling is needed because tweens_
  // holds only weak pointers: a tween still alive is held elsewhere and would not end with this
  // list.
  self_.reset();
  for (auto& weak : tweens_)
    if (auto tween = weak.lock()) tween->cancel();
}

// The order matters: the script's start function may read the globals and call the host functions,
// so it comes after all of them.
void ModchartHost::start() {
  writeSetupGlobals();
  registerHostFunctions();
  registerTweens();
  writeDefaultStrums();
  ZV_TRACE("calling start function");
  ZV_TRACE("return: " + std::to_string(call("start", {Dynamic(stage_->songName())})));
}

void ModchartHost::writeSetupGlobals() {
  FlxCamera& game = stage_->gameCamera();
  FlxCamera& hud = stage_->hudCamera();
  // Flags are plain numbers here, as setVar writes only numbers. The strumLine flags begin at 1
  // because ModchartFrameSync takes a missing global for false and would hide both lines.
  const std::vector<std::pair<const char*, double>> globals = {
      {"difficulty", PlayState::storyDifficulty},
      {"bpm", Conductor::bpm},
      {"fpsCap", saved(SaveData::fpsCap)},
      {"downscroll", saved(SaveData::downscroll)},
      {"curStep", 0},
      {"curBeat", 0},
      // The step length: the shipped scripts time their moves by it.
      {"crochet", Conductor::stepCrochet},
      {"safeZoneOffset", Conductor::safeZoneOffset},
      {"hudZoom", hud.zoom},
      {"cameraZoom", game.zoom},
      {"cameraAngle", game.angle},
      {"camHudAngle", hud.angle},
      {"followXOffset", 0},
      {"followYOffset", 0},
      {"showOnlyStrums", 0},
      {"strumLine1Visible", 1},
      {"strumLine2Visible", 1},
      {"screenWidth", FlxG::width},
      {"screenHeight", FlxG::height},
      {"hudWidth", hud.width},
      {"hudHeight", hud.height}};
  for (const auto& [name, value] : globals) setVar(name, value);
}

void ModchartHost::writeDefaultStrums() {
  for (int i = 0; i < stage_->receptorCount(); ++i) {
    auto arrow = stage_->receptor(i);
    // A missing receptor leaves its globals unwritten without shifting the numbers of the ones
    // after it.
    if (!arrow) continue;
    ZV_TRACE(fmt::number(arrow->x) + " " + fmt::number(arrow->y) + " " + fmt::number(arrow->angle) + " | strum" +
             std::to_string(i));
    const std::string prefix = "defaultStrum" + std::to_string(i);
    // floor rounds down, not toward zero: 92.7 becomes 92 and -3.2 becomes -4. Receptor 4 gets
    // defaultStrum4X, defaultStrum4Y and defaultStrum4Angle.
    setVar(prefix + "X", std::floor(arrow->x));
    setVar(prefix + "Y", std::floor(arrow->y));
    setVar(prefix + "Angle", std::floor(arrow->angle));
    ZV_TRACE("Adding strum" + std::to_string(i));
  }
}

int ModchartHost::call(const std::string& name, const std::vector<Dynamic>& args) {
  // Returns without entering the state or writing a trace line, so a stopped update costs almost
  // nothing on later frames.
  if (stopped_.count(name) || state_.spent()) return LUA_ERRRUN;
  ModchartTraceLimit::Scope limited(traceLimit_);
  const auto result = state_.call(name, args);
  if (state_.spent()) {
    ZV_TRACE(name + " was stopped: " + state_.spentReason() + "; the script is closed");
  } else if (result.stopped) {
    stopped_.insert(name);
    ZV_TRACE(name + " was stopped: it ran for more than " +
             std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(state_.budget()).count()) +
             " ms and will not be called again");
  }
  // A normal return's value is ignored; only a string or number error is reported.
  if (result.status != 0 && result.value.is_string()) ZV_TRACE(name + " prolly doesnt exist lol");
  return result.status;
}

void ModchartHost::setVar(const std::string& name, const Dynamic& value) {
  state_.setGlobal(name, dyn::toFloat(value));
}

Dynamic ModchartHost::getVar(const std::string& name, const std::string& type) {
  Dynamic value = state_.getGlobal(name);
  if (value.is_null()) return nullptr;
  return ModchartBridge::convert(value, type);
}

Dynamic ModchartHost::getScalarVar(const std::string& name, const std::string& type) {
  Dynamic value = state_.getScalarGlobal(name);
  if (value.is_null()) return nullptr;
  return ModchartBridge::convert(value, type);
}

// Names are tried in a fixed order: characters, then script sprites, then receptor numbers. A
// sprite called "dad" is therefore out of reach by name, and one called "3" hides receptor 3.
// strtol stops at the first character that is no digit, so "3rd" also means receptor 3.
std::shared_ptr<FlxSprite> ModchartHost::getActorByName(const std::optional<std::string>& id) {
  if (!id || id->size() > kMaxNameBytes) return nullptr;
  if (*id == "boyfriend" || *id == "dad" || *id == "girlfriend") return stage_->character(*id);
  if (auto sprite = PlayState::luaSprites.find(*id); sprite != PlayState::luaSprites.end()) return sprite->second;
  const char* begin = id->c_str();
  char* end = nullptr;
  const long index = std::strtol(begin, &end, 10);
  if (end == begin) return nullptr;
  if (index < 0 || index >= stage_->receptorCount()) return nullptr;
  return stage_->receptor(static_cast<int>(index));
}

// Throws where getActorByName answers null, so the lambdas can dereference the result at once.
std::shared_ptr<FlxSprite> ModchartHost::actor(const std::optional<std::string>& id) {
  auto found = getActorByName(id);
  if (!found) throw LuaScriptError("no actor named \"" + shown(id.value_or("nil")) + "\"");
  return found;
}

// The range test is written as a negation so that NaN, which fails both comparisons, is refused
// too. Since whole() turns a missing argument into 0, a script that omits the index gets note 0.
std::shared_ptr<FlxSprite> ModchartHost::note(double index) {
  // Compared as a number first: a huge index has no whole-number form.
  if (!(index >= 0 && index < stage_->renderedNoteCount()))
    throw LuaScriptError("no rendered note " + fmt::number(index));
  auto found = stage_->renderedNote(static_cast<int>(index));
  if (!found) throw LuaScriptError("no rendered note " + fmt::number(index));
  return found;
}

// The checks run before the image is loaded or anything is stored, so a refused call leaves the
// map, the stage and sprites_ as they were, apart from expired entries swept out.
std::string ModchartHost::makeLuaSprite(const std::string& image, const std::string& name, bool drawBehind) {
  if (image.size() > kMaxNameBytes || name.size() > kMaxNameBytes)
    throw LuaScriptError("makeSprite: a name is longer than " + std::to_string(kMaxNameBytes) + " bytes");
  if (!isSafeImageName(image))
    throw LuaScriptError("makeSprite: \"" + shown(image) + "\" is not an image name of the song");
  const std::string song = fmt::toLower(stage_->songName());
  if (!OffsetMarker::isSafeComponent(song)) throw LuaScriptError("makeSprite: the song has no data folder");
  // With 16 entries of which 3 have expired, the sweep leaves 13 and the call goes on; with none
  // expired, the next test throws.
  if (sprites_.size() >= kMaxSprites) std::erase_if(sprites_, [](const auto& weak) { return weak.expired(); });
  if (sprites_.size() >= kMaxSprites)
    throw LuaScriptError("makeSprite: the script has " + std::to_string(kMaxSprites) + " sprites already");
  const fs::path path = fs::current_path() / SongDataFolder::kPath / song / (image + ".png");
  if (!SongDataFolder::regularFile(path)) throw LuaScriptError("makeSprite: cannot read " + path.string());
  auto sprite = std::make_shared<FlxSprite>(0, 0);
  sprite->loadGraphic(images_.fitted(path.string()));
  // Reusing a name replaces the map's entry. The earlier sprite still counts toward kMaxSprites
  // for as long as something else holds it.
  PlayState::luaSprites[name] = sprite;
  stage_->addSprite(sprite, drawBehind);
  sprites_.push_back(sprite);
  return name;
}

void ModchartHost::set(FlxBasic& target, const std::string& property, double value) {
  if (const auto accepted = ModchartRanges::accepted(property, value)) target.setProperty(property, *accepted);
}

// The lambdas capture this. They are registered in state_, a member of this host, and the host
// cannot be copied or moved, so the pointer stays valid while the script can call them.
void ModchartHost::registerHostFunctions() {
  registerSpriteFunctions();
  registerCameraFunctions();
  registerNoteFunctions();
  registerActorFunctions();
}

void ModchartHost::registerSpriteFunctions() {
  state_.registerFunction("makeSprite", [this](const Args& a) -> Dynamic {
    return makeLuaSprite(name(a, 0).value_or(""), name(a, 1).value_or(""), flag(a, 2));
  });
  state_.registerFunction("destroySprite", [this](const Args& a) -> Dynamic {
    auto found = PlayState::luaSprites.find(name(a, 0).value_or(""));
    if (found == PlayState::luaSprites.end() || !found->second) return false;
    // The entry in luaSprites stays, so the name still resolves and the sprite keeps its place in
    // the limit until the name is reused or the state closes.
    stage_->removeSprite(found->second);
    return true;
  });
}

void ModchartHost::registerCameraFunctions() {
  auto& lua = state_;
  lua.registerFunction("setHudPosition", [this](const Args& a) -> Dynamic {
    set(stage_->hudCamera(), "x", whole(a, 0));
    set(stage_->hudCamera(), "y", whole(a, 1));
    return nullptr;
  });
  lua.registerFunction("getHudX", [this](const Args&) -> Dynamic { return stage_->hudCamera().x; });
  lua.registerFunction("getHudY", [this](const Args&) -> Dynamic { return stage_->hudCamera().y; });
  lua.registerFunction("setCamPosition", [this](const Args& a) -> Dynamic {
    set(stage_->gameCamera(), "x", whole(a, 0));
    set(stage_->gameCamera(), "y", whole(a, 1));
    return nullptr;
  });
  lua.registerFunction("getCameraX", [this](const Args&) -> Dynamic { return stage_->gameCamera().x; });
  lua.registerFunction("getCameraY", [this](const Args&) -> Dynamic { return stage_->gameCamera().y; });
  // whole() cuts before the zero test: 1.5 becomes 1, while 0.9 and a missing argument become 0
  // and so select defaultZoom.
  auto zoomOf = [](const Args& a) {
    const double zoom = whole(a, 0);
    return zoom == 0 ? FlxCamera::defaultZoom : zoom;
  };
  lua.registerFunction("setCamZoom", [this, zoomOf](const Args& a) -> Dynamic {
    set(stage_->gameCamera(), "zoom", zoomOf(a));
    return nullptr;
  });
  lua.registerFunction("setHudZoom", [this, zoomOf](const Args& a) -> Dynamic {
    set(stage_->hudCamera(), "zoom", zoomOf(a));
    return nullptr;
  });
}

namespace {
void markModified(FlxSprite& sprite) {
  if (auto* scripted = dynamic_cast<Note*>(&sprite)) scripted->modifiedByLua = true;
}
// Width from the hit box, which setGraphicSize leaves alone: the same factor twice gives the
// same size.
void resize(FlxSprite& sprite, double scale) {
  if (const auto width = ModchartRanges::width(sprite, scale)) sprite.setGraphicSize(*width);
}
}  // namespace

void ModchartHost::registerNoteFunctions() {
  auto& lua = state_;
  lua.registerFunction("getRenderedNotes", [this](const Args&) -> Dynamic { return stage_->renderedNoteCount(); });
  lua.registerFunction("getRenderedNoteX", [this](const Args& a) -> Dynamic { return note(whole(a, 0))->x; });
  lua.registerFunction("getRenderedNoteY", [this](const Args& a) -> Dynamic { return note(whole(a, 0))->y; });
  lua.registerFunction("getRenderedNoteScaleX",
                       [this](const Args& a) -> Dynamic { return note(whole(a, 0))->scale.x; });
  lua.registerFunction("setRenderedNotePos", [this](const Args& a) -> Dynamic {
    // The index is the last argument but is resolved first, so a bad one throws before anything
    // changes. The note is marked even when ModchartRanges then refuses both values.
    auto n = note(whole(a, 2));
    markModified(*n);
    set(*n, "x", whole(a, 0));
    set(*n, "y", whole(a, 1));
    return nullptr;
  });
  lua.registerFunction("setRenderedNoteAlpha", [this](const Args& a) -> Dynamic {
    auto n = note(whole(a, 1));
    markModified(*n);
    set(*n, "alpha", number(a, 0));
    return nullptr;
  });
  lua.registerFunction("setRenderedNoteScale", [this](const Args& a) -> Dynamic {
    auto n = note(whole(a, 1));
    markModified(*n);
    resize(*n, number(a, 0));
    return nullptr;
  });
}

// Setters take the value first and the actor's id second; getters take the id alone. Positions,
// angle and alpha go through whole(), so -12.7 becomes -12, while setActorScale reads number() and
// keeps the fraction.
void ModchartHost::registerActorFunctions() {
  auto& lua = state_;
  lua.registerFunction("setActorX", [this](const Args& a) -> Dynamic {
    set(*actor(name(a, 1)), "x", whole(a, 0));
    return nullptr;
  });
  lua.registerFunction("setActorAlpha", [this](const Args& a) -> Dynamic {
    set(*actor(name(a, 1)), "alpha", whole(a, 0));
    return nullptr;
  });
  lua.registerFunction("setActorY", [this](const Args& a) -> Dynamic {
    set(*actor(name(a, 1)), "y", whole(a, 0));
    return nullptr;
  });
  lua.registerFunction("setActorAngle", [this](const Args& a) -> Dynamic {
    set(*actor(name(a, 1)), "angle", whole(a, 0));
    return nullptr;
  });
  lua.registerFunction("setActorScale", [this](const Args& a) -> Dynamic {
    resize(*actor(name(a, 1)), number(a, 0));
    return nullptr;
  });
  // The hit box width, so it reads the same before and after setActorScale.
  lua.registerFunction("getActorWidth", [this](const Args& a) -> Dynamic { return actor(name(a, 0))->width; });
  lua.registerFunction("getActorHeight", [this](const Args& a) -> Dynamic { return actor(name(a, 0))->height; });
  lua.registerFunction("getActorAlpha", [this](const Args& a) -> Dynamic { return actor(name(a, 0))->alpha(); });
  lua.registerFunction("getActorAngle", [this](const Args& a) -> Dynamic { return actor(name(a, 0))->angle; });
  lua.registerFunction("getActorX", [this](const Args& a) -> Dynamic { return actor(name(a, 0))->x; });
  lua.registerFunction("getActorY", [this](const Args& a) -> Dynamic { return actor(name(a, 0))->y; });
}
