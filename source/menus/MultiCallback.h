#pragma once
// Joins several one-shot callbacks into one: the final callback runs once, when every
// added callback has fired. A second firing of the same callback changes nothing.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class MultiCallback {
 public:
  explicit MultiCallback(std::function<void()> callback, std::optional<std::string> logId = std::nullopt)
      : callback_(std::move(callback)), logId_(std::move(logId)) {}

  // The firing function, stored under "<count>:<id>".
  std::function<void()> add(const std::string& id = "untitled");
  std::vector<std::string> getFired() const { return fired_; }
  std::vector<std::string> getUnfired() const;
  int length() const { return length_; }
  int numRemaining() const { return numRemaining_; }

 private:
  void fire(const std::string& id);
  void log(const std::string& message) const;

  std::function<void()> callback_;
  std::optional<std::string> logId_;
  int length_ = 0;
  int numRemaining_ = 0;
  std::map<std::string, bool> unfired_;
  std::vector<std::string> fired_;
};
