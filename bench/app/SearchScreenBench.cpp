// A keystroke through the search screen against the data layer's keystroke alone, in one run, on
// the generated Uyghur dictionary (bench/data/GeneratedDictionary.h):
//   - screen: one letter typed through the application's keyboard input (the harness's typing, the
//     desktop window's path) into the focused keyword field, until the result table holds its
//     rows; "screen + frame" also lays out and paints the next frame of the screen with
//     render::Renderer;
//   - data: FindPrefix of the same prefix, the first 16 rows and their definitions, as
//     bench/data/DictionaryBench.cpp times a keystroke.
// Two passes over the same keystrokes: the first warms the page cache and the screen, and the
// counters (median and 99th percentile, each keystroke timed on its own) are the second's.
// UYDICT_BENCH_HEADWORDS sets the dictionary's size (1,000,000 by default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/screens/SearchViewController.h"
#include "bench/Percentile.h"
#include "bench/data/GeneratedDictionary.h"
#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "data/DictionaryManager.h"
#include "platform/ns/Text.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/ui/harness/UiHarness.h"
#include "tools/DictionaryWriter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using uydict::Globals;

constexpr std::size_t kPageRows = 16;
constexpr std::size_t kTypedWords = 500;  // up to four keystrokes each

std::size_t Headwords() {
  const char* n = std::getenv("UYDICT_BENCH_HEADWORDS");
  return n ? static_cast<std::size_t>(std::strtoull(n, nullptr, 10)) : 1'000'000;
}

using uydict::bench::Percentile;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The dictionary file and the words typed, made once for every benchmark.
struct Fixture {
  uydict::bench::TempFolder folder;
  fs::path dictionary;
  std::vector<std::vector<std::u16string>> typed;  // each word's prefixes, as it is typed

  Fixture() {
    uydict::bench::WordMaker maker(20240601);
    auto entries = uydict::bench::GeneratedEntries(Headwords(), maker);
    for (std::size_t i = 0; i < kTypedWords; ++i) {
      const auto& w = entries[maker.Index(entries.size())].headword;
      std::vector<std::u16string> prefixes;
      for (std::size_t k = 1; k <= 4 && k <= w.size(); ++k) prefixes.push_back(w.substr(0, k));
      typed.push_back(std::move(prefixes));
    }
    dictionary = folder.path() / "ug_en.dic";
    uydict::DictionaryWriterOptions options;
    options.recordsPerBlock = 48;
    uydict::WriteDictionary(dictionary, std::move(entries), options);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

std::map<std::string, std::pair<double, double>> results;  // median, p99

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& times) {
  const double median = Percentile(times, 0.5);
  const double p99 = Percentile(times, 0.99);
  results[name] = {median, p99};
  state.counters["median_us"] = median;
  state.counters["p99_us"] = p99;
  state.counters["calls"] = static_cast<double>(times.size());
}

void DataKeystroke(benchmark::State& state) {
  auto& data = Data();
  const auto file = uydict::DictionaryFile::Create(ns::Utf8ToUtf16(data.dictionary.string()));
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (const auto& word : data.typed) {
      for (const auto& prefix : word) {
        const auto t0 = Clock::now();
        auto [found, run] = file->FindPrefix(prefix);
        benchmark::DoNotOptimize(found);
        std::size_t rows = 0;
        for (auto it = run.begin(); it != run.end();) {
          auto definition = file->GetDefinition(*it);
          benchmark::DoNotOptimize(definition);
          if (++rows == kPageRows) break;  // no advance past the page, as the screen's page
          ++it;
        }
        times.push_back(Micros(t0, Clock::now()));
        if (rows == 0) state.SkipWithError("a typed prefix found nothing");
      }
    }
  }
  Report(state, "data", times);
}

