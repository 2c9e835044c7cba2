#pragma once
// Fonts by file path and by family name. Unknown names fall back to a default font.
#include <string>

typedef struct _TTF_Font TTF_Font;

class FontRegistry {
 public:
  // Registers a font file under its path and, when given, a family name.
  static void registerFont(const std::string& path, const std::string& family = "");
  // Opens (cached per name and size) the font for a path or family; "" is the default font.
  // Null only when no font at all can be opened.
  static TTF_Font* open(const std::string& nameOrPath, int size);
  static std::string resolve(const std::string& nameOrPath);
  static void clear();
};
