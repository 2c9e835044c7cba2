#pragma once
// The window record and its rendering context, and the "--window-<attr>=<value>"
// command-line overrides applied before the window exists.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"

struct ContextAttributes {
  int antialiasing = 0;
  int background = 0;      // 0xRRGGBB
  int colorDepth = 32;     // accepted; the 2D renderer has no use for it
  bool depth = true;
  bool hardware = true;
  bool stencil = true;
  std::string type;        // renderer name; empty = platform default
  bool vsync = false;
};

struct WindowAttributes {
  bool allowHighDPI = false;
  bool alwaysOnTop = false;
  bool borderless = false;
  std::optional<int> frameRate;
  bool fullscreen = false;
  int height = 720;
  bool hidden = false;
  bool maximized = false;
  bool minimized = false;
  bool resizable = true;
  std::string title;
  int width = 1280;
  std::optional<int> x, y;
  ContextAttributes context;

  // Sets one attribute by name (window first, then context); false when the name is
  // unknown or the value does not parse.
  bool set(const std::string& name, const std::string& value);
  // Each field of a configuration record goes to the window record, else the context.
  void applyConfig(const Dynamic& config);
  // Applies every "--window-<attr>=<value>" argument; returns the arguments it rejected.
  std::vector<std::string> applyArguments(const std::vector<std::string>& args);
};
