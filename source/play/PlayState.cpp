/*
 * Runs one song from set-up to the next screen. create() builds cameras, stage, notes and HUD,
 * then starts the countdown directly or through a cutscene; startSong() takes over when
 * Conductor::songPosition reaches 0. From then on update() moves that clock, corrects it by the
 * music and drives camera, notes, keys and health from it, while stepHit() and beatHit() handle
 * what follows the rhythm. Chart, story progress and playback settings are static, so they outlive
 * a screen and must be set or cleared before switching. songEnded_ marks the point after which
 * update() only animates.
 */
#include "play/PlayState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/ChartLimits.h"
#include "core/Conductor.h"
#include "core/CoolUtil.h"
#include "core/Highscore.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/SaveData.h"
#include "core/SongClock.h"
#include "core/SongDataFolder.h"
#include "editor/ChartingState.h"
#include "engine/addons/FlxBar.h"
#include "engine/addons/FlxTrail.h"
#include "engine/audio/AudioPreload.h"
#include "engine/audio/FlxSound.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxTransitionableState.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxEase.h"
#include "engine/tween/FlxTimer.h"
#include "engine/tween/FlxTween.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/StoryMenuState.h"
#include "options/OptionsMenu.h"
#include "play/BlackoutIntro.h"
#include "play/GameOverSubstate.h"
#include "play/AlternatePause.h"
#include "play/ModchartBridge.h"
#include "play/ModchartFrameSync.h"
#include "play/ModchartRanges.h"
#include "play/OffsetMarker.h"
#include "play/PauseSubState.h"
#include "play/SchoolIntro.h"
#include "play/SongPictures.h"
#include "play/SongSounds.h"
#include "play/SustainBudget.h"
#include "services/PresenceClient.h"
#include "stage/BackgroundDancer.h"
#include "stage/BackgroundGirls.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/DialogueBox.h"
#include "stage/HealthIcon.h"
#include "stage/Note.h"

namespace fs = std::filesystem;

namespace {

// Without a bound save, flags read as false, so the optional HUD parts stay off.
bool saveFlag(const char* field) { return FlxG::save.isBound() && dyn::toBool(FlxG::save.get(field)); }

double saveNumber(const char* field, double fallback) {
  return FlxG::save.isBound() ? dyn::toFloat(FlxG::save.get(field), fallback) : fallback;
}

// The presence texts' name: none for a difficulty outside the three.
std::string difficultyName(int difficulty) {
  switch (difficulty) {
    case 0: return "Easy";
    case 1: return "Normal";
    case 2: return "Hard";
    default: return "";
  }
}

// The watermark's name: any difficulty but normal and hard reads as easy.
std::string watermarkDifficulty(int difficulty) {
  return difficultyName(difficulty == 1 || difficulty == 2 ? difficulty : 0);
}

// Variants of a character share one presence picture; any other name passes through unchanged.
std::string shortIconKey(const std::string& player2) {
  if (player2 == "mom-car") return "mom";
  if (player2 == "monster-christmas") return "monster";
  if (player2 == "kohai-angry") return "kohai";
  return player2;
}

// The engine version shown in the watermark (the main menu will own it).
constexpr const char* tyvoEngineVer = "0.2.7.1";

// Real time in milliseconds, not song time. update() compares it with the entries of
// notesHitArray, so those have to come from the same clock.
double wallClockMs() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void styleHudText(FlxText& text, int size, const std::string& align) {
  text.setFormat(Paths::font("vcr.ttf"), size, FlxColors::WHITE, align, FlxTextBorderStyle::OUTLINE,
                 FlxColors::BLACK);
  text.scrollFactor.set(0, 0);
}

}  // namespace

PlayState::PlayState() = default;
PlayState::~PlayState() = default;

// Every road off the screen destroys it: its script goes with it.
void PlayState::onDestroy() {
  ModchartBridge::closeStateOwnedBy(this);
  restorePlayerJudging();
  soundPreload_.reset();
  pictures_.reset();
  MusicBeatState::onDestroy();
}

// Earlier notes first. Equal times give 0, which lets the stable sort in generateSong() keep their
// order of creation.
int PlayState::sortByShit(const Note& a, const Note& b) {
  if (a.strumTime < b.strumTime) return -1;
  if (b.strumTime < a.strumTime) return 1;
  return 0;
}

// --- set-up ---

