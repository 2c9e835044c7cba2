// Test tool: renders every atlas of a generated tree as a labelled grid of its frames.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Canvas.h"
#include "art/Paint.h"

namespace fs = std::filesystem;

namespace {

// x, y, w, h is the packed rectangle in the sheet; fw by fh is the full frame before trimming. fx
// and fy are zero or negative for a trimmed sprite, which sits at -fx, -fy inside that frame.
struct AtlasEntry {
  std::string name;
  int x, y, w, h, fx, fy, fw, fh;
};

// A file that cannot be opened yields an empty string, which parses to no frames and is then
// skipped.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<AtlasEntry> parseAtlas(const std::string& text, bool packer) {
  std::vector<AtlasEntry> out;
  if (packer) {
    // The whole line must match, so lines of any other shape are passed over. The greedy name runs
    // up to the last " = " that is followed by four numbers.
    static const std::regex line(R"((.+) = (\d+) (\d+) (\d+) (\d+))");
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
      std::smatch m;
      if (!std::regex_match(l, m, line)) continue;
      const int w = std::stoi(m[4]), h = std::stoi(m[5]);
      out.push_back({m[1], std::stoi(m[2]), std::stoi(m[3]), w, h, 0, 0, w, h});
    }
    return out;
  }
  static const std::regex tag(R"(<SubTexture\s+([^>]*)/>)");
  // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
  // string, hence the re delimiter.
  static const std::regex attr(R"re((\w+)="([^"]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
    // Must be a named string, because the attribute iterator below keeps pointing into it.
    const std::string body = (*it)[1];
    AtlasEntry e{};
    bool hasFrame = false;
    for (auto a = std::sregex_iterator(body.begin(), body.end(), attr); a != std::sregex_iterator(); ++a) {
      const std::string k = (*a)[1], v = (*a)[2];
      if (k == "name") e.name = v;
      else if (k == "x") e.x = std::stoi(v);
      else if (k == "y") e.y = std::stoi(v);
      else if (k == "width") e.w = std::stoi(v);
      else if (k == "height") e.h = std::stoi(v);
      else if (k == "frameX") e.fx = std::stoi(v), hasFrame = true;
      else if (k == "frameY") e.fy = std::stoi(v);
      else if (k == "frameWidth") e.fw = std::stoi(v);
      else if (k == "frameHeight") e.fh = std::stoi(v);
    }
    // frameX alone decides whether the sprite was trimmed; without it the frame is the packed
    // rectangle itself.
    if (!hasFrame) e.fw = e.w, e.fh = e.h;
    out.push_back(e);
  }
  return out;
}

// Needs at least one frame, because the column count is a divisor; the caller skips empty atlases.
void renderContactSheet(const fs::path& png, const std::vector<AtlasEntry>& frames, const fs::path& outFile,
                        int kCell) {
  const Canvas sheet = loadPng(png.string());
  constexpr int kLabel = 16;
  // The default cell of 170 px gives 12 columns, and very large cells still get 2. With 25 frames
  // the rounding up below gives 36 / 12 = 3 rows.
  const int kColumns = std::max(2, 2040 / kCell);
  const int cols = std::min<int>(kColumns, static_cast<int>(frames.size()));
  const int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
  Canvas out(cols * kCell, rows * (kCell + kLabel));
  cairo_t* cr = out.cr();
  paint::set(cr, Rgb::hex(0x6C6A78));
  cairo_paint(cr);
  for (size_t i = 0; i < frames.size(); ++i) {
    const AtlasEntry& f = frames[i];
    const double cx = (i % cols) * kCell, cy = (i / cols) * (kCell + kLabel);
    // Shrinks large frames to the cell less a 4 px border and never enlarges small ones: a 499 px
    // high, narrower frame in a 170 px cell is scaled by 162 / 499, about 0.32.
    const double s = std::min(1.0, (kCell - 8.0) / std::max(f.fw, f.fh));
    cairo_save(cr);
    cairo_translate(cr, cx + 4, cy + 4);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, f.fw, f.fh);
    paint::set(cr, Rgb::hex(0x8A889A));
    cairo_fill_preserve(cr);
    paint::set(cr, {1, 1, 0.4}, 0.6);
    // Divided by the scale so the frame outline stays one pixel wide at any reduction.
    cairo_set_line_width(cr, 1 / s);
    cairo_stroke(cr);
    cairo_rectangle(cr, -f.fx, -f.fy, f.w, f.h);
    // Without the clip, neighbouring sprites of the sheet would show inside the frame. With x 100
    // and fx -12 the sheet is drawn from -88, so its column 100 lands at 12.
    cairo_clip(cr);
    cairo_set_source_surface(cr, sheet.surface(), -f.fx - f.x, -f.fy - f.y);
    cairo_paint(cr);
    cairo_restore(cr);
    paint::set(cr, {1, 1, 1});
    paint::selectFont(cr, paint::Face::Sans, 10);
    cairo_move_to(cr, cx + 3, cy + kCell + 10);
    cairo_show_text(cr, f.name.c_str());
  }
  const auto bytes = out.png();
  std::ofstream(outFile, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

int runContactSheet(int argc, char** argv) {
  // Accepts the whole command line or only what follows the flag.
  for (int i = 0; i < argc; ++i)
    if (std::string(argv[i]) == "--contact-sheet") {
      // Afterwards argv[0] is the flag, so the directories are argv[1] and argv[2], and fewer than
      // three arguments means one is missing.
      argv += i;
      argc -= i;
      break;
    }
  if (argc < 3) {
    std::fprintf(stderr, "usage: --contact-sheet <run dir> <out dir> [cell px] [name filter]\n");
    return 2;
  }
  const fs::path assets = fs::path(argv[1]) / "assets", outDir = argv[2];
  // Text that is not a number reads as 0 and so becomes the 40 px minimum.
  const int cell = argc > 3 ? std::max(40, std::atoi(argv[3])) : 170;
  const std::string filter = argc > 4 ? argv[4] : "";
  fs::create_directories(outDir);
  int sheets = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    const fs::path p = entry.path();
    const bool xml = p.extension() == ".xml", txt = p.extension() == ".txt";
    fs::path png = p;
    png.replace_extension(".png");
    if ((!xml && !txt) || !fs::exists(png)) continue;
    const auto frames = parseAtlas(readFile(p), txt);
    if (frames.empty()) continue;
    std::string name = fs::relative(p, assets).replace_extension("").string();
    // Folders and spaces become underscores to keep all output in one directory, so
    // week5/christmas/a b turns into week5_christmas_a_b. The filter below is matched against this
    // flattened name.
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), ' ', '_');
    if (name.find(filter) == std::string::npos) continue;
    renderContactSheet(png, frames, outDir / (name + ".png"), cell);
    ++sheets;
  }
  std::printf("%d contact sheets in %s\n", sheets, outDir.string().c_str());
  return 0;
}
