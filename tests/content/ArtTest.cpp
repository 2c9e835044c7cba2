// The generated images and atlases hold every frame the game asks for, and nothing more that
// a prefix could pick up by mistake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One atlas entry. x, y, w and h give the rectangle stored in the image; the frame fields describe
// the logical frame it is drawn in, which is larger when empty margins were trimmed away. frameX
// and frameY are then zero or negative.
struct Frame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;
  int frameX = 0, frameY = 0, frameW = 0, frameH = 0;
};

// Frames stay in file order, and the first-frame scale test depends on that.
struct Atlas {
  std::string imagePath;  // Sparrow only
  std::vector<Frame> frames;
};

struct Size {
  int w = 0, h = 0;
};

// Files of the default library sit directly under assets, without a folder of their own. Library
// "week6" with key "retro/kohai" and ".xml" gives assets/week6/images/retro/kohai.xml, while
// "default" with "alphabet" gives assets/images/alphabet.xml.
fs::path imagePath(const std::string& library, const std::string& key, const std::string& ext) {
  const fs::path assets = fs::path(ZV_RUN_DIR) / "assets";
  return (library == "default" ? assets : assets / library) / "images" / (key + ext);
}

// Returns nullopt when the file can't be opened; an empty file gives an empty string instead.
// Binary mode keeps PNG bytes and carriage returns as they are on disk.
std::optional<std::string> readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads the size from the header without decoding pixels. The 24 bytes needed are the 8-byte
// signature, the first chunk's 4-byte length and 4-byte type, then width at 16 and height at 20. A
// shorter file or a wrong signature gives nullopt.
std::optional<Size> pngSize(const fs::path& p) {
  const auto bytes = readFile(p);
  if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  // PNG stores integers with the high byte first: 00 00 05 00 gives 5 x 256 = 1280.
  auto be32 = [&](size_t at) {
    // Plain char may be signed, and a byte of 0x80 or more would then spread its sign bit over the
    // higher bytes.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + at);
    return static_cast<int>(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
  };
  return Size{be32(16), be32(20)};
}

// Turns the five XML entities back into characters, so frame names compare equal to the prefixes
// in the tables.
std::string unescape(std::string s) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&amp;", "&"}};
  // The ampersand entity comes last, so "&amp;lt;" ends as the text "&lt;" and is not decoded a
  // second time to "<". Searching on from at + 1 likewise steps over the character just written.
  for (const auto& [from, to] : entities)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, std::strlen(from), to);
  return s;
}