void PlayState::create() {
  // Checked before anything else because the set-up below reads SONG without further tests.
  if (!SONG) throw EngineError("PlayState: no chart to play (PlayState::SONG is null)");
  if (FlxG::sound.music) FlxG::sound.music->stop();
  sicks = bads = shits = goods = misses = repPresses = repReleases = 0;

  const std::string lowerSong = fmt::toLower(SONG->song);
  const bool safeName = OffsetMarker::isSafeComponent(lowerSong);
  const std::string modchartPath = safeName ? Paths::lua(lowerSong + "/modchart") : std::string();
  // A library-prefixed id is never a file on disk; an unsafe name has no script.
  executeModchart = safeName && modchartPath.find(':') == std::string::npos &&
                    SongDataFolder::regularFile(modchartPath).has_value();
  ZV_TRACE("Mod chart: " + std::string(executeModchart ? "true" : "false") + " - " + modchartPath);
  // A song without a script must not inherit a state that is still open.
  if (!executeModchart) ModchartBridge::closeState();

  setPresenceTexts();
  PresenceClient::changePresence(detailsText + " " + SONG->song + " (" + storyDifficultyText + ") " +
                                    generateRanking(),
                                scoreState(true), iconRPC);

  camGame = std::make_shared<FlxCamera>();
  camHUD = std::make_shared<FlxCamera>();
  // Transparent, so the game camera underneath stays visible.
  camHUD->bgColor = FlxColors::TRANSPARENT;
  FlxG::cameras.reset(camGame);
  // Added second so that it draws over the game, and not as a default camera: a piece shows on the
  // HUD when its own camera list names camHUD.
  FlxG::cameras.add(camHUD, false);
  persistentUpdate = true;
  persistentDraw = true;

  Conductor::mapBPMChanges(*SONG);
  // The fraction of the tempo is cut: 102.5 becomes 102.
  Conductor::changeBPM(static_cast<int>(SONG->bpm));
  ZV_TRACE("INFORMATION ABOUT WHAT U PLAYIN WIT:\nFRAMES: " + std::to_string(Conductor::safeFrames) +
           "\nZONE: " + fmt::number(Conductor::safeZoneOffset) + "\nTS: " + fmt::number(Conductor::timeScale));

  // Comes before the dialogue box is made, which is given the lines.
  loadDialogue();
  buildStage();
  // Decoded on a worker while the set-up and the countdown run; startSong waits only for
  // what is not ready yet.
  soundPreload_ = std::make_unique<AudioPreload>(SongSounds::of(*SONG, curStage));
  // Picked by curStage, like the sounds above, so the stage name has to be settled by this point.
  pictures_ = std::make_unique<SongPictures>(curStage);

  doof = std::make_shared<DialogueBox>(false, dialogue);
  doof->scrollFactor.set(0, 0);
  // The way from a finished dialogue into the song.
  doof->finishThing = [this] { startCountdown(); };

  // The record exists before the notes: a playback builds them from its settings.
  if (!loadRep) rep = std::make_shared<Replay>("na");
  // Holds notes back during a cutscene. Strum times are at least 0, so the first note is 5000 ms
  // or more away and spawnNotes() waits for less than 1500. The clock stands still until
  // startCountdown() sets it anew.
  Conductor::songPosition = -5000;
  strumLine = std::make_shared<FlxSprite>(0, 50);
  strumLine->makeGraphic(FlxG::width, 10);
  if (judging().downscroll()) strumLine->y = FlxG::height - 165;
  strumLineNotes = std::make_shared<FlxTypedGroup<FlxSprite>>();
  // Added before generateSong() adds the notes, so notes are drawn over the receptors. The group
  // is still empty and is filled by startCountdown().
  add(strumLineNotes);
  playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();

  generateSong(SONG->song);

  camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
  camFollow->setPosition(camPos.x, camPos.y);
  // In story mode the previous song leaves its camera target here, so the view carries on from
  // where it was instead of jumping to camPos.
  if (prevCamFollow) {
    camFollow = prevCamFollow;
    prevCamFollow = nullptr;
  }
  add(camFollow);

  // A measured rate of 0 (no counter yet, or headless) would make the lerp infinite.
  double fps = Main::getFPS();
  if (fps <= 0) fps = Main::getFPSCap() > 0 ? Main::getFPSCap() : 120;
  // Scaled by the frame rate because the follow step is applied per frame: 0.02 at 60 frames a
  // second, 0.01 at 120.
  camLerp = 30 / fps * 0.04;
  FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, camLerp);
  FlxG::camera->zoom = defaultCamZoom;
  FlxG::camera->focusOn({camFollow->x, camFollow->y});
  FlxG::worldBounds = FlxRect{0, 0, static_cast<double>(FlxG::width), static_cast<double>(FlxG::height)};
  FlxG::fixedTimestep = false;

  buildHud();
  startingSong = true;
  // Tested last, when the HUD and the sounds exist, since both branches may already use them.
  if (instrumentalOnDisk()) chooseStartPath();
  else abandonSong();
  useRecordedJudging();
  MusicBeatState::create();
}

void PlayState::setPresenceTexts() {
  storyDifficultyText = difficultyName(storyDifficulty);
  iconRPC = shortIconKey(SONG->player2);
  detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
  detailsPausedText = "Paused - " + detailsText;
}

// Keys are in lower case, matching the lowered song name. A file wins over the fixed lines, and a
// song in neither table leaves dialogue as it is.
void PlayState::loadDialogue() {
  const std::string song = fmt::toLower(SONG->song);
  static const std::map<std::string, std::string> files = {
      {"approaching", "approaching/Vireel1Dialogue"}, {"roses", "roses/rosesDialogue"},
      {"kohai", "kohai/kohaiDialogue"},               {"thorns", "thorns/thornsDialogue"},
      {"until", "until/Vireel2Dialogue"}};
  static const std::map<std::string, std::vector<std::string>> fixed = {
      {"hopbeat",
       {"HEY!", "You think you can just sing\nwith my daughter like that?", "If you want to date her...",
        "You're going to have to go \nthrough ME first!"}},
      {"duelnight",
       {"gah you think you're hot stuff?", "If you can beat me here...",
        "Only then I will even CONSIDER letting you\ndate my daughter!"}},
      {"fresh", {"Not too shabby boy.", ""}},
      {"tutorial", {"Hey you're pretty cute.", "Use the arrow keys to keep up \nwith me singing."}}};
  if (auto file = files.find(song); file != files.end())
    dialogue = CoolUtil::coolTextFile(Paths::txt(file->second));
  else if (auto lines = fixed.find(song); lines != fixed.end())
    dialogue = lines->second;
}

void PlayState::buildHud() {
  const bool down = judging().downscroll();
  if (saveFlag(SaveData::songPosition)) buildSongPositionBar();

  healthBarBG = std::make_shared<FlxSprite>(0, FlxG::height * 0.9);
  healthBarBG->loadGraphic(Paths::image("healthBar"));
  if (down) healthBarBG->y = 50;
  healthBarBG->screenCenter(FlxAxes::X);
  healthBarBG->scrollFactor.set(0, 0);
  add(healthBarBG);
  // The bar reads health through the function it is given, so nothing has to push changes to it.
  // Its range 0 to 2 matches the cap on health in update(). It fills from the right, the player's
  // side.
  healthBar = std::make_shared<FlxBar>(healthBarBG->x + 4, healthBarBG->y + 4, FlxBarFillDirection::RIGHT_TO_LEFT,
                                       static_cast<int>(healthBarBG->width - 8),
                                       static_cast<int>(healthBarBG->height - 8), [this] { return health; }, 0, 2);
  healthBar->scrollFactor.set(0, 0);
  healthBar->createFilledBar(0xFFFF0000, 0xFF66FF33);
  add(healthBar);

  std::string mark = SONG->song + " " + watermarkDifficulty(storyDifficulty);
  if (Main::watermarks) mark += " - TE " + std::string(tyvoEngineVer);
  tyvoEngineWatermark = std::make_shared<FlxText>(4, healthBarBG->y + 50, 0, mark, 16);
  styleHudText(*tyvoEngineWatermark, 16, "right");
  add(tyvoEngineWatermark);
  if (down) tyvoEngineWatermark->y = FlxG::height * 0.9 + 45;

  scoreTxt = std::make_shared<FlxText>(FlxG::width / 2.0 - 235, healthBarBG->y + 50, 0, "", 20);
  // Without the accuracy display the line is short, so it starts at the middle of the bar.
  if (!saveFlag(SaveData::accuracyDisplay)) scoreTxt->x = healthBarBG->x + healthBarBG->width / 2;
  styleHudText(*scoreTxt, 16, "center");
  if (offsetTesting) scoreTxt->x += 300;
  add(scoreTxt);

  replayTxt = std::make_shared<FlxText>(healthBarBG->x + healthBarBG->width / 2 - 75,
                                        healthBarBG->y + (down ? 100 : -100), 0, "REPLAY", 20);
  styleHudText(*replayTxt, 42, "right");
  // The text is made in any case but joins the screen just for a playback.
  if (loadRep) add(replayTxt);

  iconP1 = std::make_shared<HealthIcon>(SONG->player1, true);
  // Centres the icon on the bar's top edge; updateIcons() sets x on each frame.
  iconP1->y = healthBar->y - iconP1->height / 2;
  add(iconP1);
  iconP2 = std::make_shared<HealthIcon>(SONG->player2, false);
  iconP2->y = healthBar->y - iconP2->height / 2;
  add(iconP2);
  // Needs the pieces to exist, so it comes last.
  applyHudCameras();
}

