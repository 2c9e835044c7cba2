#pragma once
// Tells the player a newer version exists: accept opens the release page, back goes on
// to the main menu and keeps the check from opening this screen again this run.
#include <string>

#include "core/MusicBeatState.h"

class OutdatedSubState : public MusicBeatState {
 public:
  inline static std::string needVer = "IDFK LOL";
  inline static bool leftState = false;
  // A constant of the game: never built from the fetched text.
  inline static const std::string releasePage = "https://zorbit-vs-vireel.example.org/releases/latest";
  static constexpr size_t maxShownVersion = 24;

  void create() override;
  void update(double elapsed) override;
  // The four lines of the screen.
  static std::string message();
  // Outside text made safe to show: control characters but line feeds dropped, cut short.
  static std::string shownVersion(const std::string& fetched);
};
