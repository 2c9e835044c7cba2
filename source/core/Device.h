#pragma once

// An input device: the keyboard, or one gamepad by the engine's id.
class Device {
 public:
  enum class Kind { Keys, Gamepad };

  static Device Keys() { return Device(Kind::Keys, -1); }
  static Device Gamepad(int id) { return Device(Kind::Gamepad, id); }

  Kind kind() const { return kind_; }
  int id() const { return id_; }
  bool operator==(const Device&) const = default;

 private:
  Device(Kind kind, int id) : kind_(kind), id_(id) {}
  Kind kind_;
  int id_;
};