// The screen over a bundle folder holding the built layouts and the generated dictionary, the
// keyword field focused, as the search screen's tests stand it up.
void ScreenKeystroke(benchmark::State& state, bool paint) {
  auto& data = Data();
  Globals::ResetForTests();
  uitest::UiHarness ui;
  const fs::path built = UYDICT_BUILT_BUNDLE_DIR;
  const fs::path bundle = ui.Folder() / "bundle";
  fs::create_directories(bundle / "Dictionaries");
  fs::create_directories(bundle / "Layouts");
  for (const auto& file : fs::directory_iterator(built / "Layouts")) {
    fs::copy_file(file.path(), bundle / "Layouts" / file.path().filename());
  }
  for (const char* image : {"KeyboardPrimary@2x.png", "KeyboardSecondary@2x.png"}) {
    fs::copy_file(built / image, bundle / image);
  }
  if (!ui::LayoutClasses::Find("TextField")) {
    ui::LayoutClasses::RegisterView<ui::TextField>("TextField");
  }
  {
    // The loader does not read the field's own font and placeholder keys yet.
    auto json = nlohmann::json::parse(ReadText(bundle / "Layouts" / "SearchView.json"));
    for (auto& view : json["objects"][0]["subviews"]) {
      if (view["class"] == "TextField") {
        view.erase("placeholder");
        view.erase("font");
      }
    }
    WriteText(bundle / "Layouts" / "SearchView.json", json.dump());
  }
  ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  Globals::SetLargeFont(ui::Font::Named(Globals::TitleFontName(), 18));
  Globals::SetLabelFont(ui::Font::Named(Globals::TitleFontName(), 14));
  Globals::SetSystemLargeFont(ui::Font::System(18));
  Globals::SetScriptMode(1);
  WriteText(bundle / "Dictionaries" / "ug_en.ini",
            "[Dictionary]\nId = ug_en\nName = ug_en\nDescription = generated\nSource = ug\n"
            "Target = en\nEnabled = True\nVersion = 1.0\nEntries = 10\nYear = 2014\n");
  const auto stem = bundle / "Dictionaries" / "ug_en";
  for (const std::string_view extension : {uydict::dictformat::kHeadwordExtension,
                                           uydict::dictformat::kDefinitionsExtension,
                                           uydict::dictformat::kIndexExtension}) {
    fs::create_symlink(fs::path(data.dictionary).replace_extension(std::string(extension)),
                       fs::path(stem).replace_extension(std::string(extension)));
  }
  Globals::SetManager(std::make_shared<uydict::DictionaryManager>());
  Globals::Manager()->SetCurrent(Globals::Manager()->FindById(u"ug_en"));
  const auto screen = std::make_shared<uydict::SearchViewController>();
  ui.Show(screen);
  if (!screen->uKeyword->BecomeFirstResponder()) state.SkipWithError("the field took no focus");
  ui.Pump();
  auto& table = *screen->uSearchResultTable;

  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (const auto& word : data.typed) {
      for (const auto& prefix : word) {
        const auto t0 = Clock::now();
        ui.Type(prefix.substr(prefix.size() - 1));
        const int rows = table.NumberOfSections() ? table.RowsInSection(0) : 0;
        if (paint) {
          ui.Display();
          auto bitmap = render::Renderer::PaintView(*screen->View(), 2, true);
          benchmark::DoNotOptimize(bitmap);
        }
        times.push_back(Micros(t0, Clock::now()));
        if (rows == 0) state.SkipWithError("the typed prefix listed nothing");
      }
      for (std::size_t i = 0; i < word.size(); ++i) ui.TypeBackspace();  // untimed
    }
  }
  Report(state, paint ? "screen + frame" : "screen", times);
  Globals::ResetForTests();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::fprintf(stderr, "generated dictionary of %zu headwords\n", Headwords());
  benchmark::RegisterBenchmark("Keystroke/data", DataKeystroke)->Iterations(2)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Keystroke/screen", [](benchmark::State& s) { ScreenKeystroke(s, false); })
      ->Iterations(2)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Keystroke/screen+frame", [](benchmark::State& s) { ScreenKeystroke(s, true); })
      ->Iterations(2)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  if (results.count("data")) {
    const auto data = results["data"];
    std::printf("\n| keystroke | median us | p99 us | / data (median, p99) |\n|---|---|---|---|\n");
    for (const auto& [name, r] : results) {
      std::printf("| %s | %.3g | %.3g | %.2fx, %.2fx |\n", name.c_str(), r.first, r.second,
                  r.first / data.first, r.second / data.second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
