#pragma once
// Fonts by file path and by family name. Unknown names fall back to a default font.
#include <string>

typedef struct _TTF_Font TTF_Font;

class FontRegistry {
 public:
  // Registers a font file (asset id or path) under its own name and, when given, a family name.
  static void registerFont(const std::string& path, const std::string& family = "");
  // Opens (cached per file, size and outline) the font for a path or family; "" is the default
  // font. Starts SDL2_ttf on first use, so no window is needed. Null only when no font at all
  // can be opened. The fonts stay open for the whole run: callers may keep the pointer.
  static TTF_Font* open(const std::string& nameOrPath, int size, int outline = 0);
  // The file on disk that open() would use; empty when there is none.
  static std::string resolve(const std::string& nameOrPath);
  static std::string defaultFont();
  // Forgets the registrations (opened fonts stay open, see open()).
  static void clear();
};
