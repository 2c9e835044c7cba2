/*
 * Keeps at most one ModchartHost alive in a file-level pointer and routes the play screen's script
 * calls to it. openState replaces any earlier host, publishes the raw state in PlayState::lua and
 * then starts the script; closeState undoes this in one place, also when callLua finds the state
 * spent. The conversion half turns script texts into numbers, flags or lists, and the read-backs
 * reduce whatever comes out to a plain bool or a finite double.
 */
#include "play/ModchartBridge.h"

#include <cmath>
#include <cstdlib>

#include "core/Paths.h"
#include "engine/core/Format.h"
#include "play/ModchartHost.h"
#include "play/PlayState.h"
#include "play/PlayStateModchartStage.h"

namespace {

std::unique_ptr<ModchartHost> current;
// Compared by address only and never dereferenced, so it may outlast the screen it names.
const void* currentOwner = nullptr;

// Reads a leading number and ignores what follows: "0x1F" gives 31, "12px" gives 12, and "px"
// gives null.
Dynamic parseInt(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const unsigned long value = std::strtoul(begin + 2, &end, 16);
    if (end == begin + 2) return nullptr;
    return static_cast<long long>(value);
  }
  const long value = std::strtol(begin, &end, 10);
  if (end == begin) return nullptr;
  return static_cast<long long>(value);
}

double parseFloat(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  return end == begin ? std::nan("") : value;
}

}  // namespace

bool ModchartBridge::active() { return current != nullptr; }

ModchartHost* ModchartBridge::host() { return current.get(); }

void ModchartBridge::openState(PlayState& play) {
  const std::string path = Paths::lua(fmt::toLower(PlayState::SONG->song) + "/modchart");
  openState(std::make_unique<PlayStateModchartStage>(play), &play, path);
}

void ModchartBridge::openState(std::unique_ptr<ModchartStage> stage, const void* owner,
                               const std::string& scriptPath) {
  closeState();
  // current is set only once the constructor has run the script, so a script that throws there
  // leaves no host and PlayState::lua null. start() comes last, so both are already in place while
  // the script's start function runs.
  current = std::make_unique<ModchartHost>(std::move(stage), scriptPath);
  currentOwner = owner;
  PlayState::lua = current->state().raw();
  current->start();
}

Dynamic ModchartBridge::callLua(const std::string& name, const Args& args) {
  if (!current) return nullptr;
  const int status = current->call(name, args);
  // A tween's completion may have spent it too; the next call closes it then.
  if (current->spent()) closeState();
  return status;
}

void ModchartBridge::beginFrame() {
  if (current) current->state().beginFrame();
}

void ModchartBridge::setVar(const std::string& name, const Dynamic& value) {
  if (current) current->setVar(name, value);
}

Dynamic ModchartBridge::getVar(const std::string& name, const std::string& type) {
  if (!current) return nullptr;
  return current->getVar(name, type);
}

void ModchartBridge::closeState() {
  // Forget the state first: nothing its closing triggers may find it half closed.
  auto closing = std::move(current);
  currentOwner = nullptr;
  PlayState::lua = nullptr;
  closing.reset();
  // The map belongs to PlayState, not to the host, so a name left here would still resolve for the
  // next song's script.
  PlayState::luaSprites.clear();
}

void ModchartBridge::closeStateOwnedBy(const void* owner) {
  if (current && currentOwner == owner) closeState();
}

Dynamic ModchartBridge::convert(const Dynamic& value, const std::string& type) {
  if (!value.is_string() || type.empty()) return value;
  const std::string& text = value.get_ref<const std::string&>();
  if (type.compare(0, 5, "array") == 0) {
    // What follows "array" names the element type: "1,x,3" as "arrayint" gives 1, 0, 3, while
    // "arrayfloat" gives NaN for the x. An empty text still gives one element.
    const std::string element = type.substr(5);
    Dynamic list = Dynamic::array();
    size_t from = 0;
    while (true) {
      const size_t comma = text.find(',', from);
      const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      if (element == "float") {
        list.push_back(parseFloat(part));
      } else if (element == "int") {
        const Dynamic parsed = parseInt(part);
        list.push_back(parsed.is_null() ? Dynamic(0) : parsed);
      } else {
        list.push_back(part);
      }
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    return list;
  }
  if (type == "float") return parseFloat(text);
  if (type == "int") return parseInt(text);
  if (type == "bool") return text == "true";
  return value;
}

bool ModchartBridge::readBoolVar(const std::string& name) {
  return readBool(current ? current->getScalarVar(name, "bool") : Dynamic());
}

double ModchartBridge::readFloatVar(const std::string& name) {
  return readFloat(current ? current->getScalarVar(name, "float") : Dynamic());
}

bool ModchartBridge::readBool(const Dynamic& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) return value.get_ref<const std::string&>() == "true";
  if (value.is_number()) return std::trunc(value.get<double>()) != 0;
  return false;
}

double ModchartBridge::readFloat(const Dynamic& value) {
  double number = 0;
  if (value.is_number()) number = value.get<double>();
  else if (value.is_string()) number = parseFloat(value.get_ref<const std::string&>());
  // A camera angle of NaN or infinity would break every later draw.
  return std::isfinite(number) ? number : 0;
}
