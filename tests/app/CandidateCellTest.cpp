// The result cells from their interface files: three labels in the content view, reached through
// the outlets and the setters; a missing file or loader is an error naming the file. A row shows
// only what the search screen puts into it, without a label drawn over another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/screens/SearchViewController.h"
#include "app/views/CandidateCell.h"
#include "app/views/CandidateCellRTL.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutError.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LayoutCheck.h"
#include "tests/app/TestOutput.h"

namespace uydict {
namespace {

class CandidateCellTest : public testing::AppFixture {
 protected:
  void SetUp() override {
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>(
        std::filesystem::path(UYDICT_BUILT_BUNDLE_DIR) / ui::InterfaceFileLoader::kFolderName));
  }
};

template <typename Cell>
void CheckSetters(Cell& cell) {
  const ui::Font font = ui::Font::Named(u"Uydict Text", 18);
  cell.SetKeyword(u"kitab");
  cell.SetPronounce(u"[ki'tab]");
  cell.SetMeaning(u"book");
  cell.SetKeywordAlignment(ui::TextAlignment::Center);
  cell.SetMeaningAlignment(ui::TextAlignment::Justified);
  cell.SetKeywordFont(font);
  cell.SetMeaningFont(font.WithSize(12));
  cell.SetPronounceFont(font.WithSize(10));
  cell.SetPronounceHidden(true);
  EXPECT_EQ(cell.labelKeyword->Text(), u"kitab");
  EXPECT_EQ(cell.labelPronounce->Text(), u"[ki'tab]");
  EXPECT_EQ(cell.labelMeaning->Text(), u"book");
  EXPECT_EQ(cell.labelKeyword->TextAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(cell.labelMeaning->TextAlignment(), ui::TextAlignment::Justified);
  EXPECT_EQ(cell.labelKeyword->Font(), font);
  EXPECT_EQ(cell.labelMeaning->Font(), font.WithSize(12));
  EXPECT_EQ(cell.labelPronounce->Font(), font.WithSize(10));
  EXPECT_TRUE(cell.labelPronounce->Hidden());
  EXPECT_FALSE(cell.labelKeyword->Hidden());
  cell.ReleaseDesignerOutlets();
  EXPECT_EQ(cell.labelKeyword, nullptr);
  EXPECT_TRUE(cell.ContentView()->Subviews().empty());
}

TEST_F(CandidateCellTest, BothDirectionsHaveTheirLabelsAndSetters) {
  const auto cell = CandidateCell::Create();
  EXPECT_EQ(cell->ReuseIdentifier(), Texts::CandidateCellLayout);
  EXPECT_EQ(cell->labelKeyword->TextAlignment(), ui::TextAlignment::Left);
  // The file's labels, in its order, moved into the content view at the file's frames.
  const auto content = cell->ContentView()->Subviews();
  ASSERT_EQ(content.size(), 3u);
  EXPECT_EQ(content[0], cell->labelKeyword);
  EXPECT_EQ(content[1], cell->labelPronounce);
  EXPECT_EQ(content[2], cell->labelMeaning);
  EXPECT_EQ(cell->labelPronounce->Frame(), ui::Rect(10, 26, 300, 14));
  CheckSetters(*cell);

  const auto rtl = CandidateCellRTL::Create();
  EXPECT_EQ(rtl->ReuseIdentifier(), Texts::CandidateCellRTLLayout);
  EXPECT_EQ(rtl->labelKeyword->TextAlignment(), ui::TextAlignment::Right);
  // Distinct classes: a table's reuse check tells one direction from the other.
  EXPECT_EQ(dynamic_cast<CandidateCell*>(static_cast<ui::TableViewCell*>(rtl.get())), nullptr);
  EXPECT_EQ(rtl->ContentView()->Subviews().size(), 3u);
  CheckSetters(*rtl);
}

// The headword and a definition of two senses, in the fonts of a Uyghur and of an English row.
template <typename Cell>
void FillRow(uitest::UiHarness& ui, const std::string& name) {
  const auto cell = Cell::Create();
  for (const auto& label : {cell->labelKeyword, cell->labelPronounce, cell->labelMeaning}) {
    EXPECT_EQ(label->Text(), u"") << name;
  }
  cell->SetFrame(ui::Rect(0, 0, 320, SearchViewController::kResultRowHeight));
  cell->labelKeyword->SetText(u"apple");
  cell->labelKeyword->SetFont(ui::Font::System(18));
  cell->labelMeaning->SetText(
      u"n 1: fruit with red or yellow or green skin and sweet to tart crisp whitish flesh\n"
      u"2: native Eurasian tree widely cultivated in many varieties for its firm rounded edible fruits");
  cell->labelMeaning->SetFont(ui::Font::System(17));
  ui.Window()->AddSubview(cell);
  ui.Window()->MakeKeyAndVisible();
  ui.Display();
  // A row is as high as the screen makes it: a long definition is cut at its end.
  testing::LayoutRules rules;
  rules.mayCut = {cell->labelMeaning.get()};
  for (const auto& fault : testing::LayoutFaults(name, rules)) ADD_FAILURE() << fault;
  render::Renderer::WriteViewPng(*cell, testing::OutputFolder() / (name + ".png"), 2);
  cell->RemoveFromSuperview();
}

TEST_F(CandidateCellTest, ARowShowsOnlyTheHeadwordAndTheDefinitionWithoutOverlaps) {
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  render::Renderer::InstallTextMeasurement();
  FillRow<CandidateCell>(ui, "CandidateCell-two-senses");
  FillRow<CandidateCellRTL>(ui, "CandidateCellRTL-two-senses");
}

TEST_F(CandidateCellTest, AMissingFileOrLoaderIsAnErrorNamingTheFile) {
  const auto expectError = [](const std::string& file, const char* what) {
    SCOPED_TRACE(what);
    try {
      CandidateCell::Create();
      ADD_FAILURE() << "no error";
    } catch (const ui::LayoutError& e) {
      EXPECT_EQ(e.File(), file);
    }
  };
  const auto empty = ui.Folder() / "EmptyLayouts";
  std::filesystem::create_directories(empty);
  ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>(empty));
  expectError("CandidateCell.json", "missing file");

  // A file whose first object is another cell class.
  std::ofstream(empty / "CandidateCell.json")
      << R"({"objects": [{"class": "TableViewCell", "frame": [0, 0, 320, 60]}]})";
  expectError("CandidateCell.json", "another class");

  ui::LayoutLoader::Install(nullptr);
  expectError("CandidateCell.json", "no loader");
}

}  // namespace
}  // namespace uydict
