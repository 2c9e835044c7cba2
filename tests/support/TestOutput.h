#pragma once
// Where a test leaves files: a folder under the working directory the test binary started
// in (ctest starts it in the test folder of its build), never a path compiled into it, so
// a binary run elsewhere writes there and nowhere else.
#include <filesystem>
#include <string>

// <start directory>/<name>, created.
std::filesystem::path testOutputDir(const std::string& name);
