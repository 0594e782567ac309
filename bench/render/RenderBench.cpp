// One full screen (320 x 568 points at scale 2) with 20 labels of Uyghur, English and Chinese
// text, painted by our tree walk and, as the peer, the same frame painted by pango alone (the
// same layouts drawn straight onto cairo, without views). The median frame times and their ratio
// are printed after the table.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "platform/render/Bitmap.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/ViewPainter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "script/ScriptConverter.h"

namespace {

// Pixels per point: the bitmap is allocated at kScale times the screen size, and each frame
// applies cairo_scale with the same factor, so drawing in points fills the whole bitmap.
constexpr double kScale = 2;

// The labels are added to root and also kept in this vector, so the pango peer can read each
// label's text, font, frame and alignment without walking the tree.
struct Screen {
  std::shared_ptr<ui::View> root;
  std::vector<std::shared_ptr<ui::Label>> labels;
};

const Screen& TheScreen() {
  // A function-local static, so the tree is built once on first use and both benchmarks paint the
  // same views. Building it happens outside the timed loops, and the app font is registered before
  // any label names its family.
  static const Screen screen = [] {
    render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
    const uydict::ScriptConverter converter;
    const std::vector<std::u16string> uyghur = {
        u"\u0626\u06C7\u064A\u063A\u06C7\u0631\u0686\u06D5 \u0644\u06C7\u063A\u06D5\u062A",
        u"\u0643\u0649\u062A\u0627\u0628 \u0626\u0648\u0642\u06C7\u0634",
        u"\u0633\u0627\u0644\u0627\u0645 \u062F\u06C7\u0646\u064A\u0627",
    };
    const std::vector<std::u16string> english = {u"dictionary, n.: a book of words",
                                                 u"lexicon", u"search every dictionary"};
    const std::vector<std::u16string> chinese = {u"\u7EF4\u543E\u5C14\u8BED\u8BCD\u5178",
                                                 u"\u5B57\u5178", u"\u641C\u7D22"};
    Screen s;
    s.root = ui::View::Create(ui::Screen::Main().Bounds());
    s.root->SetBackgroundColor(ui::Color::Rgba(0.95, 0.95, 0.92));
    // Label i sits at y = 20 + 27i with height 25, leaving 2 points between rows; i % 3 chooses
    // the script and (i / 3) % 3 chooses the string. For i = 4 that is English, string 1,
    // "lexicon"; for i = 9 it is Uyghur, string 0.
    for (int i = 0; i < 20; ++i) {
      auto label = ui::View::Create<ui::Label>(ui::Rect(10, 20 + i * 27.0, 300, 25));
      const auto n = static_cast<std::size_t>(i / 3) % 3;
      switch (i % 3) {
        case 0:
          // Uyghur text is shaped into presentation forms before it is set, and it is
          // right-aligned.
          label->SetText(converter.ShapeArabic(uyghur[n]));
          label->SetFont(ui::Font::Named(render::FontLibrary::kAppFamily, 18));
          label->SetTextAlignment(ui::TextAlignment::Right);
          break;
        case 1:
          label->SetText(english[n]);
          label->SetFont(ui::Font::System(17));
          break;
        default:
          label->SetText(chinese[n]);
          label->SetFont(ui::Font::System(17));
          label->SetTextAlignment(ui::TextAlignment::Center);
          break;
      }
      s.root->AddSubview(label);
      s.labels.push_back(label);
    }
    return s;
  }();
  return screen;
}

// One bitmap serves both benchmarks and every frame, so its allocation is never timed; each frame
// paints over the previous one.
render::Bitmap& Frame() {
  static render::Bitmap frame(static_cast<int>(ui::Screen::kWidth * kScale),
                              static_cast<int>(ui::Screen::kHeight * kScale), kScale);
  return frame;
}

void BM_Frame_TreeWalk(benchmark::State& state) {
  const Screen& screen = TheScreen();
  for (auto _ : state) {
    // A fresh context per frame is destroyed and the surface flushed inside the loop, so finishing
    // the frame counts in its time.
    cairo_t* cr = cairo_create(Frame().Surface());
    cairo_scale(cr, kScale, kScale);
    render::ViewPainter(0).PaintAtOrigin(cr, *screen.root);
    cairo_destroy(cr);
    cairo_surface_flush(Frame().Surface());
  }
}

// The same pixels without views: the background, then each label's layout made and shown where
// the label would show it.
void BM_Frame_PangoAlone(benchmark::State& state) {
  const Screen& screen = TheScreen();
  for (auto _ : state) {
    cairo_t* cr = cairo_create(Frame().Surface());
    cairo_scale(cr, kScale, kScale);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.92);
    cairo_paint(cr);
    for (const auto& label : screen.labels) {
      // The layout is made, filled and freed inside the loop for every label, so each frame pays
      // for layout as well as drawing.
      PangoLayout* layout = pango_layout_new(render::FontLibrary::Context());
      // With auto direction off, the base direction is not taken from the text.
      pango_layout_set_auto_dir(layout, FALSE);
      const std::string text = ns::Utf16ToUtf8(label->Text());
      pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
      PangoFontDescription* font = pango_font_description_new();
      pango_font_description_set_family(
          font, render::FontLibrary::FamilyList(label->Font().FamilyName()).c_str());
      pango_font_description_set_absolute_size(font, label->Font().PointSize() * PANGO_SCALE);
      pango_layout_set_font_description(layout, font);
      // Pango keeps its own copy of the description, so it can be freed at once.
      pango_font_description_free(font);
      const ui::Rect frame = label->Frame();
      // The width is in pango units, 1/PANGO_SCALE of a point; text wider than the frame is cut
      // with an ellipsis at its end.
      pango_layout_set_width(layout, static_cast<int>(frame.Width() * PANGO_SCALE));
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      pango_layout_set_alignment(layout, label->TextAlignment() == ui::TextAlignment::Right
                                             ? PANGO_ALIGN_RIGHT
                                             : label->TextAlignment() == ui::TextAlignment::Center
                                                   ? PANGO_ALIGN_CENTER
                                                   : PANGO_ALIGN_LEFT);
      int width = 0;
      int height = 0;
      pango_layout_get_size(layout, &width, &height);
      cairo_set_source_rgb(cr, 0, 0, 0);
      // This centres the text vertically in the frame. For the first label, a layout 21 points
      // high in a frame of height 25 at y = 20 starts at y = 22.
      cairo_move_to(cr, frame.X(), frame.Y() + (frame.Height() - height / double{PANGO_SCALE}) / 2);
      pango_cairo_show_layout(cr, layout);
      g_object_unref(layout);
    }
    cairo_destroy(cr);
    cairo_surface_flush(Frame().Surface());
  }
}

// Nine repetitions, with only the aggregates reported; RatioReporter keeps the median of these.
BENCHMARK(BM_Frame_TreeWalk)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame_PangoAlone)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps each benchmark's median time per frame so that the peers can be compared after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colour is used only on a terminal; otherwise the output is plain tabular.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // Runs are keyed by function name, which matches the literal names looked up in PrintRatio;
      // the time is in the benchmark's unit, milliseconds.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio() const {
    const auto ours = medians_.find("BM_Frame_TreeWalk");
    const auto pango = medians_.find("BM_Frame_PangoAlone");
    // Prints nothing when either benchmark was filtered out, or when a zero pango time would make
    // the ratio a division by zero.
    if (ours == medians_.end() || pango == medians_.end() || pango->second <= 0) return;
    std::printf("frame of 20 labels at scale 2: tree walk %.3f ms, pango alone %.3f ms (medians): "
                "the tree walk takes %.2fx pango's time\n",
                ours->second, pango->second, ours->second / pango->second);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Unknown flags end the program with 1; the ratio is printed after the table has finished.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
