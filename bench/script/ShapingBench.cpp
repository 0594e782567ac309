// Shaping and unshaping of 1 MiB of Uyghur text (UTF-16), ours against ICU's u_shapeArabic and
// (shaping) GNU FriBidi in the same run; the ratios are printed after the table. Before timing,
// the program checks that the three shapers agree on the words of the text whose letters their
// tables agree on, and exits 1 when one does not.

#include <benchmark/benchmark.h>
#include <unicode/ushape.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/ns/Text.h"
#include "script/ScriptConverter.h"
#include "tests/script/ShapingPeers.h"

namespace {

const uydict::ScriptConverter& Converter() {
  static const uydict::ScriptConverter converter;
  return converter;
}

const std::vector<std::u16string>& Words() {
  static const std::vector<std::u16string> words = [] {
    std::ifstream in(UYDICT_WORD_LIST);
    std::vector<std::u16string> list;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line[0] != '#') list.push_back(ns::Utf8ToUtf16(line));
    }
    return list;
  }();
  return words;
}

// The word list over and over, with blanks and now and then a comma, up to 1 MiB.
const std::u16string& Text() {
  static const std::u16string text = [] {
    std::u16string words;
    int n = 0;
    for (const auto& word : Words()) {
      words += word;
      words += ++n % 7 == 0 ? u"، " : u" ";
    }
    if (words.empty()) throw std::runtime_error("word list missing: " UYDICT_WORD_LIST);
    std::u16string t;
    constexpr std::size_t kUnits = 1024 * 1024 / sizeof(char16_t);
    while (t.size() < kUnits) t += words;
    t.resize(kUnits);
    return t;
  }();
  return text;
}

std::u16string IcuShape(std::u16string_view in, uint32_t options) {
  // Unshaping may split every lam-alef in two.
  std::u16string out(in.size() * 2, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = u_shapeArabic(in.data(), static_cast<int32_t>(in.size()), out.data(),
                                  static_cast<int32_t>(out.size()),
                                  options | U_SHAPE_TEXT_DIRECTION_LOGICAL, &status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

void Bytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Text().size() * sizeof(char16_t)));
}

void BM_Shape_Ours(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Converter().ShapeArabic(Text()));
  Bytes(state);
}

void BM_Shape_Icu(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(IcuShape(Text(), U_SHAPE_LETTERS_SHAPE));
  Bytes(state);
}

// FriBidi works on UTF-32 and shapes in place, after resolving the paragraph's levels and the
// letters' joining: the whole of what it needs to shape.
void BM_Shape_FriBidi(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(uydict::testing::FriBidiShape(Text()));
  Bytes(state);
}

void BM_Unshape_Ours(benchmark::State& state) {
  const std::u16string shaped = Converter().ShapeArabic(Text());
  for (auto _ : state) benchmark::DoNotOptimize(Converter().UnshapePresentationForms(shaped));
  Bytes(state);
}

void BM_Unshape_Icu(benchmark::State& state) {
  const std::u16string shaped = IcuShape(Text(), U_SHAPE_LETTERS_SHAPE);
  for (auto _ : state) benchmark::DoNotOptimize(IcuShape(shaped, U_SHAPE_LETTERS_UNSHAPE));
  Bytes(state);
}

BENCHMARK(BM_Shape_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shape_Icu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shape_FriBidi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unshape_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unshape_Icu)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that the peers can be compared after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so that the output can be pasted.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    for (const char* op : {"Shape", "Unshape"}) {
      const auto ours = times_.find(std::string("BM_") + op + "_Ours");
      if (ours == times_.end() || ours->second <= 0) continue;
      for (const char* peer : {"Icu", "FriBidi"}) {
        const auto theirs = times_.find(std::string("BM_") + op + "_" + peer);
        if (theirs == times_.end()) continue;
        std::printf("%-8s ours %.3f ms, %s %.3f ms: %s takes %.2fx our time\n", op, ours->second,
                    peer, theirs->second, peer, theirs->second / ours->second);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

// The words of the text made only of the letters all three tables agree on, and the sentence they
// make with the text's blanks and commas: ours must shape them as ICU and FriBidi do. Returns how
// many differ.
int Disagreements() {
  std::vector<std::u16string> inputs;
  std::u16string sentence;
  int n = 0;
  for (const auto& word : Words()) {
    if (!uydict::testing::OnlyAgreedLetters(word)) continue;
    inputs.push_back(word);
    sentence += word;
    sentence += ++n % 7 == 0 ? u"، " : u" ";
  }
  inputs.push_back(sentence);
  int differ = 0;
  for (const auto& input : inputs) {
    const std::u16string ours = Converter().ShapeArabic(input);
    if (ours != uydict::testing::IcuShape(input) || ours != uydict::testing::FriBidiShape(input)) {
      if (++differ <= 5) std::printf("MISMATCH shaping %s\n", ns::Utf16ToUtf8(input).c_str());
    }
  }
  std::printf("%zu words of agreed letters (and their sentence) checked against ICU and FriBidi: "
              "%d differ\n",
              inputs.size() - 1, differ);
  return differ;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int differ = Disagreements();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return differ == 0 ? 0 : 1;
}
