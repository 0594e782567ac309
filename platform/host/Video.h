#pragma once
// SDL's video, started once for the whole program: the check that a window here is seen by
// someone and the window itself run on the same start, and so on the same driver. Started anew
// for the window (SDL picks its driver at each start), a moment when the X server did not answer
// was enough for SDL to fall back to an off-screen driver, whose window no one sees.

namespace host {

class Video {
 public:
  // Starts SDL's video when a display is named (without one SDL finds only its off-screen drivers,
  // and the window-system libraries it tries on the way complain on standard error first).
  Video();
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  // Started on a driver that shows its windows: not one of SDL's off-screen drivers.
  bool Seen() const { return seen_; }

 private:
  bool started_ = false;
  bool seen_ = false;
};

}  // namespace host