// Called up to twice: from buildHud(), before the length is known, and again from startSong() with
// the real one.
void PlayState::buildSongPositionBar() {
  const bool down = judging().downscroll();
  songPosBG = std::make_shared<FlxSprite>(0, 10);
  songPosBG->loadGraphic(Paths::image("healthBar"));
  if (down) songPosBG->y = FlxG::height * 0.9 + 45;
  songPosBG->screenCenter(FlxAxes::X);
  songPosBG->scrollFactor.set(0, 0);
  add(songPosBG);
  // Ends a second before the track does: 120000 ms gives 119000. Until the length is known, 90000
  // stands in.
  const double end = songLength > 0 ? songLength - 1000 : 90000;
  songPosBar = std::make_shared<FlxBar>(songPosBG->x + 4, songPosBG->y + 4, FlxBarFillDirection::LEFT_TO_RIGHT,
                                        static_cast<int>(songPosBG->width - 8),
                                        static_cast<int>(songPosBG->height - 8),
                                        [this] { return songPositionBar; }, 0, end);
  songPosBar->numDivisions = 1000;
  songPosBar->scrollFactor.set(0, 0);
  songPosBar->createFilledBar(0xFF808080, 0xFF00FF00);
  add(songPosBar);
  songName = std::make_shared<FlxText>(songPosBG->x + songPosBG->width / 2 - 20, songPosBG->y, 0, SONG->song, 16);
  if (down) songName->y -= 3;
  styleHudText(*songName, 16, "right");
  add(songName);
  // Sets the camera here and not in applyHudCameras(), because the bar built by startSong() comes
  // after that has run.
  for (FlxBasic* piece : {static_cast<FlxBasic*>(songPosBG.get()), static_cast<FlxBasic*>(songPosBar.get()),
                          static_cast<FlxBasic*>(songName.get())})
    piece->cameras = {camHUD};
}

void PlayState::applyHudCameras() {
  for (FlxBasic* hud : std::initializer_list<FlxBasic*>{strumLineNotes.get(), notes.get(), healthBar.get(),
                                                        healthBarBG.get(), iconP1.get(), iconP2.get(),
                                                        scoreTxt.get(), doof.get(), tyvoEngineWatermark.get(),
                                                        replayTxt.get()})
    if (hud) hud->cameras = {camHUD};
}

// Cutscenes play in story mode; elsewhere the countdown starts at once. The intros get this
// screen, or the dialogue box whose finishThing starts the countdown.
void PlayState::chooseStartPath() {
  const std::string song = fmt::toLower(curSong);
  if (!isStoryMode) {
    startCountdown();
  } else if (song == "approaching" || song == "kohai" || song == "until") {
    SchoolIntro::start(*this, doof);
  } else if (song == "roses") {
    FlxG::sound.play(Paths::sound("ANGRY"));
    SchoolIntro::start(*this, doof);
  } else if (song == "frost-hollow") {
    BlackoutIntro::start(*this);
  } else {
    startCountdown();
  }
}

// --- note generation ---

void PlayState::generateSong(const std::string&) {
  Conductor::changeBPM(static_cast<int>(SONG->bpm));
  curSong = SONG->song;
  vocals = std::make_shared<FlxSound>();  // its track is loaded when the song starts
  FlxG::sound.list.push_back(vocals);
  notes = std::make_shared<FlxTypedGroup<Note>>();
  add(notes);
  // A song without a marker starts at 0, not at the previous song's offset.
  songOffset = OffsetMarker::readOrCreate(SONG->song);
  // Reads the song offset for its strum times, so the marker must have been read first.
  addChartNotes();
  // spawnNotes() looks at nothing but the front of the list, so the order must be by time. Hold
  // pieces are created right behind their head and may lie later than the next head, so creation
  // order is not enough.
  std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                   [](const auto& a, const auto& b) { return sortByShit(*a, *b) < 0; });
  generatedMusic = true;
}

