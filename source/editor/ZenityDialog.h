#pragma once
// The desktop's file chooser through zenity, started with fork/exec (no shell) and read
// through a non-blocking pipe.
#include <string>
#include <sys/types.h>

#include "editor/SaveDialog.h"

class ZenityDialog : public SaveDialog {
 public:
  explicit ZenityDialog(std::string program = "zenity") : program_(std::move(program)) {}
  ~ZenityDialog() override;

  // Whether `program` is an executable file on PATH (or a path to one).
  static bool available(const std::string& program = "zenity");
  // The executable's path, empty when there is none.
  static std::string resolve(const std::string& program);

  void open(const std::string& suggestedName) override;
  Result poll() override;

 private:
  std::string program_;
  pid_t pid_ = -1;
  int pipe_ = -1;
  std::string output_;
  Result finished_;  // set once the dialog is over
};
