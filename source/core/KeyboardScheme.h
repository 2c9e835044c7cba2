/*
 * A small comparable value built through named factories, since its constructor is private; kind
 * and flag both count in ==, so Duo(true) and Duo(false) are different schemes.
 */
#pragma once

// Which fixed key table feeds a player's actions. Duo carries the first-player flag.
class KeyboardScheme {
 public:
  enum class Kind { Solo, Duo, None, Custom };

  static KeyboardScheme Solo() { return KeyboardScheme(Kind::Solo, false); }
  static KeyboardScheme Duo(bool first) { return KeyboardScheme(Kind::Duo, first); }
  static KeyboardScheme None() { return KeyboardScheme(Kind::None, false); }
  static KeyboardScheme Custom() { return KeyboardScheme(Kind::Custom, false); }

  Kind kind() const { return kind_; }
  // True just for Duo(true); the other factories pass false.
  bool first() const { return first_; }
  bool operator==(const KeyboardScheme&) const = default;

 private:
  KeyboardScheme(Kind kind, bool first) : kind_(kind), first_(first) {}
  Kind kind_;
  bool first_;
};
