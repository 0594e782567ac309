/*
 * Starts a private Xvfb server, learns its display number through a pipe, and gives tests ways to
 * act on its windows: xdotool and xwd runs with DISPLAY set to it, and short-lived Xlib
 * connections that send client messages, destroy windows or ask for the clipboard.
 * Screenshot::ReadXwd turns the file xwd writes into 0xRRGGBB pixels by reading header words,
 * skipping the colour map and scaling each masked channel to 8 bits. Each Xlib method opens and
 * closes its own connection, so none is held between calls. The destructor signals the window
 * manager, if one was started, before the server.
 */
#include "tests/host/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "platform/host/NativeWindow.h"
#include "tests/host/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace hosttest {

namespace {

// Time limit for each xdotool and xwd run, and for the server's exit in EndServer.
constexpr std::chrono::seconds kToolTimeout{20};

// Reads four bytes as one word, most significant first: bytes 00 00 01 02 give 258. Throws when
// fewer than four remain, so a short header fails instead of reading past the end.
std::uint32_t BigEndian(const std::string& bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) throw std::runtime_error("XWD file cut short");
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

// The value of the channel under mask, scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask has no set bit, so the shift search below would not end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1U) == 0) ++shift;
  // The shift finds the mask's lowest set bit; max is the channel's largest value. Mask 0x00FF0000
  // gives shift 16 and max 255, so pixel 0x00AB0000 yields 0xAB; a 5-bit mask 0xF800 gives max 31,
  // and 31 scales to 255.
  const std::uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255U / max;
}

}  // namespace

Screenshot Screenshot::ReadXwd(const std::filesystem::path& file) {
  const std::string bytes = testsupport::ReadFile(file);
  // The header is 25 big-endian words, then the window name up to header_size.
  const auto field = [&](std::size_t index) { return BigEndian(bytes, index * 4); };
  // Field indices are word positions in the header; field(n) reads bytes 4n to 4n+3.
  const std::uint32_t headerSize = field(0);
  const std::uint32_t format = field(2);
  const std::uint32_t width = field(4);
  const std::uint32_t height = field(5);
  const std::uint32_t byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11);
  const std::uint32_t bytesPerLine = field(12);
  const std::uint32_t redMask = field(14);
  const std::uint32_t greenMask = field(15);
  const std::uint32_t blueMask = field(16);
  const std::uint32_t colours = field(19);
  constexpr std::uint32_t kZPixmap = 2;
  if (format != kZPixmap || bitsPerPixel != 32) {
    throw std::runtime_error("XWD file is no 32-bit ZPixmap");
  }
  // Pixel data follows the header and the colour map, whose entries are 12 bytes each: header 100
  // with 256 colours starts at 100 + 3072 = 3172.
  const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
  // The whole image must lie within the file, and each row must hold width 4-byte pixels; rows may
  // be padded, so bytesPerLine can exceed width * 4.
  if (start + std::size_t{bytesPerLine} * height > bytes.size() || bytesPerLine < width * 4) {
    throw std::runtime_error("XWD file cut short");
  }
  Screenshot shot;
  shot.width = static_cast<int>(width);
  shot.height = static_cast<int>(height);
  shot.pixels.reserve(std::size_t{width} * height);
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t at = start + y * bytesPerLine + x * 4;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        // Byte order 0 stores the least significant byte first, so the bytes are taken from the
        // fourth back to the first: 11 22 33 44 gives 0x44332211; any other order reads them as
        // stored.
        const auto b = static_cast<unsigned char>(bytes[at + (byteOrder == 0 ? 3 - i : i)]);
        pixel = (pixel << 8) | b;
      }
      // Channels are repacked as 0xRRGGBB whatever the server's masks, which is the layout At
      // returns.
      shot.pixels.push_back(Channel(pixel, redMask) << 16 | Channel(pixel, greenMask) << 8 |
                            Channel(pixel, blueMask));
    }
  }
  return shot;
}

std::vector<std::string> VirtualDisplay::MissingTools() {
  std::vector<std::string> missing;
  // Missing names keep this order, so a test can report the first.
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (ChildProcess::Find(tool).empty()) missing.emplace_back(tool);
  }
  return missing;
}

