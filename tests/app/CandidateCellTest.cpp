// The result cells from their interface files: three labels in the content view, reached through
// the outlets and the setters; a missing file or loader is an error naming the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/views/CandidateCell.h"
#include "app/views/CandidateCellRTL.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutError.h"
#include "tests/app/AppFixture.h"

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
  EXPECT_EQ(cell->labelPronounce->Frame(), ui::Rect(10, 28, 300, 14));
  CheckSetters(*cell);

  const auto rtl = CandidateCellRTL::Create();
  EXPECT_EQ(rtl->ReuseIdentifier(), Texts::CandidateCellRTLLayout);
  EXPECT_EQ(rtl->labelKeyword->TextAlignment(), ui::TextAlignment::Right);
  // Distinct classes: a table's reuse check tells one direction from the other.
  EXPECT_EQ(dynamic_cast<CandidateCell*>(static_cast<ui::TableViewCell*>(rtl.get())), nullptr);
  EXPECT_EQ(rtl->ContentView()->Subviews().size(), 3u);
  CheckSetters(*rtl);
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
