// Pictures of every screen of the real application, for the documentation:
//
//   screen_pictures OUTPUT_FOLDER
//
// runs the application as bin/uydict does, in its window at a scale of 1 (320 x 568 pixels), on
// a fresh data folder of its own, walks its screens (ScreenWalk) and writes OUTPUT_FOLDER/<screen>.png.
// Status 0 when every picture was written; otherwise a line saying what went wrong, status 1,
// and the folder's earlier pictures left as they were.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "app/main/Program.h"
#include "platform/ns/Folders.h"
#include "tools/pictures/ScreenWalk.h"

namespace fs = std::filesystem;

namespace {

// A new empty folder under the system's temporary folder; empty on failure.
fs::path MakeDataFolder() {
  std::string pattern = (fs::temp_directory_path() / "uydict-pictures-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: screen_pictures OUTPUT_FOLDER\n";
    return 2;
  }
  const fs::path output = argv[1];
  std::error_code error;
  fs::create_directories(output, error);
  if (error) {
    std::cerr << "screen_pictures: cannot make " << output << ": " << error.message() << std::endl;
    return 1;
  }
  // A first launch with nothing of the user's: the same pictures on every machine.
  const fs::path data = MakeDataFolder();
  if (data.empty()) {
    std::cerr << "screen_pictures: cannot make a temporary data folder" << std::endl;
    return 1;
  }
  ns::Folders::Install(std::make_shared<ns::Folders>(data));

  constexpr double kScale = 1;
  uydict::ScreenWalk walk(output, kScale);
  host::HostUiLoop::Options options;
  options.window.scale = kScale;
  options.window.title = "uydict pictures";
  options.firstFrameShown = [&walk](const host::DesktopWindow&) { walk.Start(); };
  const int status = uydict::Program::Main(1, argv, std::move(options));
  fs::remove_all(data, error);
  if (status != 0) return status;
  if (walk.Failure()) {
    std::cerr << "screen_pictures: " << *walk.Failure() << "; the pictures were left as they were"
              << std::endl;
    return 1;
  }
  for (const auto& file : walk.Written()) std::cout << file.string() << std::endl;
  return 0;
}
