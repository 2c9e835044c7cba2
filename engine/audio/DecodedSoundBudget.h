#pragma once
// The decoded sound the game holds at once, over every buffer alive. A downloaded song
// brings its own files, and a few kilobytes of Ogg can claim minutes of silence: each
// decode takes its bytes from this budget as it grows, and gives them back when the
// buffer dies, so what a song's files can make the game hold is bounded as a whole.
#include <atomic>
#include <cstddef>

class DecodedSoundBudget {
 public:
  // Twelve minutes of 16-bit stereo at the device rate: a song's two tracks of six
  // minutes each, beside the game's own short clips.
  static constexpr double kSeconds = 12 * 60.0;
  static size_t limit();

  // Bytes taken from the budget, given back when the share dies.
  class Share {
   public:
    Share() = default;
    ~Share() { release(); }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    Share(Share&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
    Share& operator=(Share&& other) noexcept;

    // False, taking nothing, when the budget has not that much left.
    bool grow(size_t bytes);
    size_t bytes() const { return bytes_; }
    void release();

   private:
    size_t bytes_ = 0;
  };

  static size_t held() { return held_.load(); }

 private:
  static std::atomic<size_t> held_;
};
