#pragma once
// The play screen: one instance plays one song, from set-up to the end of the song.
// The statics are the play parameters that the screens opening a song fill in; classes
// outside the play screen read them directly.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "core/Replay.h"
#include "core/Song.h"
#include "engine/addons/FlxPoint.h"
#include "engine/group/FlxGroup.h"
#include "play/JudgingInputs.h"
#include "play/ReplayHolds.h"
#include "stage/WiggleEffect.h"

class AudioPreload;
class BackgroundDancer;
class BackgroundGirls;
class Boyfriend;
class Character;
class DialogueBox;
class FlxBar;
class FlxCamera;
class FlxObject;
class FlxSound;
class FlxSprite;
class FlxText;
class FlxTimer;
class FlxTrail;
class HealthIcon;
class HitCandidates;
class SongPictures;
class Note;
struct ReplayMoment;
struct lua_State;

class PlayState : public MusicBeatState {
 public:
  // --- play parameters ---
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

  PlayState();
  ~PlayState() override;

  // --- screen operations ---
  void create() override;
  void update(double elapsed) override;
  void openSubState(std::shared_ptr<FlxSubState> subState) override;
  void closeSubState() override;
  void stepHit() override;
  void beatHit() override;

  // --- song flow ---
  void generateSong(const std::string& dataPath);
  void generateStaticArrows(int player);
  void startCountdown();
  void startSong();
  void endSong();
  static int sortByShit(const Note& a, const Note& b);

  // --- stage gimmicks ---
  void fastCarDrive();
  void resetFastCar();
  void lightningStrikeShit();
  void trainStart();
  void updateTrainPos();
  void trainReset();
  void tweenCamIn();

  // --- per-frame steps driven by the song (beat number, save settings) ---
  void updateScoreLine();
  // "Fresh" and "Hopbeat": per-frame reactions to the current beat.
  void songEvents();

  // --- per-song fields ---
  bool halloweenLevel = false;
  double songLength = 0;
  std::shared_ptr<FlxText> tyvoEngineWatermark;
  std::string storyDifficultyText;
  std::string iconRPC;
  std::string detailsText;
  std::string detailsPausedText;
  std::shared_ptr<FlxSound> vocals;
  std::shared_ptr<Character> dad;
  std::shared_ptr<Character> gf;
  std::shared_ptr<Boyfriend> boyfriend;
  std::shared_ptr<FlxTypedGroup<Note>> notes;
  std::vector<std::shared_ptr<Note>> unspawnNotes;
  std::shared_ptr<FlxSprite> strumLine;
  int curSection = 0;
  std::shared_ptr<FlxObject> camFollow;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> strumLineNotes;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> playerStrums;
  bool camZooming = false;
  std::string curSong;
  int gfSpeed = 1;
  double health = 1;
  int combo = 0;
  double accuracy = 0;
  double accuracyDefault = 0;
  double totalNotesHit = 0;
  double totalNotesHitDefault = 0;
  int totalPlayed = 0;
  bool ss = false;
  std::shared_ptr<FlxSprite> healthBarBG;
  std::shared_ptr<FlxBar> healthBar;
  double songPositionBar = 0;
  bool generatedMusic = false;
  bool startingSong = false;
  std::shared_ptr<HealthIcon> iconP1;
  std::shared_ptr<HealthIcon> iconP2;
  std::shared_ptr<FlxCamera> camHUD;
  std::shared_ptr<FlxCamera> camGame;
  std::vector<double> notesHitArray;  // wall-clock milliseconds of recent hits
  int currentFrames = 0;
  std::vector<std::string> dialogue{"blah blah blah", "coolswag"};
  std::shared_ptr<FlxSprite> halloweenBG;
  bool isHalloween = false;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> metroCityLights;
  std::shared_ptr<FlxSprite> metroTrain;
  std::shared_ptr<FlxSound> trainSound;
  std::shared_ptr<FlxSprite> limo;
  std::shared_ptr<FlxTypedGroup<BackgroundDancer>> grpLimoDancers;
  std::shared_ptr<FlxSprite> fastCar;
  std::shared_ptr<FlxText> songName;
  std::shared_ptr<FlxSprite> upperBoppers;
  std::shared_ptr<FlxSprite> bottomBoppers;
  std::shared_ptr<FlxSprite> santa;
  bool fc = true;
  std::shared_ptr<BackgroundGirls> bgGirls;
  WiggleEffect wiggleShit;
  bool talking = true;
  int songScore = 0;
  int songScoreDef = 0;
  std::shared_ptr<FlxText> scoreTxt;
  std::shared_ptr<FlxText> replayTxt;
  double defaultCamZoom = 1.05;
  bool inCutscene = false;
  bool triggeredAlready = false;
  bool allowedToHeadbang = false;
  bool executeModchart = false;
  std::shared_ptr<FlxTimer> startTimer;
  bool perfectMode = false;
  std::vector<std::shared_ptr<WiggleEffect>> luaWiggles;
  int previousFrameTime = 0;
  int lastReportedPlayheadPosition = 0;
  double songTime = 0;
  bool songStarted = false;
  bool paused = false;
  bool startedCountdown = false;
  bool canPause = true;
  std::vector<double> hits;
  double offsetTest = 0;
  int timeShown = 0;
  std::shared_ptr<FlxText> currentTimingShown;
  bool upHold = false;
  bool downHold = false;
  bool rightHold = false;
  bool leftHold = false;
  int mashing = 0;
  int mashViolations = 0;
  int nps = 0;
  bool fastCarCanDrive = true;
  bool trainMoving = false;
  double trainFrameTiming = 0;
  int trainCars = 8;
  bool trainFinishing = false;
  int trainCooldown = 0;
  bool startedMoving = false;
  int lightningStrikeBeat = 0;
  int lightningOffset = 8;
  int curLight = 0;