// Turns chart entries into notes: a head for each usable entry, followed by its hold pieces. The
// result is in chart order and is sorted afterwards.
void PlayState::addChartNotes() {
  const double saveOffset = judging().offset();
  const double half = FlxG::width * 0.5;
  // A chart read from a file is refused past the limit; one made in the editor is cut.
  size_t entries = 0;
  // Counts by the same rule as the loop below: an entry with fewer than two numbers is no note.
  for (const auto& section : SONG->notes)
    for (const auto& entry : section.sectionNotes) entries += entry.size() >= 2 ? 1 : 0;
  size_t headsLeft = std::min(entries, ChartLimits::kMaxNotes);
  // One budget for the whole chart, told how many heads will come so that it can share out the
  // hold pieces.
  SustainBudget holds(static_cast<int>(headsLeft));
  for (const auto& section : SONG->notes) {
    for (const auto& entry : section.sectionNotes) {
      if (entry.size() < 2) continue;
      // Leaves just this section; the sections after it stop here too, at their first usable
      // entry.
      if (headsLeft == 0) break;
      --headsLeft;
      // Shifted by the player's offset and the song's own, but not before the start: 100 with
      // offsets of -150 and 20 would be -30 and becomes 0.
      const double strumTime = std::max(0.0, entry[0] + saveOffset + judging().songOffset());
      // Columns 0 to 3 belong to the side whose section it is, 4 to 7 to the other. In a section
      // the player must hit, 6 is lane 2 for the opponent and 2 is lane 2 for the player.
      const int noteData = static_cast<int>(std::fmod(entry[1], 4));
      const bool gottaHitNote = entry[1] > 3 ? !section.mustHitSection : section.mustHitSection;
      // The note created last, which may be a hold piece of the entry before. The raw pointer is
      // good here because unspawnNotes owns the note.
      Note* previous = unspawnNotes.empty() ? nullptr : unspawnNotes.back().get();
      auto head = std::make_shared<Note>(strumTime, noteData, previous);
      head->sustainLength = entry.size() > 2 ? entry[2] : 0;
      head->scrollFactor.set(0, 0);
      unspawnNotes.push_back(head);
      const int pieces = holds.take(head->sustainLength, Conductor::stepCrochet);
      for (int k = 0; k < pieces; ++k) {
        // Pieces follow the head one step apart: a head at 1000 with steps of 100 gets pieces at
        // 1100, 1200 and so on. Each is given the piece before it as its predecessor.
        auto piece = std::make_shared<Note>(strumTime + Conductor::stepCrochet * (k + 1), noteData,
                                            unspawnNotes.back().get(), true);
        piece->scrollFactor.set(0, 0);
        unspawnNotes.push_back(piece);
        piece->mustPress = gottaHitNote;
        // The player's notes move to the right half, as the player's receptors do in
        // generateStaticArrows().
        if (gottaHitNote) piece->x += half;
      }
      head->mustPress = gottaHitNote;
      if (gottaHitNote) head->x += half;
    }
  }
  if (holds.cut()) ZV_TRACE("Chart holds are longer than the game draws; the longest were cut short");
  if (entries > ChartLimits::kMaxNotes)
    ZV_TRACE("Chart holds " + std::to_string(entries) + " notes; the " +
             std::to_string(entries - ChartLimits::kMaxNotes) + " past " + std::to_string(ChartLimits::kMaxNotes) +
             " are left out");
}

// --- receptors and countdown ---

void PlayState::generateStaticArrows(int player) {
  // Selects the pixel sheet with hard edges; other stages use the atlas with smoothing.
  const bool pixel = curStage == "school" || curStage == "schoolEvil";
  static const char* dirs[] = {"LEFT", "DOWN", "UP", "RIGHT"};
  static const char* lower[] = {"left", "down", "up", "right"};
  for (int i = 0; i < 4; ++i) {
    auto arrow = std::make_shared<FlxSprite>(0, strumLine->y);
    if (pixel) {
      arrow->loadGraphic(Paths::image("retro/pixelUI/arrows-pixels"), true, 17, 17);
      arrow->setGraphicSize(static_cast<int>(arrow->width * daPixelZoom));
      arrow->updateHitbox();
      arrow->antialiasing = false;
      // The sheet has four frames to a row, one per direction. For i = 2, static is frame 2,
      // pressed is 6 and 10, and confirm is 14 and 18.
      arrow->animation.add("static", {i});
      arrow->animation.add("pressed", {4 + i, 8 + i}, 12, false);
      arrow->animation.add("confirm", {12 + i, 16 + i}, 24, false);
    } else {
      arrow->setFrames(Paths::getSparrowAtlas("NOTE_assets"));
      arrow->antialiasing = true;
      arrow->setGraphicSize(static_cast<int>(arrow->width * 0.7));
      arrow->animation.addByPrefix("static", std::string("arrow") + dirs[i]);
      arrow->animation.addByPrefix("pressed", std::string(lower[i]) + " press", 24, false);
      arrow->animation.addByPrefix("confirm", std::string(lower[i]) + " confirm", 24, false);
    }
    arrow->x += Note::swagWidth * i;
    // The size was changed above, so the hit box has to follow before the arrow is placed.
    arrow->updateHitbox();
    arrow->scrollFactor.set(0, 0);
    // Outside story mode the arrows fade in while dropping 10 pixels back to the strum line,
    // starting one after another at 0.5, 0.7, 0.9 and 1.1 seconds.
    if (!isStoryMode) {
      arrow->y -= 10;
      arrow->setAlpha(0);
      TweenOptions options;
      options.ease = FlxEase::circOut;
      options.startDelay = 0.5 + 0.2 * i;
      FlxTween::tween(arrow, {{"y", arrow->y + 10}, {"alpha", 1}}, 1, options);
    }
    arrow->ID = i;
    if (player == 1) playerStrums->add(arrow);
    arrow->animation.play("static");
    arrow->x += 50;
    // Player 0 stays on the left and player 1 moves half a screen right. With a width of 1280, the
    // first arrows stand at 50 and 690.
    arrow->x += FlxG::width * 0.5 * player;
    strumLineNotes->add(arrow);
  }
}

void PlayState::startCountdown() {
  inCutscene = false;
  // Opponent first: the order in strumLineNotes becomes 0 to 3 for the opponent and 4 to 7 for the
  // player.
  generateStaticArrows(0);
  generateStaticArrows(1);
  // Opened after the receptors exist, so the script can reach them from its first call.
  if (executeModchart) ModchartBridge::openState(*this);
  talking = false;
  startedCountdown = true;
  // Five beats before the music. At 120 beats a minute a beat is 500 ms, so the clock starts at
  // -2500.
  Conductor::songPosition = -5 * Conductor::crochet;
  countdownCounter_ = 0;
  startTimer = FlxTimer::create();
  // Fires five times, a beat apart, the first after one beat. In the example above, ticks 0 to 3
  // fall at about -2000 to -500 and tick 4 at about 0, where the music begins.
  startTimer->start(Conductor::crochet / 1000, [this](FlxTimer&) { countdownTick(countdownCounter_++); }, 5);
}

void PlayState::countdownTick(int tick) {
  dad->dance();
  gf->dance();
  boyfriend->playAnim("idle");
  const auto& images = SongPictures::countIn(curStage);
  // The fifth tick just makes the characters dance; there is no sound or picture for it.
  if (tick > 3) return;
  // Tick 0 has a sound but no picture, so ticks 1 to 3 use pictures 0 to 2.
  if (tick > 0) showCountSprite(images[tick - 1], tick - 1);
  FlxG::sound.play(SongSounds::countIn(curStage)[tick], 0.6);
}

