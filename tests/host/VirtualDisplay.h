#pragma once
// An X server of the test's own (Xvfb) on a display number that the server finds free itself, with
// the tools the real-window tests drive it with: xdotool for the mouse and keys, xwd for
// screenshots. Stopped when the test ends.
//
//   hosttest::VirtualDisplay display;
//   hosttest::ChildProcess app({program}, {display.Environment()}, ChildProcess::Capture::Output);
//   display.XDoTool({"mousemove", "--window", id, "10", "20", "click", "1"});
//   const auto shot = display.Capture(windowId, dir / "shot.xwd");
//   display.CloseWindow(windowId);

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hosttest {

class ChildProcess;

// A picture of a window: 0xRRGGBB per pixel, rows top down.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x));
  }

  // Reads an XWD file of a 24- or 32-bit true-colour window; throws std::runtime_error otherwise.
  static Screenshot ReadXwd(const std::filesystem::path& file);
};

class VirtualDisplay {
 public:
  // The names of the programs these tests need that are not installed (Xvfb, xdotool, xwd).
  static std::vector<std::string> MissingTools();

  // Throws std::runtime_error when the server does not start.
  explicit VirtualDisplay(int width = 800, int height = 1280);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Name() const { return name_; }  // ":N"
  std::string Environment() const { return "DISPLAY=" + name_; }

  // Runs xdotool on this display; its exit status.
  int XDoTool(const std::vector<std::string>& arguments) const;
  // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW); false
  // when the display or the window cannot be reached.
  bool CloseWindow(std::uint64_t windowId) const;
  // Destroys the window from a client of the test's own, as another program on the display may;
  // false when the display cannot be reached.
  bool DestroyWindow(std::uint64_t windowId) const;
  // Asks for the clipboard as a paste in another program does, from a window that is destroyed
  // before the owner can answer: its answer is refused. False when the clipboard has no owner
  // or the display cannot be reached.
  bool AskForClipboardAndVanish() const;
  // Starts a window manager (twm, which minimises as the desktop's do: the window unmapped and
  // iconic) and waits until it manages the display; false when it does not.
  bool StartWindowManager();
  // Ends the X server, as a user's session ending does.
  void EndServer() const;
  // Asks the window (a program with a rest handler, host::Host) to say when it has come to rest.
  // The request reaches it behind every click and key sent before, through the server.
  bool RequestRest(std::uint64_t windowId, std::int64_t request) const;
  // A screenshot of the window, by way of an XWD file at `scratch`.
  Screenshot Capture(std::uint64_t windowId, const std::filesystem::path& scratch) const;

 private:
  bool SendClientMessage(std::uint64_t windowId, const char* type, long datum) const;

  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::filesystem::path windowManagerConfig_;
  std::string name_;
};

}  // namespace hosttest
