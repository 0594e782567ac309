#pragma once
// Walks the running application's screens with its own input, as a user would, and writes a
// picture of each once it is at rest: the search screen with a word typed, its entry page with
// the word made a favourite, the dictionary list, then the history, favourites, feedback and
// settings tabs. Touches go through ui::Application at the positions of the tab bar's items and
// of the buttons on screen; the word is typed through the application's keyboard input.
//
// It runs on the main run loop of the real window (started from the window's first frame) and
// ends the application when it is done or when a step did not show what it should. The pictures
// replace the folder's ones only when every step succeeded, so a failed walk leaves the old ones.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/RestWatch.h"

namespace uydict {

class ScreenWalk {
 public:
  // Pictures go to `folder` as <name>.png, painted at `scale` pixels per point.
  ScreenWalk(std::filesystem::path folder, double scale);

  // Begins the walk; the main run loop does the rest.
  void Start();

  // Why the walk stopped short; none when every picture was written.
  const std::optional<std::string>& Failure() const { return failure_; }
  const std::vector<std::filesystem::path>& Written() const { return written_; }

  // How long a step may take to come to rest before the walk gives up.
  static constexpr std::chrono::seconds kStepLimit{30};

 private:
  struct Step {
    std::string what;
    // The input; a text when the screen gives no place for it.
    std::function<std::optional<std::string>()> act;
    // What the screen must show once at rest; a text saying what it shows instead.
    std::function<std::optional<std::string>()> check;
    std::string picture;  // none: no picture of this step
  };

  std::vector<Step> Steps();
  // The step's part, an exception turned into the text saying what went wrong.
  static std::optional<std::string> Attempt(const std::function<std::optional<std::string>()>& part);
  void Next();
  void Poll();
  void Settled();
  void Fail(const std::string& why);
  void Finish();

  std::filesystem::path folder_;
  double scale_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::chrono::steady_clock::time_point stepStarted_;
  host::RestWatch rest_;
  std::optional<std::string> failure_;
  std::vector<std::filesystem::path> pending_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace uydict
