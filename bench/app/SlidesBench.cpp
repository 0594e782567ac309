// Frames of the application's slides in its own window, on a virtual X server of the bench's own,
// at scale 2 (640 x 1136 pixels):
//   - drawer: the dictionary list opened and closed (the global toggle its button calls), the
//     centre sliding aside and back with its shadow;
//   - keyboard: the keyword field of the search screen focused and left with a Uyghur dictionary
//     current, so that the on-screen keyboard slides up and down;
//   - floor: the same window presenting a frame without any view tree (the application's windows
//     hidden): what any frame in this window costs.
// The application runs in this process under a UI loop of the bench's own, which turns the
// window's host (host::Host::Turn) as its own loop does: at most one frame per frame interval
// while something moves, and each turn that painted a frame is timed. A slide runs from the call
// that starts it until the screen is at rest (host::RestWatch, as the real-window tests and the
// pictures wait for it); its frames are the turns that painted. The table
// gives frames per slide and the median and the 99th percentile of a frame's time.
//
// Without Xvfb, xdotool or xwd it says so and skips.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "app/Globals.h"
#include "app/main/Program.h"
#include "bench/Percentile.h"
#include "data/DictionaryManager.h"
#include "platform/host/Host.h"
#include "platform/host/RestWatch.h"
#include "platform/ns/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiLoop.h"
#include "platform/ui/Window.h"
#include "tests/host/VirtualDisplay.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using uydict::Globals;

constexpr int kSlides = 12;        // six each way
constexpr int kFloorFrames = 120;
constexpr auto kGiveUp = std::chrono::seconds(10);

host::Host* theHost = nullptr;

struct Figures {
  std::vector<double> frameMs;
  std::vector<double> framesPerSlide;
};
Figures floorFigures, drawerFigures, keyboardFigures;

using uydict::bench::Percentile;

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (const double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Turns the host as its loop does until the screen is at rest; the painted turns' times go into
// `figures`, their count into its frames per slide. Throws when the screen does not settle.
double RunToRest(Figures& figures) {
  auto& loop = *ns::RunLoop::Main();
  const auto interval = host::Host::kFrameInterval;
  const auto start = Clock::now();
  auto lastFrame = start - interval;
  auto lastLook = start;
  host::RestWatch rest;
  rest.Restart();
  int frames = 0;
  double total = 0;
  for (;;) {
    if (Clock::now() - start > kGiveUp) throw std::runtime_error("the screen did not come to rest");
    const auto due = std::min(lastFrame + interval, lastLook + host::RestWatch::kLookInterval);
    const auto now = Clock::now();
    loop.WaitForWork(due > now ? due - now : std::chrono::milliseconds(1));
    const auto t0 = Clock::now();
    const bool painted = theHost->Turn();
    const auto t1 = Clock::now();
    if (painted) {
      figures.frameMs.push_back(Ms(t1 - t0));
      total += Ms(t1 - t0);
      ++frames;
      lastFrame = t0;
    }
    if (t1 - lastLook >= host::RestWatch::kLookInterval) {
      lastLook = t1;
      if (rest.Look()) break;
    }
  }
  figures.framesPerSlide.push_back(frames);
  return total / 1000;
}

void Report(benchmark::State& state, const Figures& figures) {
  state.counters["frames_per_slide"] = Mean(figures.framesPerSlide);
  state.counters["median_ms"] = Percentile(figures.frameMs, 0.5);
  state.counters["p99_ms"] = Percentile(figures.frameMs, 0.99);
  state.counters["frames"] = static_cast<double>(figures.frameMs.size());
}

// The keyword field of the search screen: the only text field of the tabs' screens.
std::shared_ptr<ui::TextField> FindField(const std::shared_ptr<ui::View>& view) {
  if (auto field = std::dynamic_pointer_cast<ui::TextField>(view)) return field;
  for (const auto& subview : view->Subviews()) {
    if (auto field = FindField(subview)) return field;
  }
  return nullptr;
}

void BM_Slides_Floor(benchmark::State& state) {
  const auto windows = ui::Application::Shared()->VisibleWindows();
  for (const auto& window : windows) window->SetHidden(true);
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < kFloorFrames; ++i) {
      const auto t0 = Clock::now();
      theHost->Window().Present(render::Renderer::Now());
      const auto t1 = Clock::now();
      floorFigures.frameMs.push_back(Ms(t1 - t0));
      total += Ms(t1 - t0);
    }
    floorFigures.framesPerSlide.push_back(kFloorFrames);
    state.SetIterationTime(total / 1000);
  }
  for (const auto& window : windows) window->SetHidden(false);
  Figures settling;  // the screen back, not counted
  RunToRest(settling);
  Report(state, floorFigures);
}

