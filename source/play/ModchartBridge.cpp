#include "play/ModchartBridge.h"

#include <lua.hpp>

#include "play/PlayState.h"

bool ModchartBridge::active() { return PlayState::lua != nullptr; }

Dynamic ModchartBridge::callLua(const std::string&, const Args&) { return nullptr; }

void ModchartBridge::setVar(const std::string&, const Dynamic&) {}

Dynamic ModchartBridge::getVar(const std::string&, const std::string&) { return nullptr; }

Dynamic ModchartBridge::executeState(const std::string& name, const Args& args) {
  if (!active()) return nullptr;
  return callLua(name, args);
}

void ModchartBridge::closeState() {
  if (PlayState::lua) lua_close(PlayState::lua);
  PlayState::lua = nullptr;
  PlayState::luaSprites.clear();
}