VirtualDisplay::VirtualDisplay(int width, int height) {
  int fds[2];
  // O_CLOEXEC keeps both ends from being inherited by any other program this process starts.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  try {
    // -displayfd: the server takes the first free display number and writes it to descriptor 3.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten",
                                 "tcp", "-noreset"},
        std::vector<std::string>{}, ChildProcess::Capture::Nothing, fds[1]);
  } catch (...) {
    // Both ends are closed before rethrowing, so a failed start leaks no descriptor.
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  // With the parent's write end closed, read returns 0 once the server exits without writing,
  // ending the loop below instead of waiting out the poll.
  close(fds[1]);
  std::string number;
  pollfd fd{fds[0], POLLIN, 0};
  // Reads one character at a time up to the newline; each poll waits up to 20 seconds, and a
  // timeout, error or end of file also stops it. "1\n" gives number "1" and name ":1".
  char c = 0;
  while (poll(&fd, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  if (windowManager_) windowManager_->Signal(SIGTERM);
  if (!windowManagerConfig_.empty()) std::filesystem::remove(windowManagerConfig_);
  // server_ is set whenever the constructor returned, so no null check is needed; the server gets
  // ten seconds after SIGTERM before SIGKILL.
  server_->Signal(SIGTERM);
  if (!server_->Wait(std::chrono::seconds(10))) server_->Signal(SIGKILL);
}

int VirtualDisplay::XDoTool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return ChildProcess::Run(argv, {Environment()}, kToolTimeout);
}

// The event goes with an empty event mask, so it is delivered to the client that created the
// window; data.l[0] carries datum and data.l[1] CurrentTime.
bool VirtualDisplay::SendClientMessage(std::uint64_t windowId, const char* type, long datum) const {
  Display* x = XOpenDisplay(name_.c_str());
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(windowId);
  event.xclient.message_type = XInternAtom(x, type, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = datum;
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(x, static_cast<Window>(windowId), False, NoEventMask, &event);
  // Waits until the server has processed the request before closing; the result is XSendEvent's
  // status, not whether the window acted on it.
  XSync(x, False);
  XCloseDisplay(x);
  return sent != 0;
}

bool VirtualDisplay::CloseWindow(std::uint64_t windowId) const {
  Display* x = XOpenDisplay(name_.c_str());
  if (x == nullptr) return false;
  // An interned atom outlives the connection, so its value stays good on the second connection
  // SendClientMessage opens.
  const long deleteWindow = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  XCloseDisplay(x);
  return SendClientMessage(windowId, "WM_PROTOCOLS", deleteWindow);
}

bool VirtualDisplay::DestroyWindow(std::uint64_t windowId) const {
  Display* x = XOpenDisplay(name_.c_str());
  if (x == nullptr) return false;
  XDestroyWindow(x, static_cast<Window>(windowId));
  // Returns only after the server has processed the destroy.
  XSync(x, False);
  XCloseDisplay(x);
  return true;
}

bool VirtualDisplay::AskForClipboardAndVanish() const {
  Display* x = XOpenDisplay(name_.c_str());
  if (x == nullptr) return false;
  const Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
  // Without an owner no request is made and the result is false.
  const bool owned = XGetSelectionOwner(x, clipboard) != None;
  if (owned) {
    // A 1x1 window, never mapped, that exists only to be named as the requestor.
    const Window requestor = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(x, clipboard, XInternAtom(x, "UTF8_STRING", False),
                      XInternAtom(x, "UYDICT_TEST_PASTE", False), requestor, CurrentTime);
    // Sent together: the server has destroyed the requestor before the owner reads the request.
    XDestroyWindow(x, requestor);
    XSync(x, False);
  }
  XCloseDisplay(x);
  return owned;
}

bool VirtualDisplay::StartWindowManager() {
  // Windows placed where they ask to be, not by hand; the server's built-in font for its texts.
  windowManagerConfig_ = std::filesystem::temp_directory_path() /
                         ("uydict-twmrc-" + std::to_string(getpid()) + "-" + name_.substr(1));
  std::string config = "RandomPlacement\nUsePPosition \"on\"\nNoGrabServer\n";
  for (const char* font : {"TitleFont", "ResizeFont", "MenuFont", "IconFont", "IconManagerFont"}) {
    config += std::string(font) + " \"fixed\"\n";
  }
  testsupport::WriteFile(windowManagerConfig_, config);
  windowManager_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"twm", "-display", name_, "-f", windowManagerConfig_.string()},
      std::vector<std::string>{}, ChildProcess::Capture::Nothing);
  Display* x = XOpenDisplay(name_.c_str());
  // twm is already started here; the destructor still signals it.
  if (x == nullptr) return false;
  // A window manager is the one client that redirects the root window's children.
  bool managing = false;
  // Up to 200 looks 50 ms apart, about ten seconds, ending early when twm exits.
  for (int look = 0; look < 200 && !managing && windowManager_->Running(); ++look) {
    XWindowAttributes root{};
    XGetWindowAttributes(x, DefaultRootWindow(x), &root);
    // all_event_masks joins every client's selections on the root; SubstructureRedirectMask can be
    // held by only one client at a time.
    managing = (root.all_event_masks & SubstructureRedirectMask) != 0;
    if (!managing) poll(nullptr, 0, 50);
  }
  XCloseDisplay(x);
  return managing;
}

void VirtualDisplay::EndServer() const {
  server_->Signal(SIGTERM);
  // The destructor signals and waits again later.
  server_->Wait(kToolTimeout);
}

bool VirtualDisplay::RequestRest(std::uint64_t windowId, std::int64_t request) const {
  return SendClientMessage(windowId, host::kRestRequestMessage, static_cast<long>(request));
}

Screenshot VirtualDisplay::Capture(std::uint64_t windowId, const std::filesystem::path& scratch) const {
  const int status = ChildProcess::Run(
      {"xwd", "-silent", "-id", std::to_string(windowId), "-out", scratch.string()},
      {Environment()}, kToolTimeout);
  // ReadXwd also throws when the file is short or not 32-bit; scratch is overwritten on each
  // capture.
  if (status != 0) throw std::runtime_error("xwd failed with status " + std::to_string(status));
  return Screenshot::ReadXwd(scratch);
}

}  // namespace hosttest
