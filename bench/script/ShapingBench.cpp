// Shaping and unshaping of 1 MiB of Uyghur text (UTF-16), ours against ICU's u_shapeArabic in the
// same run; the ratios are printed after the table.

#include <benchmark/benchmark.h>
#include <unicode/ushape.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "platform/ns/Text.h"
#include "script/ScriptConverter.h"

namespace {

const uydict::ScriptConverter& Converter() {
  static const uydict::ScriptConverter converter;
  return converter;
}

// The word list over and over, with blanks and now and then a comma, up to 1 MiB.
const std::u16string& Text() {
  static const std::u16string text = [] {
    std::ifstream in(UYDICT_WORD_LIST);
    std::u16string words;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      words += ns::Utf8ToUtf16(line);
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
      const auto icu = times_.find(std::string("BM_") + op + "_Icu");
      if (ours == times_.end() || icu == times_.end() || ours->second <= 0) continue;
      std::printf("%-8s ours %.3f ms, ICU %.3f ms: ICU takes %.2fx our time\n", op, ours->second,
                  icu->second, icu->second / ours->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