// Reads the XML with regular expressions, not a parser. It relies on self-closing SubTexture tags
// and double-quoted values; a tag in another form is passed over without an error. Attributes may
// come in any order.
Atlas parseSparrow(const std::string& xml) {
  Atlas atlas;
  // The "re" delimiter is needed because the pattern itself contains a bracket followed by a
  // quote, which would end a plain raw string early.
  static const std::regex root(R"re(<TextureAtlas\s+imagePath="([^"]*)")re");
  static const std::regex tag(R"(<SubTexture\s+([^>]*)/>)");
  static const std::regex attr(R"re((\w+)="([^"]*)")re");
  std::smatch m;
  if (std::regex_search(xml, m, root)) atlas.imagePath = unescape(m[1]);
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it) {
    // The attribute iterator keeps pointing into this string, so it must be a named copy that
    // outlives the inner loop.
    const std::string body = (*it)[1];
    Frame f;
    // Set by frameX alone, so the other frame attributes don't count as trimming without it.
    bool trimmed = false;
    for (auto a = std::sregex_iterator(body.begin(), body.end(), attr); a != std::sregex_iterator(); ++a) {
      const std::string k = (*a)[1], v = (*a)[2];
      if (k == "name") f.name = unescape(v);
      else if (k == "x") f.x = std::stoi(v);
      else if (k == "y") f.y = std::stoi(v);
      else if (k == "width") f.w = std::stoi(v);
      else if (k == "height") f.h = std::stoi(v);
      else if (k == "frameX") f.frameX = std::stoi(v), trimmed = true;
      else if (k == "frameY") f.frameY = std::stoi(v);
      else if (k == "frameWidth") f.frameW = std::stoi(v);
      else if (k == "frameHeight") f.frameH = std::stoi(v);
    }
    // An untrimmed entry's logical frame is its own rectangle. Without this its frame size would
    // stay 0 and the bounds test would fail.
    if (!trimmed) f.frameW = f.w, f.frameH = f.h;
    atlas.frames.push_back(f);
  }
  return atlas;
}

// Reads lines of the form "name = x y w h": "up_0 = 10 20 30 40" is a 30 x 40 frame at (10, 20).
// This format carries no trimming data here, so the logical frame equals the rectangle.
Atlas parsePacker(const std::string& text) {
  Atlas atlas;
  // The optional carriage return is for files with Windows line ends, which the binary read leaves
  // in place.
  static const std::regex line(R"((.+) = (\d+) (\d+) (\d+) (\d+)\r?)");
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    std::smatch m;
    // Blank or malformed lines are skipped silently; a file with nothing usable yields no frames
    // and is caught by minFrames.
    if (!std::regex_match(l, m, line)) continue;
    Frame f{m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), 0, 0, 0, 0};
    f.frameW = f.w;
    f.frameH = f.h;
    atlas.frames.push_back(f);
  }
  return atlas;
}

// Both ends are included: range(0, 12) holds 13 numbers. If from is above to the list is empty,
// and an Anim given it would be checked as a prefix animation.
std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// The first list is taken by value, so the caller's copy is unchanged. join(range(0, 13),
// range(15, 29)) gives 14 + 15 = 29 indices and leaves out 14.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An indexed animation needs its listed frames and tolerates others with the same beginning; a
// prefix animation claims every frame whose name begins with the prefix.
struct Anim {
  std::string prefix;
  std::vector<int> indices;  // empty: a prefix animation
};

// One atlas to check. packer selects the .txt description and its parser instead of the .xml one.
struct AtlasCase {
  std::string library, key;
  bool packer;
  std::vector<Anim> anims;
  // The default of 1 rejects an atlas that parsed to nothing. An entry with no animations, such as
  // retroTrees, depends on this count to prove its frames are there.
  size_t minFrames = 1;
};

std::vector<Anim> prefixes(std::initializer_list<const char*> names) {
  std::vector<Anim> out;
  for (const char* n : names) out.push_back({n, {}});
  return out;
}

// Lets the tables below build a character's rows from a shared set plus its own extras.
std::vector<Anim> operator+(std::vector<Anim> a, const std::vector<Anim>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The 0 ending some prefixes is part of the prefix: "BF NOTE UP" alone would also pick up the "BF
// NOTE UP MISS" frames. The four digits come after it, so the first frame is "BF NOTE UP00000".
const std::vector<Anim> kBoyfriendRows = prefixes({"BF idle dance", "BF NOTE UP0", "BF NOTE LEFT0", "BF NOTE RIGHT0",
                                                   "BF NOTE DOWN0", "BF NOTE UP MISS", "BF NOTE LEFT MISS",
                                                   "BF NOTE RIGHT MISS", "BF NOTE DOWN MISS"});
// The dancing rows are given by index because "GF Dancing Beat" also begins the names of both hair
// rows. As a prefix animation it would claim their frames and fail.
const std::vector<Anim> kGirlfriendRows =
    prefixes({"GF Cheer", "GF left note", "GF Right Note", "GF Up Note", "GF Down Note", "GF FEAR"}) +
    std::vector<Anim>{{"gf sad", range(0, 12)},
                      {"GF Dancing Beat", range(0, 30)},
                      {"GF Dancing Beat Hair blowing", range(0, 3)},
                      {"GF Dancing Beat Hair Landing", range(0, 11)}};
// Matching is case-sensitive, so the mixed capitals here and in the other tables have to agree
// with the atlas letter for letter.
const std::vector<Anim> kMonsterRows =
    prefixes({"monster idle", "monster up note", "monster down", "Monster left note", "Monster Right note"});
const std::vector<Anim> kMomRows = prefixes({"Mom Idle", "Mom Up Pose", "MOM DOWN POSE", "Mom Left Pose", "Mom Pose Left"});

// Builds 26 x 3 = 78 letter rows, 10 digits, 25 symbols and 4 named marks, 117 in total. Symbols
// such as < and > can stand in the XML as entities, which unescape() decodes before names are
// compared.
std::vector<Anim> alphabetRows() {
  std::vector<Anim> out;
  for (char c = 'A'; c <= 'Z'; ++c) {
    out.push_back({std::string(1, c) + " bold", {}});
    out.push_back({std::string(1, c) + " capital", {}});
    // The arithmetic yields an int and needs the cast back to char: for 'C' it is 67 - 65 + 97 =
    // 99, which is 'c'.
    out.push_back({std::string(1, static_cast<char>(c - 'A' + 'a')) + " lowercase", {}});
  }
  for (char c : std::string("1234567890")) out.push_back({std::string(1, c) + " bold", {}});
  for (char c : std::string("|~#$%()*+-:;<=>@[]^_.,'!?")) out.push_back({std::string(1, c) + " bold", {}});
  return out + prefixes({"period", "apostraphie", "question mark", "exclamation point"});
}

// The table is built on the first call and then shared by the tests, so the returned reference
// stays valid while they run.
const std::vector<AtlasCase>& atlasCases() {
  static const std::vector<AtlasCase> cases = {
      {"shared", "BOYFRIEND", false,
       kBoyfriendRows + prefixes({"BF HEY", "BF Dead Loop", "BF Dead confirm", "BF idle shaking"}) +
           std::vector<Anim>{{"BF dies", range(0, 12)}}},
      {"week4", "bfCar", false, kBoyfriendRows},
      {"week5", "christmas/bfChristmas", false, kBoyfriendRows + prefixes({"BF HEY"})},
      {"week6", "retro/bfPixel", false,
       prefixes({"BF IDLE", "BF UP NOTE", "BF LEFT NOTE", "BF RIGHT NOTE", "BF DOWN NOTE", "BF UP MISS", "BF LEFT MISS",
                 "BF RIGHT MISS", "BF DOWN MISS"})},
      {"week6", "retro/bfPixelsDEAD", false,
       prefixes({"Retry Loop", "RETRY CONFIRM"}) + std::vector<Anim>{{"BF Dies pixel", range(0, 12)}}},
      {"shared", "SIRE_ASSETS", false,
       prefixes({"Dad idle dance", "Dad Sing Note UP", "Dad Sing Note RIGHT", "Dad Sing Note DOWN", "Dad Sing Note LEFT"})},
      {"shared", "Vireel/Vireel_Assest", false,
       prefixes({"vireel idle", "vireel UP", "vireel RIGHT", "vireel LEFT", "vireel DOWN"})},
      {"shared", "GF_assets", false, kGirlfriendRows},
      {"week5", "christmas/gfChristmas", false, kGirlfriendRows},
      {"week4", "gfCar", false, {{"GF Dancing Beat Hair blowing CAR", range(0, 30)}}},
      {"week6", "retro/gfPixel", false, {{"GF IDLE", range(0, 30)}}},
      {"week4", "Mom_Assets", false, kMomRows},
      {"week4", "momCar", false, kMomRows},
      {"week2", "Monster_Assets", false, kMonsterRows},
      {"week5", "christmas/monsterChristmas", false, kMonsterRows},
      {"week5", "christmas/mom_dad_christmas_assets", false,
       prefixes({"Parent Christmas Idle", "Parent Up Note Dad", "Parent Down Note Dad", "Parent Left Note Dad",
                 "Parent Right Note Dad", "Parent Up Note Mom", "Parent Down Note Mom", "Parent Left Note Mom",
                 "Parent Right Note Mom"})},
      {"week3", "Vex_Zorbit_assetss", false,
       prefixes({"Vex Idle Dance", "vex Up note0", "Vex Down Note0", "Vex NOTE LEFT0", "Vex Note Right0",
                 "Vex Note Right Miss", "Vex NOTE LEFT miss", "vex Up note miss", "Vex Down Note MISS"})},
      {"week6", "retro/kohai", false,
       prefixes({"Kohai Idle", "KOHAI UP NOTE", "KOHAI LEFT NOTE", "KOHAI RIGHT NOTE", "KOHAI DOWN NOTE",
                 "Angry Kohai Idle", "Angry Kohai UP NOTE", "Angry Kohai LEFT NOTE", "Angry Kohai RIGHT NOTE",
                 "Angry Kohai DOWN NOTE"})},
      {"week6", "retro/spirit", true, prefixes({"idle spirit_", "up_", "right_", "left_", "spirit down_"})},
      {"week2", "spooky_kids_assets", false,
       prefixes({"spooky UP NOTE", "spooky DOWN note", "note sing left", "spooky sing right"}) +
           std::vector<Anim>{{"spooky dance idle", {0, 2, 6, 8, 10, 12, 14}}}},
      {"shared", "NOTE_assets", false,
       prefixes({"purple0", "blue0", "green0", "red0", "pruple end hold", "blue hold end", "green hold end",
                 "red hold end", "purple hold piece", "blue hold piece", "green hold piece", "red hold piece",
                 "arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT", "left press", "down press", "up press",
                 "right press", "left confirm", "down confirm", "up confirm", "right confirm"})},
      {"week2", "halloween_bg", false, prefixes({"halloweem bg0", "halloweem bg lightning strike"})},
      {"week4", "limo/bgLimo", false, prefixes({"background limo pink"})},
      {"week4", "limo/limoDrive", false, prefixes({"Limo stage"})},
      {"week4", "limo/limoDancer", false, {{"bg dancer sketch PINK", range(0, 29)}}},
      {"week5", "christmas/upperBop", false, prefixes({"Upper Crowd Bob"})},
      {"week5", "christmas/bottomBop", false, prefixes({"Bottom Level Boppers"})},
      {"week5", "christmas/santa", false, prefixes({"santa idle in fear"})},
      {"week6", "retro/retroTrees", true, {}, 19},
      {"week6", "retro/petals", false, prefixes({"PETALS ALL"})},
      {"week6", "retro/bgFreaks", false,
       {{"BG girls group", join(range(0, 13), range(15, 29))}, {"BG fangirls dissuaded", join(range(0, 13), range(15, 29))}}},
      {"week6", "retro/animatedEvilSchool", false, prefixes({"background 2"})},
      {"week6", "retro/pixelUI/dialogueBox-pixel", false, {{"Text Box Appear", range(0, 4)}}},
      {"week6", "retro/pixelUI/dialogueBox-kohaiMad", false, {{"KOHAI ANGRY IMPACT SPEECH", range(0, 4)}}},
      {"week6", "retro/pixelUI/dialogueBox-evil", false, {{"Spirit Textbox spawn", range(0, 11)}}},
      {"week6", "retro/kohaiPortrait", false, prefixes({"Kohai Portrait Enter"})},
      {"shared", "Vireel/vireelPortrait", false, prefixes({"vireelPortrait"})},
      {"shared", "Vireel/bfPortrait", false, prefixes({"Boyfriend portrait enter"})},
      {"shared", "retro/kohaiCrazy", false, prefixes({"Kohai Pre Explosion"})},
      {"shared", "pauseAlt/bfLol", false, prefixes({"funnyThing"})},
      {"shared", "pauseAlt/pauseUI", false, prefixes({"bluereplay", "yellowreplay", "bluecancel", "cancelyellow"})},
      {"default", "logoBumpin", false, prefixes({"logo bumpin"})},
      {"default", "gfDanceTitle", false, {{"gfDance", range(0, 30)}}},
      {"default", "titleEnter", false, prefixes({"Press Enter to Begin", "ENTER PRESSED"})},
      {"default", "Zorbit_main_menu_assets", false,
       prefixes({"story mode basic", "story mode white", "freeplay basic", "freeplay white", "donate basic",
                 "donate white", "options basic", "options white"})},
      {"default", "campaign_menu_UI_assets", false,
       prefixes({"lock", "arrow left", "arrow push left", "arrow right", "arrow push right", "EASY", "NORMAL", "HARD"})},
      {"default", "campaign_menu_UI_characters", false,
       prefixes({"BF idle dance white", "BF HEY!!", "GF Dancing Beat WHITE", "Dad idle dance BLACK LINE",
                 "spooky dance idle BLACK LINES", "Vex Idle Dance", "Mom Idle BLACK LINES", "Parent Christmas Idle",
                 "KOHAI idle Black Lines", "vireel idle"})},
      {"default", "alphabet", false, alphabetRows()},
  };
  return cases;
}

// Returns nullopt just for an unreadable description file. One that opens but holds no recognised
// entries gives an atlas with no frames, so callers check the two separately.
std::optional<Atlas> loadAtlas(const AtlasCase& c) {
  const auto text = readFile(imagePath(c.library, c.key, c.packer ? ".txt" : ".xml"));
  if (!text) return std::nullopt;
  return c.packer ? parsePacker(*text) : parseSparrow(*text);
}

// Accepts "GF Cheer0003" for "GF Cheer" but refuses "GF Cheer003" and "GF Cheer 0003". The length
// test comes first and fixes how many characters the digit loop visits.
bool isPrefixPlusFourDigits(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// Pads with zeros, so 7 becomes "0007", matching the suffix that isPrefixPlusFourDigits() expects.
std::string fourDigits(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", i);
  return buf;
}

// Indexed animations are looked up by exact name. For prefix animations the test gathers the
// frames that begin with the prefix and requires four digits, nothing else, after it.
TEST(ArtAtlases, EveryAnimationFindsExactlyItsOwnFrames) {
  for (const AtlasCase& c : atlasCases()) {
    SCOPED_TRACE(c.library + ":" + c.key);
    const auto atlas = loadAtlas(c);
    // ASSERT leaves the whole test, because the atlas is dereferenced next; the cases after a
    // missing one are then not reached.
    ASSERT_TRUE(atlas) << "missing atlas";
    EXPECT_GE(atlas->frames.size(), c.minFrames);
    std::vector<std::string> names;
    for (const Frame& f : atlas->frames) names.push_back(f.name);
    for (const Anim& a : c.anims) {
      SCOPED_TRACE(a.prefix);
      if (!a.indices.empty()) {
        for (int i : a.indices)
          EXPECT_NE(std::find(names.begin(), names.end(), a.prefix + fourDigits(i)), names.end())
              << "missing frame " << i;
        // The strict prefix check is skipped here, since indexed rows may share their beginning
        // with longer names.
        continue;
      }
      int own = 0;
      for (const std::string& n : names) {
        // A name shorter than the prefix compares unequal, so it is passed over without reading
        // beyond its end.
        if (n.compare(0, a.prefix.size(), a.prefix) != 0) continue;
        EXPECT_TRUE(isPrefixPlusFourDigits(n, a.prefix)) << "prefix also picks up \"" << n << "\"";
        ++own;
      }
      // Without this count, a prefix that matches no frame would pass the loop above unnoticed.
      EXPECT_GT(own, 0) << "no frames";
    }
  }
}

TEST(ArtAtlases, FramesLieInsideTheirImageAndTheirLogicalFrame) {
  for (const AtlasCase& c : atlasCases()) {
    SCOPED_TRACE(c.library + ":" + c.key);
    const auto atlas = loadAtlas(c);
    const auto size = pngSize(imagePath(c.library, c.key, ".png"));
    ASSERT_TRUE(atlas && size) << "missing atlas or image";
    EXPECT_LE(size->w, 4096);
    EXPECT_LE(size->h, 4096);
    if (!c.packer) {
      // The XML must name the bare image file, without folders: key "christmas/santa" expects
      // "santa.png".
      EXPECT_EQ(atlas->imagePath, fs::path(c.key).filename().string() + ".png");
    }
    for (const Frame& f : atlas->frames) {
      SCOPED_TRACE(f.name);
      // x + w is the column just past the frame, so it may equal the image width but not exceed
      // it.
      EXPECT_TRUE(f.w > 0 && f.h > 0 && f.x >= 0 && f.y >= 0 && f.x + f.w <= size->w && f.y + f.h <= size->h);
      // The offset is subtracted because it is zero or negative: with frameX -5 and w 20 the
      // logical frame must be at least 25 wide.
      EXPECT_TRUE(f.frameX <= 0 && f.frameY <= 0 && f.w - f.frameX <= f.frameW && f.h - f.frameY <= f.frameH);
    }
  }
}

// For the pixel player the lower bound of 18 leaves 18 x 6 - 100 = 8 px. The note sheet has equal
// bounds, so its first frame must be exactly 160 wide.
TEST(ArtAtlases, FirstFramesGiveTheScalesTheGameDerives) {
  struct Case {
    std::string library, key;
    int minW, maxW, minH;
  };
  // Notes scale from a 160 px first frame (lane spacing 112 = 160 x 0.7); the pixel player
  // loses 100 px after x6 and must stay positive.
  const Case cases[] = {{"shared", "NOTE_assets", 160, 160, 1}, {"week6", "retro/bfPixel", 18, 80, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto atlas = loadAtlas({c.library, c.key, false, {}});
    ASSERT_TRUE(atlas && !atlas->frames.empty());
    // The logical size is compared, not the stored rectangle, so trimming the first frame's
    // margins doesn't affect the result.
    const Frame& first = atlas->frames.front();
    EXPECT_GE(first.frameW, c.minW);
    EXPECT_LE(first.frameW, c.maxW);
    EXPECT_GE(first.frameH, c.minH);
  }
}

TEST(ArtImages, PlainImagesExistWithTheSizesTheScreensRelyOn) {
  struct Case {
    std::string library, key;
    // An entry without sizes has to be a readable PNG of at least 1 x 1; larger minimums are given
    // just where listed.
    int minW = 1, minH = 1;
  };
  std::vector<Case> cases = {
      {"shared", "stageback"}, {"shared", "stagefront"}, {"shared", "stagecurtains"}, {"shared", "healthBar", 300, 9},
      {"shared", "sick"}, {"shared", "good"}, {"shared", "bad"}, {"shared", "shit"}, {"shared", "combo"},
      {"shared", "ready"}, {"shared", "set"}, {"shared", "go"}, {"shared", "Vireel/bg", 2600, 1500}, {"shared", "dia"},
      {"shared", "retro/pixelUI/hand_textbox"}, {"shared", "pauseAlt/pauseBG", 1280, 720},
      {"week6", "retro/pixelUI/sick-pixel"}, {"week6", "retro/pixelUI/good-pixel"}, {"week6", "retro/pixelUI/bad-pixel"},
      {"week6", "retro/pixelUI/shit-pixel"}, {"week6", "retro/pixelUI/combo-pixel"},
      {"week6", "retro/pixelUI/ready-pixel"}, {"week6", "retro/pixelUI/set-pixel"},
      {"week6", "retro/pixelUI/date-pixel"}, {"week6", "retro/retroSky"}, {"week6", "retro/retroSchool"},
      {"week6", "retro/retroStreet"}, {"week6", "retro/retroTreesBack"}, {"week6", "retro/spiritFaceForward"},
      {"week3", "metro/sky"}, {"week3", "metro/city"}, {"week3", "metro/behindTrain"}, {"week3", "metro/train"},
      {"week3", "metro/street"}, {"week4", "limo/limoSunset"}, {"week4", "limo/fastCarLol"},
      {"week5", "christmas/bgWalls"}, {"week5", "christmas/bgEscalator"}, {"week5", "christmas/christmasTree"},
      {"week5", "christmas/fgSnow"}, {"week5", "christmas/evilBG"}, {"week5", "christmas/evilTree"},
      {"week5", "christmas/evilSnow"}, {"default", "cindervale_logo"}, {"default", "menuBG", 1280, 720},
      {"default", "menuDesat", 1280, 720}, {"default", "menuBGBlue", 1280, 720}, {"default", "storymenu/week0"},
  };
  // Adds digits 0 to 9 in both the normal and the pixel style, 20 images in total.
  for (int d = 0; d < 10; ++d) {
    cases.push_back({"shared", "num" + std::to_string(d)});
    cases.push_back({"week6", "retro/pixelUI/num" + std::to_string(d) + "-pixel"});
  }
  for (int i = 0; i < 5; ++i) cases.push_back({"week3", "metro/win" + std::to_string(i)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library + ":" + c.key);
    const auto size = pngSize(imagePath(c.library, c.key, ".png"));
    ASSERT_TRUE(size) << "missing or not a PNG";
    EXPECT_GE(size->w, c.minW);
    EXPECT_GE(size->h, c.minH);
  }
}

// Checks sheets that are cut into equal cells by position and have no atlas. For 17 x 17 cells, a
// 68 x 85 image gives 4 x 5 = 20 cells, numbered 0 to 19, which just meets the minimum.
TEST(ArtImages, GridSheetsHoldWholeCellsForEveryIndexUsed) {
  struct Case {
    std::string library, key;
    int cellW, cellH, minCells;
  };
  const Case cases[] = {{"week6", "retro/pixelUI/arrows-pixels", 17, 17, 20},
                        {"week6", "retro/pixelUI/arrowEnds", 7, 6, 8},
                        {"default", "iconGrid", 150, 150, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto size = pngSize(imagePath(c.library, c.key, ".png"));
    ASSERT_TRUE(size);
    // The divisions below round down, so a width of 70 would still count as 4 cells of 17; the
    // remainder check exposes the 2 stray pixels.
    EXPECT_EQ(size->w % c.cellW, 0);
    EXPECT_EQ(size->h % c.cellH, 0);
    EXPECT_GE((size->w / c.cellW) * (size->h / c.cellH), c.minCells);
  }
}

}  // namespace