void BM_Slides_Drawer(benchmark::State& state) {
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < kSlides; ++i) {
      Globals::ToggleDictionaryListAction()();
      total += RunToRest(drawerFigures);
    }
    state.SetIterationTime(total);
  }
  Report(state, drawerFigures);
}

void BM_Slides_Keyboard(benchmark::State& state) {
  std::shared_ptr<ui::TextField> field;
  for (const auto& window : ui::Application::Shared()->VisibleWindows()) {
    if (!field) field = FindField(window);
  }
  if (!field) {
    state.SkipWithError("no keyword field on screen");
    return;
  }
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < kSlides; ++i) {
      if (i % 2 == 0) {
        field->BecomeFirstResponder();
      } else {
        field->ResignFirstResponder();
      }
      total += RunToRest(keyboardFigures);
    }
    state.SetIterationTime(total);
  }
  Report(state, keyboardFigures);
}

void Configure(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Slides_Floor)->Apply(Configure);
BENCHMARK(BM_Slides_Drawer)->Apply(Configure);
BENCHMARK(BM_Slides_Keyboard)->Apply(Configure);

void PrintLoad(const char* when) {
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) std::cout << "load average " << when << ": " << load[0] << "\n";
}

void Summarise() {
  std::cout << "\nframes of a slide at scale 2, in ms (median / p99 / largest):\n";
  const auto line = [](const char* name, const Figures& f) {
    if (f.frameMs.empty()) return;
    std::printf("  %-10s %5.1f frames per slide   %6.2f / %6.2f / %6.2f\n", name,
                Mean(f.framesPerSlide), Percentile(f.frameMs, 0.5), Percentile(f.frameMs, 0.99),
                Percentile(f.frameMs, 1));
  };
  line("floor", floorFigures);
  line("drawer", drawerFigures);
  line("keyboard", keyboardFigures);
}

// Launches the application in the window, brings it to rest with the keyboard down and a Uyghur
// dictionary current, runs the benchmarks, then closes the window as its user would.
class SlidesLoop : public ui::UiLoop {
 public:
  int Run(ui::Application& application) override {
    application.SetTerminationHandler([] {});
    host::Host host({});
    theHost = &host;
    application.Launch();
    if (const auto ug = Globals::Manager() ? Globals::Manager()->FindById(u"ug_en") : nullptr) {
      Globals::SelectDictionaryAction()(ug, false);
    }
    Globals::HideKeyboardAction()();
    Figures settling;
    RunToRest(settling);
    PrintLoad("before");
    benchmark::RunSpecifiedBenchmarks();
    PrintLoad("after");
    theHost = nullptr;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return host.Run();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const auto missing = hosttest::VirtualDisplay::MissingTools();
  if (!missing.empty()) {
    std::cout << "bench_slides: skipped, it needs a virtual X server and its tools; missing:";
    for (const auto& tool : missing) std::cout << " " << tool;
    std::cout << std::endl;
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  testsupport::TempDir data;
  hosttest::VirtualDisplay display;
  setenv("DISPLAY", display.Name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("UYDICT_BUNDLE_DIR", UYDICT_BUNDLE_DIR, 1);
  setenv("UYDICT_DATA_DIR", data.path().c_str(), 1);
  const int status = uydict::Program::Main(argc, argv, std::make_shared<SlidesLoop>());
  benchmark::Shutdown();
  Summarise();
  return status;
}