void PlayState::showCountSprite(const std::string& key, int index) {
  auto sprite = std::make_shared<FlxSprite>();
  sprite->loadGraphic(Paths::image(key));
  sprite->scrollFactor.set(0, 0);
  const bool school = curStage.starts_with("school");
  auto pixelResize = [&] {
    if (school) sprite->setGraphicSize(static_cast<int>(sprite->width * daPixelZoom));
  };
  // screenCenter() below works from the hit box, so whether that is measured before or after the
  // resize decides where the picture lands.
  if (index == 0) {
    sprite->updateHitbox();
    pixelResize();
  } else if (index == 1) {
    pixelResize();
  } else {
    pixelResize();
    sprite->updateHitbox();
  }
  sprite->screenCenter();
  add(sprite);
  sprite->y += 100;
  TweenOptions options;
  options.ease = FlxEase::cubeInOut;
  // Weak, so that the callback does not keep the sprite alive by itself.
  std::weak_ptr<FlxSprite> weak = sprite;
  options.onComplete = [weak](FlxTween&) {
    if (auto s = weak.lock()) s->destroy();
  };
  FlxTween::tween(sprite, {{"y", sprite->y}, {"alpha", 0}}, Conductor::crochet / 1000, options);
}

// Called by update() when the countdown's clock reaches 0. startingSong is cleared first, which
// moves update() over to following the music.
void PlayState::startSong() {
  startingSong = false;
  songStarted = true;
  previousFrameTime = FlxG::game ? static_cast<int>(FlxG::game->ticks()) : 0;
  lastReportedPlayheadPosition = 0;
  // Both tracks start together even when a pause opens in this frame; the pause overlay's
  // opening then pauses both, so the resume finds the song's own music.
  FlxG::sound.playMusic(Paths::inst(SONG->song), 1, false);
  // A track with no length would complete on every frame.
  if (FlxG::sound.music->length() <= 0) {
    abandonSong();
    return;
  }
  // Set after the length test, so a track given up above cannot also end the song.
  FlxG::sound.music->onComplete = [this] { endSong(); };
  // A song without voices keeps an empty vocals object, so the calls on it elsewhere need no
  // special case.
  if (SONG->needsVoices && !vocals->loaded()) vocals->loadEmbedded(Paths::voices(SONG->song));
  vocals->play();
  if (paused) {
    FlxG::sound.music->pause();
    vocals->pause();
  }
  songLength = FlxG::sound.music->length();
  // The bar made during set-up had the provisional end, so it is replaced now that the length is
  // known.
  if (saveFlag(SaveData::songPosition)) {
    remove(songPosBG);
    remove(songPosBar);
    remove(songName);
    buildSongPositionBar();
  }
  static const std::vector<std::string> headbangers = {"Hopbeat", "Metro", "Ricochet", "Cocoa", "Eggnog"};
  // Compares the name as the chart writes it, capitals included, as updateCheers() does.
  allowedToHeadbang = std::find(headbangers.begin(), headbangers.end(), curSong) != headbangers.end();
  PresenceClient::changePresence(songDetails(), scoreState(true), iconRPC);
}

// --- presence texts ---

std::string PlayState::songDetails() const {
  return detailsText + " " + SONG->song + " (" + storyDifficultyText + ") " + generateRanking();
}

std::string PlayState::scoreState(bool leadingBreak) const {
  return std::string(leadingBreak ? "\n" : "") + "Acc: " + fmt::number(truncateFloat(accuracy, 2)) +
         "% | Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(misses);
}

// --- per frame ---

void PlayState::update(double elapsed) {
  if (songEnded_) {
    // The stage only animates while its screen switch waits.
    MusicBeatState::update(elapsed);
    return;
  }
  ModchartFrameSync::run(*this, elapsed);
  // Counts frames up to the saved frame cap, which is roughly a second when the game runs at that
  // cap. With no cap saved the counter just climbs and the rate below is not computed.
  if (saveNumber(SaveData::fpsCap, -1) < 0 || currentFrames != static_cast<int>(saveNumber(SaveData::fpsCap, -1)))
    ++currentFrames;
  if (FlxG::save.isBound() && !FlxG::save.get(SaveData::fpsCap).is_null() &&
      currentFrames == static_cast<int>(saveNumber(SaveData::fpsCap, -1))) {
    const double now = wallClockMs();
    // Keeps the hits of the last two seconds; halving the count gives hits per second, rounded
    // down: 15 hits read as 7.
    std::erase_if(notesHitArray, [now](double t) { return t + 2000 < now; });
    nps = static_cast<int>(notesHitArray.size() / 2);
    currentFrames = 0;
  }
  if (FlxG::keys.justPressed(FlxKey::NINE)) {
    iconP1->animation.play(iconP1->animation.name() == "bf-old" ? SONG->player1 : "bf-old");
  }
  if (curStage == "metro" && trainMoving) {
    trainFrameTiming += elapsed;
    // Moves the train at most 24 times a second, whatever the frame rate.
    if (trainFrameTiming >= 1.0 / 24) {
      updateTrainPos();
      trainFrameTiming = 0;
    }
  }
  MusicBeatState::update(elapsed);
  updateScoreLine();

  if (FlxG::keys.justPressed(FlxKey::ENTER) && startedCountdown && canPause) {
    // Stops this screen's update while the overlay is open, yet it is still drawn underneath.
    persistentUpdate = false;
    persistentDraw = true;
    // Must be set before openSubState(), which pauses the music and the countdown timer when it
    // finds it true.
    paused = true;
    // About one pause in a thousand leaves for another screen instead of opening the overlay.
    if (FlxG::random.floatRange(0, 100) < 0.1) {
      FlxG::switchState(std::make_shared<AlternatePause>());
    } else {
      auto pos = boyfriend->getScreenPosition();
      openSubState(std::make_shared<PauseSubState>(pos.x, pos.y));
    }
  }
  if (FlxG::keys.justPressed(FlxKey::SEVEN)) {
    // The editor is a screen of its own: nothing may call into this song's script again.
    ModchartBridge::closeState();
    PresenceClient::changePresence("Chart Editor", "", "", true);
    FlxG::switchState(std::make_shared<ChartingState>());
  }

  updateIcons();
  if (health > 2) health = 2;
  const double percent = healthBar->percent();
  // Health runs from 0 to 2, so the player's icon turns below 0.4 and the opponent's above 1.6.
  iconP1->setLosing(percent < 20);
  iconP2->setLosing(percent > 80);

  if (startingSong) {
    if (startedCountdown) {
      // Elapsed time is in seconds, the song clock in milliseconds.
      Conductor::songPosition += FlxG::elapsed * 1000;
      if (Conductor::songPosition >= 0) startSong();
    }
  } else {
    // Advances by frame time first, so the clock keeps moving smoothly between the music's own
    // position reports, then is corrected by them while the music plays.
    Conductor::songPosition += FlxG::elapsed * 1000;
    if (FlxG::sound.music && FlxG::sound.music->playing())
      Conductor::songPosition = SongClock::followMusic(Conductor::songPosition, FlxG::sound.music->time());
    songPositionBar = Conductor::songPosition;
  }

  // Truncated: the count-in's last bar (steps -15 to -1) is section 0.
  const int section = curStep / 16;
  if (generatedMusic && section >= 0 && section < static_cast<int>(SONG->notes.size())) {
    updateCheers();
    updateCameraTurn();
  }
  if (camZooming) {
    // Keeps 95 percent of the extra zoom on each frame, so the bumps from beatHit() fade back to
    // the resting zoom.
    FlxG::camera->zoom = defaultCamZoom + (FlxG::camera->zoom - defaultCamZoom) * 0.95;
    camHUD->zoom = 1 + (camHUD->zoom - 1) * 0.95;
  }
  songEvents();
  // Before updateNotes(), so a note that appears in this frame is also placed in it.
  spawnNotes();
  if (generatedMusic) updateNotes();
  if (!inCutscene) keyShit();
  // The frame's hits and misses stopped at the moment health ran out (diedAt_).
  if (diedAt_ || health <= 0) die();
}

