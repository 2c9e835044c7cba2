#pragma once
// A system "save as" dialog running beside the game. The editor starts one with a
// suggested file name and asks each frame whether it has finished.
#include <string>

class SaveDialog {
 public:
  enum class State { Pending, Chosen, Cancelled, Failed };
  struct Result {
    State state = State::Pending;
    std::string path;     // Chosen: the file the user picked
    std::string message;  // Failed: why
  };

  virtual ~SaveDialog() = default;
  // False with a reason in poll() when the dialog could not open.
  virtual void open(const std::string& suggestedName) = 0;
  // Never blocks.
  virtual Result poll() = 0;
};
