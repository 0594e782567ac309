#pragma once
// Decides when the screen has come to rest, for whoever must not look at it while it moves: the
// picture walk before it takes a picture, and the window's rest report that the real-window
// tests wait for before they take one. At rest means, for kRestingLooks looks in a row taken
// kLookInterval apart: no view animates, the shared thread pool has no work, the toolkit drew
// nothing anew since the look before, and the window (when one runs) shows the latest frame.
// Work that a background thread posts a moment later, or a timer's, falls inside that span.
//
// Main thread only.

#include <chrono>
#include <cstdint>

namespace host {

class RestWatch {
 public:
  static constexpr std::chrono::milliseconds kLookInterval{20};
  static constexpr int kRestingLooks = 8;

  // Starts counting anew: what happened before does not count.
  void Restart();
  // One look; true once the screen was at rest for kRestingLooks looks in a row.
  bool Look();

 private:
  std::uint64_t generation_ = 0;
  int resting_ = 0;
};

}  // namespace host
