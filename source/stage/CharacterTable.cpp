/*
 * Turns a character key into a sheet, a set of animation rows and a closing step, and installs
 * them on a Character. build() holds the data and find() wraps it; sheet() and apply() both go
 * through find(). apply() works in a fixed order: frames, animations, early start, offsets,
 * closing step, and each stage relies on the ones before it. keys() is a separate list kept by
 * hand, so a new key has to be entered both there and in build().
 */
#include "stage/CharacterTable.h"

#include <map>

#include "core/Paths.h"
#include "play/PlayState.h"
#include "stage/Character.h"

namespace {

using Rows = std::vector<CharacterRow>;
using Offset = std::optional<std::pair<double, double>>;
constexpr std::nullopt_t kNone = std::nullopt;

// The empty index list makes apply() take every frame of the prefix, and the rate stays at the
// row's default of 24.
CharacterRow row(std::string name, std::string prefix, bool looped, Offset offset) {
  return {std::move(name), std::move(prefix), {}, looped, offset};
}

// A non-empty index list makes apply() pick single frames of the prefix, in the order given.
CharacterRow indexed(std::string name, std::string prefix, std::vector<int> indices, bool looped, Offset offset,
                     double rate = 24) {
  return {std::move(name), std::move(prefix), std::move(indices), looped, offset, rate};
}

// Both ends are included, so range(15, 29) gives 15 numbers. With from above to the list is empty,
// which apply() would read as the whole prefix.
std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// Frame 30 followed by 0 to 14, 16 entries in all. It pairs with range(15, 29) for danceRight, so
// the two dances together cover the clip.
std::vector<int> danceLeftIndices() {
  std::vector<int> out{30};
  for (int i = 0; i <= 14; ++i) out.push_back(i);
  return out;
}

// Scaling alone does not change width and height; updateHitbox() brings them in line with the
// drawn size. A width of 30 becomes 180.
void widthTimesSix(Character& c) {
  c.setGraphicSize(static_cast<int>(c.width * 6));
  c.updateHitbox();
}

// The 0 at the end of prefixes such as "BF NOTE UP0" matters: matching is by the start of the
// frame name, so without it singUP would also take in the "BF NOTE UP MISS" frames.
Rows bfRows(const std::string& key) {
  Rows rows{row("idle", "BF idle dance", false, {{-5, 0}}),
            row("singUP", "BF NOTE UP0", false, {{-29, 27}}),
            row("singLEFT", "BF NOTE LEFT0", false, {{12, -6}}),
            row("singRIGHT", "BF NOTE RIGHT0", false, {{-38, -7}}),
            row("singDOWN", "BF NOTE DOWN0", false, {{-10, -50}}),
            row("singUPmiss", "BF NOTE UP MISS", false, {{-29, 27}}),
            row("singLEFTmiss", "BF NOTE LEFT MISS", false, {{12, 24}}),
            row("singRIGHTmiss", "BF NOTE RIGHT MISS", false, {{-30, 21}}),
            row("singDOWNmiss", "BF NOTE DOWN MISS", false, {{-11, -19}})};
  if (key != "bf-car") rows.push_back(row("hey", "BF HEY", false, {{7, 4}}));
  // Of the keys that share these rows, only plain bf carries the death sequence and scared. The
  // pixel look keeps its death rows under the separate key bf-pixel-dead.
  if (key == "bf") {
    rows.push_back(row("firstDeath", "BF dies", false, {{37, 11}}));
    rows.push_back(row("deathLoop", "BF Dead Loop", true, {{37, 5}}));
    rows.push_back(row("deathConfirm", "BF Dead confirm", false, {{37, 69}}));
    rows.push_back(row("scared", "BF idle shaking", true, {{-4, 0}}));
  }
  return rows;
}

Rows bfPixelRows() {
  Rows rows{row("idle", "BF IDLE", false, {{0, 0}})};
  // UP gives the name singUP with the prefix "BF UP NOTE"; the second loop gives singUPmiss with
  // "BF UP MISS".
  for (const char* dir : {"UP", "LEFT", "RIGHT", "DOWN"})
    rows.push_back(row(std::string("sing") + dir, std::string("BF ") + dir + " NOTE", false, {{0, 0}}));
  for (const char* dir : {"UP", "LEFT", "RIGHT", "DOWN"})
    rows.push_back(row(std::string("sing") + dir + "miss", std::string("BF ") + dir + " MISS", false, {{0, 0}}));
  return rows;
}

// hairBlow loops until another animation is played, while hairFall runs once, so that
// Character::update() can see it finish and move plain gf on to danceRight.
Rows gfRows() {
  return {row("cheer", "GF Cheer", false, {{0, 0}}),
          row("singLEFT", "GF left note", false, {{0, -19}}),
          row("singRIGHT", "GF Right Note", false, {{0, -20}}),
          row("singUP", "GF Up Note", false, {{0, 4}}),
          row("singDOWN", "GF Down Note", false, {{0, -20}}),
          indexed("sad", "gf sad", range(0, 12), false, {{-2, -2}}),
          indexed("danceLeft", "GF Dancing Beat", danceLeftIndices(), false, {{0, -9}}),
          indexed("danceRight", "GF Dancing Beat", range(15, 29), false, {{0, -9}}),
          indexed("hairBlow", "GF Dancing Beat Hair blowing", range(0, 3), true, {{45, -8}}),
          indexed("hairFall", "GF Dancing Beat Hair Landing", range(0, 11), false, {{0, -9}}),
          row("scared", "GF FEAR", true, {{-2, -17}})};
}

// Reduced set for gf-car and gf-pixel. singUP is one still frame and has no offset, so playAnim()
// finds no entry and resets the sprite offset to 0, 0.
Rows smallGfRows(const std::string& prefix, int singUpIndex) {
  return {indexed("singUP", prefix, {singUpIndex}, false, kNone),
          indexed("danceLeft", prefix, danceLeftIndices(), false, {{0, 0}}),
          indexed("danceRight", prefix, range(15, 29), false, {{0, 0}})};
}

// Word order in the prefixes counts: "Mom Left Pose" is the singLEFT clip and "Mom Pose Left" the
// singRIGHT clip.
Rows momRows() {
  return {row("idle", "Mom Idle", false, {{0, 0}}), row("singUP", "Mom Up Pose", false, {{14, 71}}),
          row("singDOWN", "MOM DOWN POSE", false, {{20, -160}}), row("singLEFT", "Mom Left Pose", false, {{250, -23}}),
          row("singRIGHT", "Mom Pose Left", false, {{10, -60}})};
}

// Both monsters share every value except the singDOWN offset. Offset is spelled out there because
// the arms of ?: cannot be bare braces.
Rows monsterRows(bool christmas) {
  return {row("idle", "monster idle", false, {{0, 0}}), row("singUP", "monster up note", false, {{-20, 50}}),
          row("singDOWN", "monster down", false, christmas ? Offset{{-40, -94}} : Offset{{-30, -40}}),
          row("singLEFT", "Monster left note", false, {{-30, 0}}),
          row("singRIGHT", "Monster Right note", false, {{-51, 0}})};
}

// The plain sing rows use the Dad clips and the -alt rows the Mom clips. Character counts both as
// singing, since it tests only the start of the name.
Rows parentsRows() {
  return {row("idle", "Parent Christmas Idle", false, {{0, 0}}),
          row("singUP", "Parent Up Note Dad", false, {{-47, 24}}),
          row("singDOWN", "Parent Down Note Dad", false, {{-31, -29}}),
          row("singLEFT", "Parent Left Note Dad", false, {{-30, 16}}),
          row("singRIGHT", "Parent Right Note Dad", false, {{-1, -23}}),
          row("singUP-alt", "Parent Up Note Mom", false, {{-47, 24}}),
          row("singDOWN-alt", "Parent Down Note Mom", false, {{-30, -27}}),
          row("singLEFT-alt", "Parent Left Note Mom", false, {{-30, 15}}),
          row("singRIGHT-alt", "Parent Right Note Mom", false, {{-1, -24}})};
}

// The player's rows start out exchanged because mirrorForPlayer() swaps the frame lists
// afterwards. For a player, singLEFT is built from "Vex NOTE LEFT0" and ends with the "Vex Note
// Right0" frames, the same ones an opponent gets directly. Offsets stay with their names through
// the swap.
Rows vexRows(bool player) {
  const std::string left = player ? "Vex NOTE LEFT0" : "Vex Note Right0";
  const std::string right = player ? "Vex Note Right0" : "Vex NOTE LEFT0";
  const std::string rightMiss = player ? "Vex Note Right Miss" : "Vex NOTE LEFT miss";
  const std::string leftMiss = player ? "Vex NOTE LEFT miss" : "Vex Note Right Miss";
  return {row("idle", "Vex Idle Dance", true, {{0, 0}}),      row("singUP", "vex Up note0", false, {{-29, 27}}),
          row("singDOWN", "Vex Down Note0", false, {{200, -70}}), row("singLEFT", left, false, {{65, 9}}),
          row("singRIGHT", right, false, {{-68, -7}}),        row("singRIGHTmiss", rightMiss, false, {{-60, 41}}),
          row("singLEFTmiss", leftMiss, false, {{62, 64}}),   row("singUPmiss", "vex Up note miss", true, {{-19, 67}}),
          row("singDOWNmiss", "Vex Down Note MISS", true, {{210, -28}})};
}

// Both moods come from one sheet and share their offsets; only the prefixes differ. p ends in a
// space so that the direction can be appended directly.
Rows kohaiRows(bool angry) {
  const std::string idle = angry ? "Angry Kohai Idle" : "Kohai Idle";
  const std::string p = angry ? "Angry Kohai " : "KOHAI ";
  return {row("idle", idle, false, {{0, 0}}), row("singUP", p + "UP NOTE", false, {{5, 37}}),
          row("singLEFT", p + "LEFT NOTE", false, {{40, 0}}), row("singRIGHT", p + "RIGHT NOTE", false, {{0, 0}}),
          row("singDOWN", p + "DOWN NOTE", false, {{14, 0}})};
}

// flipX is set here, not toggled. mirrorForPlayer() toggles it later, so a player ends with false
// and an opponent keeps true.
void idleFacingRight(Character& c) {
  c.playAnim("idle");
  c.flipX = true;
}

void playIdle(Character& c) { c.playAnim("idle"); }
void playDanceRight(Character& c) { c.playAnim("danceRight"); }

// Braced entries follow the field order of CharacterEntry: path, library, packer, rows, after,
// startEarly. player affects only vex. A key that matches no branch yields an entry with an empty
// path, which find() turns into nullopt.
CharacterEntry build(const std::string& key, bool player) {
  if (key == "bf" || key == "bf-car" || key == "bf-christmas") {
    const std::map<std::string, std::pair<std::string, std::string>> sheet{
        {"bf", {"BOYFRIEND", "shared"}}, {"bf-car", {"bfCar", "week4"}},
        {"bf-christmas", {"christmas/bfChristmas", "week5"}}};
    // at() cannot throw here, since the test above admits exactly the three keys of the map.
    return {sheet.at(key).first, sheet.at(key).second, false, bfRows(key), idleFacingRight, ""};
  }
  if (key == "bf-pixel")
    return {"retro/bfPixel", "week6", false, bfPixelRows(), [](Character& c) {
              widthTimesSix(c);
              c.playAnim("idle");
              // The 100 comes off after widthTimesSix(), because its updateHitbox() would
              // recompute width and height and undo the cut.
              c.width -= 100;
              c.height -= 100;
              c.antialiasing = false;
              c.flipX = true;
            }, ""};
  // firstDeath is also the early start, so it is already current when the closing step calls
  // playAnim(), which then applies its stored offset as well.
  if (key == "bf-pixel-dead")
    return {"retro/bfPixelsDEAD", "week6", false,
            {row("singUP", "BF Dies pixel", false, kNone), row("firstDeath", "BF Dies pixel", false, {{0, 0}}),
             row("deathLoop", "Retry Loop", true, {{-37, 0}}), row("deathConfirm", "RETRY CONFIRM", false, {{-37, 0}})},
            [](Character& c) {
              c.playAnim("firstDeath");
              widthTimesSix(c);
              c.antialiasing = false;
              c.flipX = true;
            },
            "firstDeath"};
  // The sing rows loop, so a pose keeps moving until the hold limit in Character::update() brings
  // back idle.
  if (key == "dad")
    return {"SIRE_ASSETS", "shared", false,
            {row("idle", "Dad idle dance", true, {{0, 0}}), row("singUP", "Dad Sing Note UP", true, {{-6, 50}}),
             row("singRIGHT", "Dad Sing Note RIGHT", true, {{0, 27}}),
             row("singDOWN", "Dad Sing Note DOWN", true, {{0, -30}}),
             row("singLEFT", "Dad Sing Note LEFT", true, {{-10, 10}})},
            playIdle, ""};
  if (key == "vireel")
    return {"Vireel/Vireel_Assest", std::nullopt, false,
            {row("idle", "vireel idle", false, {{0, 0}}), row("singUP", "vireel UP", false, {{0, 50}}),
             row("singRIGHT", "vireel RIGHT", false, {{0, 0}}), row("singLEFT", "vireel LEFT", false, {{0, 0}}),
             row("singDOWN", "vireel DOWN", false, {{20, -70}})},
            playIdle, ""};
  if (key == "gf") return {"GF_assets", std::nullopt, false, gfRows(), playDanceRight, ""};
  if (key == "gf-christmas") return {"christmas/gfChristmas", "week5", false, gfRows(), playDanceRight, ""};
  if (key == "gf-car")
    return {"gfCar", "week4", false, smallGfRows("GF Dancing Beat Hair blowing CAR", 0), playDanceRight, ""};
  if (key == "gf-pixel")
    return {"retro/gfPixel", "week6", false, smallGfRows("GF IDLE", 2), [](Character& c) {
              c.playAnim("danceRight");
              c.setGraphicSize(static_cast<int>(c.width * PlayState::daPixelZoom));
              c.updateHitbox();
              c.antialiasing = false;
            }, ""};
  if (key == "mom") return {"Mom_Assets", "week4", false, momRows(), playIdle, ""};
  if (key == "mom-car") return {"momCar", "week4", false, momRows(), playIdle, ""};
  if (key == "monster") return {"Monster_Assets", "week2", false, monsterRows(false), playIdle, ""};
  if (key == "monster-christmas")
    return {"christmas/monsterChristmas", "week5", false, monsterRows(true), playIdle, ""};
  if (key == "parents-christmas")
    return {"christmas/mom_dad_christmas_assets", "week5", false, parentsRows(), playIdle, ""};
  if (key == "vex") return {"Vex_Zorbit_assetss", "week3", false, vexRows(player), idleFacingRight, ""};
  if (key == "kohai" || key == "kohai-angry")
    return {"retro/kohai", "week6", false, kohaiRows(key == "kohai-angry"), [](Character& c) {
              c.playAnim("idle");
              widthTimesSix(c);
              c.antialiasing = false;
            }, ""};
  // The only entry with packer set, so sheet() reads it as a packer atlas where the others use
  // Sparrow.
  if (key == "spirit")
    return {"retro/spirit", "week6", true,
            {row("idle", "idle spirit_", false, {{-220, -280}}), row("singUP", "up_", false, {{-220, -240}}),
             row("singRIGHT", "right_", false, {{-220, -280}}), row("singLEFT", "left_", false, {{-200, -280}}),
             row("singDOWN", "spirit down_", false, {{170, 110}})},
            [](Character& c) {
              widthTimesSix(c);
              c.playAnim("idle");
              c.antialiasing = false;
            }, ""};
  // There is no idle row: Character::dance() treats spooky as a two-part dancer. At 12 frames a
  // second, danceLeft's 3 frames last 0.25 s and danceRight's 4 about 0.33 s.
  if (key == "spooky")
    return {"spooky_kids_assets", "week2", false,
            {row("singUP", "spooky UP NOTE", false, {{-20, 26}}),
             row("singDOWN", "spooky DOWN note", false, {{-50, -130}}),
             row("singLEFT", "note sing left", false, {{130, -10}}),
             row("singRIGHT", "spooky sing right", false, {{-130, -14}}),
             indexed("danceLeft", "spooky dance idle", {0, 2, 6}, false, {{0, 0}}, 12),
             indexed("danceRight", "spooky dance idle", {8, 10, 12, 14}, false, {{0, 0}}, 12)},
            playDanceRight, ""};
  return {};
}

}  // namespace