  // Set-up by-products kept for the intros and for tests.
  std::shared_ptr<DialogueBox> doof;
  std::shared_ptr<FlxTrail> evilTrail;
  FlxPoint camPos;
  double camLerp = 0;

  // --- notes, input and scoring (PlayStateNotes.cpp, PlayStateScoring.cpp) ---
  // Per frame while generatedMusic: the note pass over every live member of notes.
  void updateNotes();
  void notePass(const std::shared_ptr<Note>& daNote);
  // The player's key handler, once per frame after the note pass.
  void keyShit();
  void goodNoteHit(const std::shared_ptr<Note>& note, bool lowerMashCount = true);
  // controlArray: pressed this frame, lane 0 left, 1 down, 2 up, 3 right.
  void noteCheck(const std::array<bool, 4>& controlArray, const std::shared_ptr<Note>& note);
  int getKeyPresses(const std::shared_ptr<Note>& note);
  void noteMiss(int direction, const std::shared_ptr<Note>& daNote);
  // stepHit's drift test: resyncVocals when the music is more than 20 ms off the clock.
  void resyncIfDrifted();
  // Resyncs made because the music drifted, counted for the clock benchmark.
  static inline long driftResyncs = 0;
  void resyncVocals();

  // 0: rating weights, 1: the accuracy curve; a playback's own when its record has one.
  int accuracyMode() const;
  // The note offsets and scroll of the session: its record's (rep), where it has them.
  static JudgingInputs judging();
  void popUpScore(const std::shared_ptr<Note>& daNote);
  void updateAccuracy();
  std::string generateRanking() const;
  static double truncateFloat(double number, int precision);
  // The offset test suggests an offset only once a note was hit; endSong writes
  // offsetTest to the save only then.
  bool hasOffsetSuggestion() const { return !hits.empty(); }

 private:
  struct LaneInput {
    std::array<bool, 4> held{}, pressed{}, released{};
  };
  LaneInput readLaneInput();
  // A playback with presses or releases still to replay.
  bool playingBack() const;
  void recordMoment(const ReplayMoment& moment);
  // Playback (PlayStateReplay.cpp): the recorded frames due now, each judged at its own time.
  LaneInput playBackFrame();
  // One frame's presses and releases, live or replayed, at the time the record keeps.
  void judgeMoment(const ReplayMoment& moment);
  // Hits the sustain pieces the holds reach and charges the notes that scrolled out, by
  // `time`, in the order they came due.
  void settleNotesUntil(double time);
  // When the note's scroll takes it out of view, by song time.
  double leavesScreenAt(const Note& note) const;
  void capHealth();
  // Death is the moment health reaches zero, met in time order with the hits and misses:
  // after it nothing more is judged, and the frame ends in the game over.
  void noteDeath();
  std::optional<double> diedAt_;
  // A playback judges with the safe frames and accuracy mode of its record; the player's
  // come back when the screen goes.
  void useRecordedJudging();
  void restorePlayerJudging();
  bool recordedSafeFrames_ = false;
  std::optional<int> recordedAccuracyMod_;
  // Live notes a press can hit at judgeTime_ (the song clock when unset).
  HitCandidates hittableNotes();
  std::optional<double> judgeTime_;
  ReplayHolds holds_;
  void judgePresses(const std::array<bool, 4>& pressed);
  void returnToIdle(const LaneInput& input);
  void receptorPass(const LaneInput& input);
  void confirmFlash(const Note& note);
  void opponentSings(const std::shared_ptr<Note>& daNote);
  void alignToReceptor(Note& daNote);
  void noteLeftScreen(const std::shared_ptr<Note>& daNote);
  void removeNote(const std::shared_ptr<Note>& note);
  void applyRating(const std::string& rating);
  void recordOffsetHit(double signedDiff, double msTiming);
  std::shared_ptr<FlxSprite> showRatingSprite(const std::string& rating);
  void showTimingText(const std::string& rating, double msTiming, const FlxSprite& ratingSprite);
  void showComboDigits(const FlxSprite& ratingSprite);
  void ratingFadeEnd(const std::shared_ptr<FlxSprite>& ratingSprite);
  void discard(const std::shared_ptr<FlxSprite>& sprite);
  std::string popUpImage(const std::string& key) const;

 public:
  // --- end notes, input and scoring ---

 private:
  void buildStage();
  void buildStageSprites();
  void placeCharacters();
  void buildHud();
  void buildSongPositionBar();
  void applyHudCameras();
  void chooseStartPath();
  void setPresenceTexts();
  void loadDialogue();
  void addChartNotes();
  void countdownTick(int tick);
  void showCountSprite(const std::string& key, int index);
  void updateIcons();
  void updateCameraTurn();
  void updateCheers();
  void die();
  // The song cannot be played (its music is missing or does not decode): back to the
  // menu it came from with a message, no replay and no score.
  void abandonSong();
  bool instrumentalOnDisk() const;
  void endWeek();
  void nextStorySong();
  void spawnNotes();
  void stageBeat();
  std::string songDetails() const;
  std::string scoreState(bool leadingBreak) const;
  int countdownCounter_ = 0;
  // Set by the end of the song or its abandonment: nothing plays on while the switch waits.
  bool songEnded_ = false;
  double lastCarSpeedElapsed_ = 0;
  std::unique_ptr<AudioPreload> soundPreload_;  // what the song will play, decoded ahead
  std::unique_ptr<SongPictures> pictures_;      // what it will first show mid-play, read ahead

 protected:
  void onDestroy() override;
};
