#pragma once
#include <stdexcept>
#include <string>

// An error the engine or the game throws; uncaught ones end the program with the "Error" box.
class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

// A text asset that does not exist (the message names the id).
class AssetNotFoundError : public EngineError {
 public:
  explicit AssetNotFoundError(const std::string& id)
      : EngineError("There is no asset with the id \"" + id + "\""), assetId(id) {}
  std::string assetId;
};
