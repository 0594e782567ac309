// A keystroke in the feedback screen's text view, with the frame it paints, against one pango
// layout of the same text at the view's width with a caret asked of it (the limit: the least any
// keystroke that lays the text out anew can cost), in one run. Texts of 1,000, 5,000 and 20,000
// characters in one paragraph, and of 20,000 in 200 paragraphs of 100 (whose limit is also given
// for one paragraph of 100, what a keystroke there needs at least); the caret at the text's end
// or in its middle. A keystroke is one letter typed through the application's keyboard input
// (the harness's typing, the desktop window's path), the display pass and the screen painted
// with render::Renderer at scale 2; an untimed backspace takes the letter away again. Each
// keystroke is timed on its own: the counters are the median and 99th percentile in ms. "Frame
// alone" paints the same screen again with nothing changed: what a keystroke costs at least
// besides its layout.
//
// Beside the key at the end of the 5,000 characters: an input method's update there (a
// composition of one letter turned into one of two and back, each with its frame), which lays
// out what a key does and underlines the composition; and a frame of the mail composer's body (a
// label in a scroll view) scrolled by 10 points, with the 5,000 characters and with an empty body.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/screens/FeedbackViewController.h"
#include "bench/Percentile.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/MeasuredText.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextView.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using uydict::Globals;
using uydict::bench::Percentile;

constexpr int kKeys = 60;

double Millis(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Sentences of the feedback screen's own language, `length` units in `paragraphs` paragraphs.
std::u16string Message(std::size_t length, std::size_t paragraphs) {
  const std::u16string sentence = u"ياخشىمۇسىز، بۇ لۇغەت ناھايىتى ياخشى ئىكەن. ";
  const std::size_t each = length / paragraphs;
  std::u16string paragraph;
  while (paragraph.size() < each - 1) paragraph += sentence;
  paragraph.resize(each - 1);
  std::u16string text;
  for (std::size_t i = 0; i < paragraphs; ++i) text += paragraph + (i + 1 < paragraphs ? u"\n" : u".");
  return text;
}

struct Case {
  const char* name;
  std::size_t length;
  std::size_t paragraphs;
};
constexpr Case kCases[] = {{"1000", 1000, 1}, {"5000", 5000, 1}, {"20000", 20000, 1},
                           {"20000x200", 20000, 200}};

std::map<std::string, std::pair<double, double>> results;  // median, p99 (ms)

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& times) {
  const double median = Percentile(times, 0.5);
  const double p99 = Percentile(times, 0.99);
  results[name] = {median, p99};
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
}

// The screen over a bundle folder holding the built layouts, its text view being edited.
struct Screen {
  uitest::UiHarness ui;
  std::shared_ptr<uydict::FeedbackViewController> screen;

  Screen() {
    Globals::ResetForTests();
    const fs::path built = UYDICT_BUILT_BUNDLE_DIR;
    const fs::path bundle = ui.Folder() / "bundle";
    fs::create_directories(bundle / "Layouts");
    for (const auto& file : fs::directory_iterator(built / "Layouts")) {
      fs::copy_file(file.path(), bundle / "Layouts" / file.path().filename());
    }
    for (const auto& file : fs::directory_iterator(built)) {
      if (file.path().extension() == ".png") fs::copy_file(file.path(), bundle / file.path().filename());
    }
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    render::Renderer::InstallTextMeasurement();
    Globals::SetLargeFont(ui::Font::Named(Globals::TitleFontName(), 18));
    Globals::SetLabelFont(ui::Font::Named(Globals::TitleFontName(), 14));
    Globals::SetSystemLargeFont(ui::Font::System(18));
    Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 20));
    screen = std::make_shared<uydict::FeedbackViewController>();
    ui.Show(screen);
    Body().BecomeFirstResponder();
    ui.Advance(0.5);  // the keyboard area slides in
    ui.Display();
  }
  ~Screen() { Globals::ResetForTests(); }
  ui::TextView& Body() { return *screen->uBodyText(); }
  void Frame() {
    ui.Display();
    auto bitmap = render::Renderer::PaintView(*screen->View(), 2);
    benchmark::DoNotOptimize(bitmap);
  }
};

void Keystroke(benchmark::State& state, const Case& c, bool middle) {
  Screen s;
  ui::TextView& body = s.Body();
  body.SetText(Message(c.length, c.paragraphs));
  body.SetSelectedRange({middle ? c.length / 2 : c.length, 0});
  s.Frame();
  std::vector<double> times;
  std::vector<double> frames;  // the same frame painted again with nothing changed
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < kKeys; ++i) {
      const auto t0 = Clock::now();
      s.ui.Type(u"ئ");
      s.Frame();
      times.push_back(Millis(t0, Clock::now()));
      s.ui.TypeBackspace();
      s.Frame();
      const auto t1 = Clock::now();
      s.Frame();
      frames.push_back(Millis(t1, Clock::now()));
    }
  }
  if (body.Text().size() != c.length) state.SkipWithError("the typed letters stayed");
  Report(state, std::string("key ") + (middle ? "middle " : "end ") + c.name, times);
  if (!middle) results[std::string("frame ") + c.name] = {Percentile(frames, 0.5), Percentile(frames, 0.99)};
}

