// Free fonts copied from Debian font packages, each with its licence beside it.
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContentTree.h"
#include "Jobs.h"

namespace {

// One font to ship: where it is installed, the name it gets in the game and the licence text that
// goes with it.
struct FontSource {
  std::string file;      // under assets/fonts/
  std::string system;    // installed font
  std::string licence;   // the package's copyright file
  std::string package;
};

const std::vector<FontSource>& fonts() {
  static const std::vector<FontSource> table = {
      {"vcr.ttf", "/usr/share/fonts/truetype/3270/3270-Regular.ttf", "/usr/share/doc/fonts-3270/copyright",
       "fonts-3270"},
      {"pixel.otf", "/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf",
       "/usr/share/doc/fonts-dotgothic16/copyright", "fonts-dotgothic16"},
      {"default.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/doc/fonts-dejavu-core/copyright",
       "fonts-dejavu-core"},
      {"defaultBold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
       "/usr/share/doc/fonts-dejavu-core/copyright", "fonts-dejavu-core"},
  };
  return table;
}

// Reads the whole file as raw bytes. A file that cannot be opened stops the job with an error
// naming the package to install, so a font is not left out silently.
std::vector<uint8_t> readSystemFile(const std::string& path, const std::string& package) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + path + " (install the Debian package " + package + ")");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Cuts at the first dot, so "pixel.otf" gives "pixel"; a name without a dot is returned whole.
std::string stem(const std::string& file) { return file.substr(0, file.find('.')); }

}  // namespace

void addFontJobs(JobList& jobs) {
  jobs.push_back({"fonts", [](ContentTree& tree) {
                    for (const FontSource& f : fonts()) {
                      tree.write("default", "fonts/" + f.file, "FONT", readSystemFile(f.system, f.package));
                      // The licence name comes from the stem, giving "fonts/vcr-LICENSE.txt" for
                      // vcr.ttf. Two fonts differing only in extension would therefore share one
                      // licence path.
                      tree.write("default", "fonts/" + stem(f.file) + "-LICENSE.txt", "TEXT",
                                 readSystemFile(f.licence, f.package));
                    }
                  }});
}