void PlayState::updateScoreLine() {
  if (offsetTesting) {
    scoreTxt->setText("Suggested Offset: " + fmt::number(offsetTest));
    return;
  }
  std::string line = saveFlag(SaveData::npsDisplay) ? "NPS: " + std::to_string(nps) + " | " : "";
  if (!saveFlag(SaveData::accuracyDisplay)) {
    scoreTxt->setText(line + "Score:" + std::to_string(songScore));
    return;
  }
  std::string score = std::to_string(songScore);
  // A hit window other than 10 frames also shows songScoreDef in brackets.
  if (Conductor::safeFrames != 10) score += " (" + std::to_string(songScoreDef) + ")";
  scoreTxt->setText(line + "Score:" + score + " | Combo Breaks:" + std::to_string(misses) +
                    " | Accuracy:" + fmt::number(truncateFloat(accuracy, 2)) + "% | " + generateRanking());
}

void PlayState::updateIcons() {
  for (auto* icon : {iconP1.get(), iconP2.get()}) {
    // Halves the distance to 150 on each frame. After a beat has added 30, the width goes 180,
    // 165, 157, 153, cut to whole pixels.
    icon->setGraphicSize(static_cast<int>(150 + (icon->width - 150) * 0.5));
    icon->updateHitbox();
  }
  constexpr double iconOffset = 26;
  // The bar fills from the right, so the border between the sides lies at 100 minus its
  // percentage. At 75 percent it is a quarter of the way along.
  const double p = 100 - healthBar->percent();
  iconP1->x = healthBar->x + healthBar->width * p / 100 - iconOffset;
  // Both icons overlap the border by 26 pixels: the player's left edge lies that far before it,
  // the opponent's right edge that far past it.
  iconP2->x = healthBar->x + healthBar->width * p / 100 - (iconP2->width - iconOffset);
}

// Makes the girlfriend cheer on set beats of five songs. It runs per frame, so triggeredAlready
// keeps a beat from cheering again.
void PlayState::updateCheers() {
  if (!allowedToHeadbang) return;
  const std::string anim = gf->animation.name();
  // Waits until she is dancing or idle, so another animation is not cut off.
  if (anim != "danceLeft" && anim != "danceRight" && anim != "idle") return;
  const int b = curBeat;
  bool considered = false, cheer = false;
  if (curSong == "Metro") {
    considered = b < 250 && b != 184 && b != 216;
    cheer = b % 16 == 8;
  } else if (curSong == "Hopbeat") {
    considered = b > 5 && b < 130;
    cheer = b % 8 == 7;
  } else if (curSong == "Ricochet") {
    // Beats 31 to 189 without 90 to 128; of these, 34, 38, 42 and so on cheer.
    considered = b > 30 && b < 190 && (b < 90 || b > 128);
    cheer = b % 4 == 2;
  } else if (curSong == "Cocoa") {
    considered = b < 170 && (b < 65 || (b > 130 && b < 145));
    cheer = b % 16 == 15;
  } else if (curSong == "Eggnog") {
    considered = b > 10 && b < 220 && b != 111;
    cheer = b % 8 == 7;
  }
  if (!considered) return;
  if (!cheer) {
    // A beat between two cheers rearms the trigger.
    triggeredAlready = false;
  } else if (!triggeredAlready) {
    gf->playAnim("cheer");
    triggeredAlready = true;
  }
}

void PlayState::updateCameraTurn() {
  // Indexed without a check here: update() calls this just when the section exists.
  const auto& section = SONG->notes[curStep / 16];
  // Script globals that shift the camera target, cut to whole pixels; 0 without a script or when
  // out of range.
  auto followOffset = [] {
    if (!lua) return FlxPoint{0, 0};
    return FlxPoint{std::trunc(ModchartRanges::readBack("x", ModchartBridge::readFloatVar("followXOffset"))),
                    std::trunc(ModchartRanges::readBack("y", ModchartBridge::readFloatVar("followYOffset")))};
  };
  // The x comparison keeps the turn from being repeated once the target is in place. A script's x
  // offset or one of the x overrides below leaves the two unequal, so the body, script call
  // included, then runs on each frame of the section.
  if (!section.mustHitSection && camFollow->x != dad->getMidpoint().x + 150) {
    const auto offset = followOffset();
    const auto mid = dad->getMidpoint();
    camFollow->setPosition(mid.x + 150 + offset.x, mid.y - 100 + offset.y);
    if (lua) ModchartBridge::callLua("playerTwoTurn", {});
    // The character and stage overrides come after the script call and replace the coordinate
    // outright, so the script's offset is lost on that axis.
    if (dad->curCharacter == "mom") camFollow->y = mid.y;
    if (dad->curCharacter == "kohai" || dad->curCharacter == "kohai-angry") {
      camFollow->y = mid.y - 430;
      camFollow->x = mid.x - 100;
    }
    if (dad->curCharacter == "mom") vocals->setVolume(1);
  }
  if (section.mustHitSection && camFollow->x != boyfriend->getMidpoint().x - 100) {
    const auto offset = followOffset();
    const auto mid = boyfriend->getMidpoint();
    camFollow->setPosition(mid.x - 100 + offset.x, mid.y - 100 + offset.y);
    if (lua) ModchartBridge::callLua("playerOneTurn", {});
    if (curStage == "limo") camFollow->x = mid.x - 300;
    if (curStage == "mall") camFollow->y = mid.y - 200;
    if (curStage == "school" || curStage == "schoolEvil") {
      camFollow->x = mid.x - 200;
      camFollow->y = mid.y - 200;
    }
  }
}