// An input method's updates at the end of the text: "ئ" composed, then turned into "ئا" and back,
// each update timed with its frame.
void CompositionUpdate(benchmark::State& state, const Case& c) {
  Screen s;
  ui::TextView& body = s.Body();
  body.SetText(Message(c.length, c.paragraphs));
  body.SetSelectedRange({c.length, 0});
  s.ui.SetMarkedText(u"ئ", {1, 0});
  s.Frame();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < kKeys; ++i) {
      const bool longer = i % 2 == 0;
      const auto t0 = Clock::now();
      s.ui.SetMarkedText(longer ? u"ئا" : u"ئ", {longer ? 2u : 1u, 0});
      s.Frame();
      times.push_back(Millis(t0, Clock::now()));
    }
  }
  s.ui.SetMarkedText(u"", {0, 0});
  if (body.Text().size() != c.length) state.SkipWithError("the composition stayed");
  Report(state, std::string("update ") + c.name, times);
}

// Frames of the mail composer with the body scrolled 10 points down and back, each timed with
// the display pass and the screen painted.
void ComposerScrolled(benchmark::State& state, std::size_t length) {
  Screen s;
  auto composer = std::make_shared<ui::MailComposeViewController>();
  composer->SetToRecipients({u"feedback@example.org"});
  composer->SetSubject(u"ئىنكاس");
  composer->SetMessageBody(length > 0 ? Message(length, 1) : std::u16string(), false);
  s.ui.Show(composer);
  s.ui.Advance(0.5);
  const auto paint = [&] {
    s.ui.Display();
    auto bitmap = render::Renderer::PaintView(*composer->View(), 2);
    benchmark::DoNotOptimize(bitmap);
  };
  paint();
  ui::ScrollView& scroll = *composer->BodyScrollView();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < kKeys; ++i) {
      const auto t0 = Clock::now();
      scroll.SetContentOffset(ui::Point{0, i % 2 == 0 ? 10.0 : 0.0});
      paint();
      times.push_back(Millis(t0, Clock::now()));
    }
  }
  Report(state, "composer " + std::to_string(length), times);
}

// One layout of the text at the text view's width and style, with a caret at its middle.
void OneLayout(benchmark::State& state, const Case& c, bool paragraphOnly) {
  Screen s;
  ui::TextView& body = s.Body();
  body.SetText(Message(c.length, c.paragraphs));
  const std::u16string text =
      paragraphOnly ? body.Text().substr(0, c.length / c.paragraphs - 1) : body.Text();
  const ui::TextStyle style = body.Editor()->Box()->LayoutStyle();
  const auto measurement = ui::TextMeasurement::Installed();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < kKeys; ++i) {
      const auto t0 = Clock::now();
      const auto laid = measurement->Layout(text, style);
      benchmark::DoNotOptimize(laid->CaretRect(text.size() / 2));
      times.push_back(Millis(t0, Clock::now()));
    }
  }
  Report(state, std::string("one layout ") + c.name + (paragraphOnly ? " (one paragraph)" : ""),
         times);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  for (const Case& c : kCases) {
    const std::string name = c.name;
    benchmark::RegisterBenchmark(("TextView/layout/" + name).c_str(),
                                 [&c](benchmark::State& s) { OneLayout(s, c, false); })
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    if (c.paragraphs > 1) {
      benchmark::RegisterBenchmark(("TextView/layout/" + name + "/paragraph").c_str(),
                                   [&c](benchmark::State& s) { OneLayout(s, c, true); })
          ->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    for (const bool middle : {false, true}) {
      benchmark::RegisterBenchmark(
          ("TextView/key/" + name + (middle ? "/middle" : "/end")).c_str(),
          [&c, middle](benchmark::State& s) { Keystroke(s, c, middle); })
          ->Iterations(1)->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("TextView/update/5000",
                               [](benchmark::State& s) { CompositionUpdate(s, kCases[1]); })
      ->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const std::size_t length : {std::size_t{0}, std::size_t{5000}}) {
    benchmark::RegisterBenchmark(("TextView/composer/" + std::to_string(length)).c_str(),
                                 [length](benchmark::State& s) { ComposerScrolled(s, length); })
        ->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n| text | one layout (ms) | key at the end (ms) | key in the middle (ms) | frame alone (ms) | end / layout |\n"
              "|---|---|---|---|---|---|\n");
  for (const Case& c : kCases) {
    const auto layout = results[std::string("one layout ") + c.name];
    const auto end = results[std::string("key end ") + c.name];
    const auto middle = results[std::string("key middle ") + c.name];
    const auto frame = results[std::string("frame ") + c.name];
    std::printf("| %s | %.3g / %.3g | %.3g / %.3g | %.3g / %.3g | %.3g / %.3g | %.2fx |\n", c.name,
                layout.first, layout.second, end.first, end.second, middle.first, middle.second,
                frame.first, frame.second, end.first / layout.first);
    if (c.paragraphs > 1) {
      const auto one = results[std::string("one layout ") + c.name + " (one paragraph)"];
      std::printf("| %s, one paragraph | %.3g / %.3g | | | | %.2fx, %.2fx |\n", c.name, one.first,
                  one.second, end.first / one.first, middle.first / one.first);
    }
  }
  const auto key = results["key end 5000"];
  const auto update = results["update 5000"];
  const auto empty = results["composer 0"];
  const auto full = results["composer 5000"];
  std::printf("\n| 5,000 characters | median (ms) | p99 (ms) | against |\n|---|---|---|---|\n"
              "| key at the end | %.3g | %.3g | |\n"
              "| input method's update at the end | %.3g | %.3g | %.2fx the key |\n"
              "| composer scrolled, empty body | %.3g | %.3g | |\n"
              "| composer scrolled, 5,000-character body | %.3g | %.3g | %.2fx the empty body |\n",
              key.first, key.second, update.first, update.second, update.first / key.first,
              empty.first, empty.second, full.first, full.second, full.first / empty.first);
  benchmark::Shutdown();
  return 0;
}
