#pragma once
// The play screen. For now only its process-wide parameters: the screens that open a
// song fill them in, and classes outside the play screen read them directly.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "core/Replay.h"
#include "core/Song.h"

class FlxBar;
class FlxObject;
class FlxSprite;
struct lua_State;

class PlayState : public MusicBeatState {
 public:
  inline static std::shared_ptr<SongData> SONG;
  inline static bool isStoryMode = false;
  inline static int storyDifficulty = 1;
  inline static int storyWeek = 0;
  inline static std::vector<std::string> storyPlaylist;
  inline static int campaignScore = 0;
  inline static bool loadRep = false;
  inline static std::shared_ptr<Replay> rep;
  inline static int repPresses = 0;
  inline static int repReleases = 0;
  inline static bool offsetTesting = false;
  inline static std::string curStage;
  inline static double daPixelZoom = 6;
  inline static double songOffset = 0;
  inline static bool theFunne = true;
  inline static int sicks = 0;
  inline static int goods = 0;
  inline static int bads = 0;
  inline static int shits = 0;
  inline static int misses = 0;
  inline static lua_State* lua = nullptr;
  inline static std::map<std::string, std::shared_ptr<FlxSprite>> luaSprites;
  inline static std::shared_ptr<FlxObject> prevCamFollow;
  inline static std::shared_ptr<FlxBar> songPosBar;
  inline static std::shared_ptr<FlxSprite> songPosBG;
};