// Built once on the first call; the returned reference stays valid for the rest of the run.
const std::vector<std::string>& CharacterTable::keys() {
  static const std::vector<std::string> all{
      "bf",   "bf-car", "bf-christmas", "bf-pixel", "bf-pixel-dead", "dad",     "gf",
      "gf-car", "gf-christmas", "gf-pixel", "mom", "mom-car", "monster", "monster-christmas",
      "parents-christmas", "vex", "kohai", "kohai-angry", "spirit", "spooky", "vireel"};
  return all;
}

std::optional<CharacterEntry> CharacterTable::find(const std::string& key, bool isPlayer) {
  CharacterEntry entry = build(key, isPlayer);
  if (entry.path.empty()) return std::nullopt;
  return entry;
}

// isPlayer is passed on to find(), but no entry's path, library or packer flag depends on it, so
// both sides get the same sheet.
std::shared_ptr<FlxFramesCollection> CharacterTable::sheet(const std::string& key, bool isPlayer) {
  auto entry = find(key, isPlayer);
  if (!entry) return nullptr;
  return entry->packer ? Paths::getPackerAtlas(entry->path, entry->library)
                       : Paths::getSparrowAtlas(entry->path, entry->library);
}

void CharacterTable::apply(Character& c) {
  auto entry = find(c.curCharacter, c.isPlayer);
  if (!entry) return;
  // The frames go in first because adding animations looks names up in the current sheet.
  c.setFrames(sheet(c.curCharacter, c.isPlayer));
  for (const auto& r : entry->rows) {
    if (r.indices.empty())
      c.animation.addByPrefix(r.name, r.prefix, r.frameRate, r.looped);
    else
      c.animation.addByIndices(r.name, r.prefix, r.indices, "", r.frameRate, r.looped);
  }
  // Goes straight to the animation controller, not through playAnim(), so the sprite offset is
  // untouched at this point.
  if (!entry->startEarly.empty()) c.animation.play(entry->startEarly);
  for (const auto& r : entry->rows)
    if (r.offset) c.addOffset(r.name, r.offset->first, r.offset->second);
  // Runs last because the steps call playAnim(), which needs the stored offsets. Calling an empty
  // std::function would throw, hence the test.
  if (entry->after) entry->after(c);
}