void PlayState::songEvents() {
  if (curSong == "Fresh") {
    // Runs on each frame of the beat, which is harmless because the cases assign fixed values.
    switch (curBeat) {
      case 16:
        camZooming = true;
        gfSpeed = 2;
        break;
      case 48: gfSpeed = 1; break;
      case 80: gfSpeed = 2; break;
      case 112: gfSpeed = 1; break;
      default: break;
    }
  } else if (curSong == "Hopbeat" && curBeat >= 128 && curBeat <= 130) {
    // Mutes the voices for beats 128 to 130; turning them up again is left to other code.
    vocals->setVolume(0);
  }
}

void PlayState::die() {
  boyfriend->stunned = true;
  persistentUpdate = false;
  persistentDraw = false;
  paused = true;
  vocals->stop();
  if (FlxG::sound.music) FlxG::sound.music->stop();
  auto pos = boyfriend->getScreenPosition();
  openSubState(std::make_shared<GameOverSubstate>(pos.x, pos.y));
  // Sent after openSubState(), which, with paused set, reports a pause; this text has to come last
  // to stand.
  PresenceClient::changePresence("GAME OVER -- " + SONG->song + " (" + storyDifficultyText + ") " +
                                    generateRanking(),
                                scoreState(true), iconRPC);
}

void PlayState::spawnNotes() {
  // Notes enter 1.5 seconds ahead, at most one per frame. A chord therefore arrives over several
  // frames, well before it is due.
  if (unspawnNotes.empty() || unspawnNotes.front()->strumTime - Conductor::songPosition >= 1500) return;
  notes->add(unspawnNotes.front());
  unspawnNotes.erase(unspawnNotes.begin());
}

// --- beats and steps ---

void PlayState::stepHit() {
  MusicBeatState::stepHit();
  resyncIfDrifted();
  if (executeModchart && lua) {
    // The variable is set before the call, so the script's function sees the new step.
    ModchartBridge::setVar("curStep", Dynamic(curStep));
    ModchartBridge::callLua("stepHit", {Dynamic(curStep)});
  }
  if (FlxG::sound.music) songLength = FlxG::sound.music->length();
  // Gives the time left in the song, in milliseconds, for the presence display.
  PresenceClient::changePresence(songDetails(), scoreState(false), iconRPC, true,
                                songLength - Conductor::songPosition);
}

void PlayState::beatHit() {
  if (generatedMusic)
    notes->sort([](const auto& a, const auto& b) { return FlxSort::byY(FlxSort::DESCENDING, a, b) < 0; });
  if (executeModchart && lua) {
    ModchartBridge::setVar("curBeat", Dynamic(curBeat));
    ModchartBridge::callLua("beatHit", {Dynamic(curBeat)});
  }
  const int section = curStep / 16;
  // Steps below 0 are left out, unlike in update(): dividing -15 by 16 gives 0 and would count the
  // lead-in as the first section.
  if (curStep >= 0 && section < static_cast<int>(SONG->notes.size())) {
    const auto& s = SONG->notes[section];
    // A tempo of 0 or less would make a beat endless.
    if (s.changeBPM && static_cast<int>(s.bpm) > 0) Conductor::changeBPM(static_cast<int>(s.bpm));
    // The opponent dances during the player's sections; in his own, a dance would cut into his
    // singing.
    if (s.mustHitSection) dad->dance();
  }
  wiggleShit.update(Conductor::crochet);
  auto bump = [this] {
    FlxG::camera->zoom += 0.015;
    camHUD->zoom += 0.03;
  };
  // In this stretch the camera bumps on each beat. On every fourth one the line below bumps again
  // if the zoom is still under 1.35.
  if (fmt::toLower(curSong) == "overdrive" && curBeat >= 168 && curBeat < 200 && camZooming &&
      FlxG::camera->zoom < 1.35)
    bump();
  if (camZooming && FlxG::camera->zoom < 1.35 && curBeat % 4 == 0) bump();
  // The icons jump by 30 pixels here and updateIcons() shrinks them back.
  for (auto* icon : {iconP1.get(), iconP2.get()}) icon->setGraphicSize(static_cast<int>(icon->width + 30));
  iconP1->updateHitbox();
  iconP2->updateHitbox();
  // gfSpeed is the number of beats per dance, so it must not be 0; 2 means every other beat.
  if (curBeat % gfSpeed == 0) gf->dance();
  if (!boyfriend->animation.name().starts_with("sing")) boyfriend->playAnim("idle");
  // Comes after the idle call above, so the forced animation wins on beats 7, 15, 23 and so on.
  if (curBeat % 8 == 7 && curSong == "Hopbeat") boyfriend->playAnim("hey", true);
  // Matches beats 31 and 47.
  if (curBeat % 16 == 15 && SONG->song == "Tutorial" && dad->curCharacter == "gf" && curBeat > 16 &&
      curBeat < 48) {
    boyfriend->playAnim("hey", true);
    dad->playAnim("cheer", true);
  }
  stageBeat();
}

// --- overlays ---

void PlayState::openSubState(std::shared_ptr<FlxSubState> subState) {
  // Acts on a flag set by the caller, so an overlay opened without it leaves the music running.
  if (paused) {
    if (FlxG::sound.music) {
      FlxG::sound.music->pause();
      vocals->pause();
    }
    PresenceClient::changePresence("PAUSED on " + SONG->song + " (" + storyDifficultyText + ") " +
                                      generateRanking(),
                                  scoreState(false), iconRPC);
    // Freezes the countdown; closeSubState() sets it going again.
    if (startTimer && !startTimer->finished) startTimer->active = false;
  }
  MusicBeatState::openSubState(std::move(subState));
}

