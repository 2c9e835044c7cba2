// The data/ text tables, the dialogue files and the intro mod.
#include <string>
#include <vector>

#include "ContentTree.h"
#include "Jobs.h"
#include "music/SongPlan.h"

namespace {

// Lines joined without a trailing line feed: the title intro would read one as an empty entry.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

const std::vector<std::string> kIntroText = {
    "beep boop--boop beep",
    "zorbit says hi--vireel says bye",
    "press the arrows--the arrows press back",
    "no notes were harmed--in the making of this",
    "left down up right--right up down left",
    "the moon is a drum--if you hit it hard",
    "stay on beat--the beat stays on you",
    "microphones--are just loud sticks",
    "sing it back--twice as loud",
    "every miss--is a remix",
    "tune in--zone out",
    "hold the long ones--let go of the rest",
};

const std::vector<std::string> kModIntroText = {
    "this line--came from a mod",
    "intro mod loaded--hello from mods/introMod",
    "mods can swap--any text you see",
};

const std::vector<std::string> kCharacters = {
    "bf", "bf-car", "bf-christmas", "bf-pixel", "bf-pixel-dead", "dad", "vireel",
    "gf", "gf-christmas", "gf-car", "gf-pixel", "mom", "mom-car", "monster",
    "monster-christmas", "parents-christmas", "vex", "kohai", "kohai-angry", "spirit", "spooky",
};

// Free-play icon per song: the opponent's key, with the car and christmas variants folded.
std::string iconOf(const SongPlan& plan) {
  if (plan.player2 == "mom-car") return "mom";
  if (plan.player2 == "kohai-angry") return "kohai";
  return plan.player2;
}

std::string freeplayList() {
  std::vector<std::string> lines;
  for (const SongPlan& plan : songPlans())
    lines.push_back(plan.song + ":" + iconOf(plan) + ":" + std::to_string(plan.week));
  return joinLines(lines);
}

struct Dialogue {
  std::string path;
  std::vector<std::string> lines;
};

// Only "dad" (the left portrait) and "bf" (the right) have portraits, and every line has
// words: another speaker would talk under whichever portrait is up, an empty text is an
// empty box to click through.
const std::vector<Dialogue>& dialogues() {
  static const std::vector<Dialogue> table = {
      {"data/approaching/Vireel1Dialogue.txt",
       {":dad:So you are the one who keeps the beat down here.",
        ":bf:Beep!",
        ":dad:Ratio check: my notes, your notes. One to one.",
        ":bf:Bap boop!",
        ":dad:Then sing, little one. Let's see what this planet sounds like."}},
      {"data/until/Vireel2Dialogue.txt",
       {":dad:You got lucky last time.",
        ":bf:Bop beep skee!",
        ":dad:Rule one: never trust a singer who smiles: they always have a high note left.",
        ":bf:Beep bop.",
        ":dad:One more song. Until one of us runs out of breath."}},
      {"data/kohai/kohaiDialogue.txt",
       {":dad:Oh! A new kid at the lunch table?",
        ":bf:Beep?",
        ":dad:Everyone here sings before they eat. House rules: no rests allowed.",
        ":bf:Bep!",
        ":dad:Ready? Don't drop your tray!"}},
      {"data/roses/rosesDialogue.txt",
       {":dad:You again. You ate my pudding cup.",
        ":bf:...beep.",
        ":dad:Don't beep at me! This time: no mercy."}},
      {"data/thorns/thornsDialogue.txt",
       {":dad:Do you hear it? The school bell that never stops ringing.",
        ":dad:Every lunch break, every song: I am stuck in this place.",
        ":bf:Beep...?",
        ":dad:Sing with me, then. Sing until the bell goes quiet.",
        ":bf:Beep."}},
  };
  return table;
}

}  // namespace

void addTextJobs(JobList& jobs) {
  jobs.push_back({"text tables", [](ContentTree& tree) {
                    tree.writeText("default", "data/introText.txt", joinLines(kIntroText));
                    tree.writeText("default", "data/freeplaySonglist.txt", freeplayList());
                    tree.writeText("default", "data/characterList.txt", joinLines(kCharacters));
                    for (const Dialogue& d : dialogues()) tree.writeText("default", d.path, joinLines(d.lines));
                    // Mods mirror the tree without "assets/": this replaces assets/data/introText.txt.
                    const std::string mod = joinLines(kModIntroText);
                    tree.writeRaw("mods/introMod/data/introText.txt", std::vector<uint8_t>(mod.begin(), mod.end()));
                  }});
}
