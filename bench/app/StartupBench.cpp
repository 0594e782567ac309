// Start-up: from the moment the program is started to its first painted frame in the window
// (its "ready" line), with the bundled dictionaries, on a virtual X server of the bench's own:
//   - application, first launch: bin/uydict on a fresh data folder each run, so the catalogue is
//     scanned from the bundle's dictionary folder;
//   - application, used: bin/uydict on a data folder that one earlier launch and close left, so the
//     saved order (and the user defaults) are read instead;
//   - window alone: the same desktop window painting one empty frame (first_frame_app), the floor
//     of any program in this window, so that the difference is what the application adds.
// Each run is one process start, timed on the wall clock; the window is then closed as a window
// manager closes it and the process waited for, outside the timing. The repetitions of the three
// are interleaved at random (unless told otherwise), so that the machine's load falls on all three
// alike; the table gives median, mean, spread and the extremes of 15 runs each.
//
// Without Xvfb, xdotool or xwd it says so and skips.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/host/ChildProcess.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 15;
constexpr auto kWait = std::chrono::seconds(60);

hosttest::VirtualDisplay* display = nullptr;
testsupport::TempDir* scratch = nullptr;

// Every run's seconds by peer, for the summary after the table.
struct Peer {
  const char* name;
  std::vector<double> seconds;
};
Peer window{"window alone", {}};
Peer firstLaunch{"application, first launch", {}};
Peer used{"application, used data folder", {}};

std::vector<std::string> Environment(const fs::path& dataFolder) {
  return {display->Environment(),
          "WAYLAND_DISPLAY=",
          "SDL_VIDEODRIVER=x11",
          "UYDICT_BUNDLE_DIR=" UYDICT_BUNDLE_DIR,
          "UYDICT_DATA_DIR=" + dataFolder.string(),
          "UYDICT_REPORT=1"};
}

// Starts the program and waits for its first frame; the seconds that took. The window is closed
// and the program waited for afterwards. Throws std::runtime_error when it does not get there.
double StartOnce(const std::string& program, const fs::path& dataFolder) {
  const auto started = Clock::now();
  hosttest::ChildProcess process({program}, Environment(dataFolder),
                                 hosttest::ChildProcess::Capture::Output);
  const auto ready = process.WaitForLine("ready ", kWait);
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (!ready) throw std::runtime_error(program + " showed no first frame");
  std::istringstream in(ready->substr(6));
  std::uint64_t window = 0;
  in >> window;
  if (!display->CloseWindow(window) || process.Wait(kWait) != 0) {
    throw std::runtime_error(program + " did not end cleanly when its window was closed");
  }
  return seconds;
}

void Run(benchmark::State& state, Peer& peer, const std::string& program,
         const std::function<fs::path()>& folder) {
  for (auto _ : state) {
    const auto dataFolder = folder();
    try {
      const double seconds = StartOnce(program, dataFolder);
      peer.seconds.push_back(seconds);
      state.SetIterationTime(seconds);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
}

int fresh = 0;

void BM_Startup_ApplicationFirstLaunch(benchmark::State& state) {
  Run(state, firstLaunch, UYDICT_MAIN_PROGRAM,
      [] { return scratch->path() / ("fresh-" + std::to_string(++fresh)); });
}

void BM_Startup_ApplicationUsed(benchmark::State& state) {
  const auto folder = scratch->path() / "used";
  // One launch and close leave the saved order and the user defaults behind.
  if (!fs::exists(folder)) {
    try {
      StartOnce(UYDICT_MAIN_PROGRAM, folder);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  Run(state, used, UYDICT_MAIN_PROGRAM, [&] { return folder; });
}

void BM_Startup_WindowAlone(benchmark::State& state) {
  Run(state, window, UYDICT_FIRST_FRAME_APP, [] { return scratch->path() / "window"; });
}

double Smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void Configure(benchmark::internal::Benchmark* b) {
  b->UseManualTime()
      ->Iterations(1)
      ->Repetitions(kRuns)
      ->ComputeStatistics("min", Smallest)
      ->ComputeStatistics("max", Largest)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Milliseconds(double seconds) { return std::to_string(static_cast<long>(seconds * 1000 + 0.5)) + " ms"; }

// What the application adds to the bare window's first frame, median against median.
void Summarise() {
  if (window.seconds.empty()) return;
  const double floor = Median(window.seconds);
  std::cout << "\nstart-up to the first painted frame (" << kRuns << " runs each):\n";
  for (const Peer* peer : {&window, &firstLaunch, &used}) {
    if (peer->seconds.empty()) continue;
    const double median = Median(peer->seconds);
    std::cout << "  " << peer->name << ": median " << Milliseconds(median) << " (" << Milliseconds(Smallest(peer->seconds))
              << " to " << Milliseconds(Largest(peer->seconds)) << ")";
    if (peer != &window) {
      std::cout << ", " << Milliseconds(median - floor) << " more than the window alone, "
                << std::to_string(median / floor).substr(0, 4) << "x";
    }
    std::cout << "\n";
  }
}

BENCHMARK(BM_Startup_WindowAlone)->Apply(Configure);
BENCHMARK(BM_Startup_ApplicationFirstLaunch)->Apply(Configure);
BENCHMARK(BM_Startup_ApplicationUsed)->Apply(Configure);

}  // namespace

int main(int argc, char** argv) {
  const auto missing = hosttest::VirtualDisplay::MissingTools();
  if (!missing.empty()) {
    std::cout << "bench_startup: skipped, it needs a virtual X server and its tools; missing:";
    for (const auto& tool : missing) std::cout << " " << tool;
    std::cout << std::endl;
    return 0;
  }
  // Interleaved by default; a flag given on the command line comes later and wins.
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  testsupport::TempDir folder;
  hosttest::VirtualDisplay server;
  scratch = &folder;
  display = &server;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summarise();
  display = nullptr;
  scratch = nullptr;
  return 0;
}