void PlayState::closeSubState() {
  if (paused) {
    // During the countdown there is no song to bring back in step.
    if (FlxG::sound.music && !startingSong) resyncVocals();
    if (startTimer && !startTimer->finished) startTimer->active = true;
    paused = false;
    // A finished timer means the song is under way, so the presence shows the time left; otherwise
    // it shows just the song.
    if (startTimer && startTimer->finished) {
      PresenceClient::changePresence(songDetails(), scoreState(true), iconRPC, true,
                                    songLength - Conductor::songPosition);
    } else {
      PresenceClient::changePresence(detailsText, SONG->song + " (" + storyDifficultyText + ") " + generateRanking(),
                                    iconRPC);
    }
  }
  MusicBeatState::closeSubState();
}

// --- end of song ---

void PlayState::endSong() {
  // Guards against a second call, which would save the score and advance the playlist twice.
  if (songEnded_) return;
  songEnded_ = true;
  // Remembered here because loadRep is cleared below, before the score is saved.
  const bool playedBack = loadRep;
  if (!playedBack && rep) rep->SaveReplay();
  // A finished playback must not drive the next song.
  loadRep = false;
  if (executeModchart) ModchartBridge::closeState();
  canPause = false;
  if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
  vocals->setVolume(0);
  // Rounds to the nearest whole number, halves upwards: 10.5 gives 11 and -2.5 gives -2.
  const int rounded = static_cast<int>(std::floor(songScore + 0.5));
  // A playback scores nothing the player did not play now.
  if (SONG->validScore && !playedBack) Highscore::saveScore(SONG->song, rounded, storyDifficulty);

  if (offsetTesting) {
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    offsetTesting = false;
    FlxG::switchState(LoadingState::getNextState(std::make_shared<OptionsMenu>(), false));
    // No hit, no suggestion: the saved offset stays as it was.
    if (hasOffsetSuggestion() && FlxG::save.isBound()) FlxG::save.set(SaveData::offset, offsetTest);
    return;
  }
  if (!isStoryMode) {
    ZV_TRACE("WENT BACK TO FREEPLAY??");
    FlxG::switchState(std::make_shared<FreeplayState>());
    return;
  }
  campaignScore += rounded;
  // Drops the song just played; what remains at the front is the next one.
  if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());
  if (storyPlaylist.empty()) {
    endWeek();
    return;
  }
  nextStorySong();
}

bool PlayState::instrumentalOnDisk() const {
  return fs::is_regular_file(FlxSound::fileFor(Paths::inst(SONG->song)));
}

// Leaves a song that cannot be played for the menu it came from, with a notice in story mode and
// freeplay. It may be called from create() or startSong(); setting songEnded_ keeps update() from
// running the song meanwhile.
void PlayState::abandonSong() {
  songEnded_ = true;
  canPause = false;
  loadRep = false;
  ZV_TRACE("No playable music for " + SONG->song + ": " + Paths::inst(SONG->song));
  if (FlxG::sound.music) FlxG::sound.music->stop();
  if (vocals) vocals->stop();
  ModchartBridge::closeState();
  const std::string notice = "No playable music for " + SONG->song;
  if (offsetTesting) {
    offsetTesting = false;
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    FlxG::switchState(LoadingState::getNextState(std::make_shared<OptionsMenu>(), false));
  } else if (isStoryMode) {
    FlxG::switchState(std::make_shared<StoryMenuState>(notice));
  } else {
    FlxG::switchState(std::make_shared<FreeplayState>(notice));
  }
}

void PlayState::endWeek() {
  FlxG::sound.playMusic(Paths::music("freakyMenu"));
  transIn = FlxTransitionableState::defaultTransIn;
  transOut = FlxTransitionableState::defaultTransOut;
  FlxG::switchState(std::make_shared<StoryMenuState>());
  ModchartBridge::closeState();
  auto& weeks = StoryMenuState::weekUnlocked;
  // Unlocks the following week, held to the last entry: with 7 weeks, finishing week 6 sets index
  // 6 again.
  if (!weeks.empty()) weeks[std::min<size_t>(storyWeek + 1, weeks.size() - 1)] = true;
  if (SONG->validScore) Highscore::saveWeekScore(storyWeek, campaignScore, storyDifficulty);
  // Without a bound save the unlock lasts just for this run of the game.
  if (FlxG::save.isBound()) {
    FlxG::save.set(SaveData::weekUnlocked, Dynamic(weeks));
    FlxG::save.flush();
  }
}

// Needs a playlist that is not empty, which endSong() has checked. The next chart is loaded before
// anything is changed, so a failure can still return to the menu.
void PlayState::nextStorySong() {
  const std::string next = storyPlaylist.front();
  // Chart names carry the same difficulty suffix as score keys.
  const std::string chart = Highscore::formatSong(fmt::toLower(next), storyDifficulty);
  ZV_TRACE("LOADING NEXT SONG");
  ZV_TRACE(chart);
  std::shared_ptr<SongData> nextChart;
  try {
    nextChart = std::make_shared<SongData>(Song::loadFromJson(chart, next));
  } catch (const EngineError& error) {
    // The week stops where it stands: nothing unlocked, nothing scored for the week.
    ZV_TRACE(std::string("Cannot open the chart: ") + error.what());
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    FlxG::switchState(std::make_shared<StoryMenuState>("No playable chart for " + next));
    return;
  }
  // SONG is still the song that just ended; it is replaced further down.
  if (fmt::toLower(SONG->song) == "eggnog") {
    auto blackout = std::make_shared<FlxSprite>(-FlxG::width * FlxG::camera->zoom, -FlxG::height * FlxG::camera->zoom);
    blackout->makeGraphic(FlxG::width * 3, FlxG::height * 3, FlxColors::BLACK);
    blackout->scrollFactor.set(0, 0);
    add(blackout);
    camHUD->visible = false;
    FlxG::sound.play(Paths::sound("Lights_Shut_off"));
  }
  FlxTransitionableState::skipNextTransIn = true;
  FlxTransitionableState::skipNextTransOut = true;
  // Handed to the next screen's create(), which picks it up and clears it.
  prevCamFollow = camFollow;
  // Must be in place before the new screen is set up, because its create() reads the chart from
  // here.
  SONG = std::move(nextChart);
  if (FlxG::sound.music) FlxG::sound.music->stop();
  FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}
