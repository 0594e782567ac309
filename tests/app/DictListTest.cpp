// The dictionary list on the drawer's right side, from its interface file over a small
// catalogue: choosing a dictionary, the selection following the current dictionary, the second
// section's look by the search-all setting, moving dictionaries up, headers and footers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/DictListViewController.h"
#include "drawer/SideDrawerController.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ScreenCatalogue.h"
#include "tests/app/TestOutput.h"
#include "tests/render/Pixels.h"

namespace uydict {
namespace {

using testing::GroupIds;

ui::IndexPath At(int row, int section) { return ui::IndexPath::FromRowSection(row, section); }

const ui::Label& OnlyLabel(const ui::View& view) {
  for (const auto& subview : view.Subviews()) {
    if (auto* label = dynamic_cast<const ui::Label*>(subview.get())) return *label;
  }
  throw std::logic_error("no label");
}

class DictListTest : public testing::AppFixture {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  // Globals' setting is read when the list is built, so a test sets it first.
  void Open(bool searchAll = false) {
    MakeFonts();
    Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 17));
    Globals::SetTextFont(ui::Font::Named(Globals::TextFontName(), 15));
    Globals::SetSystemTextFont(ui::Font::System(13));
    Globals::SetSearchAllDictionaries(searchAll);
    manager = testing::InstallCatalogue(ui.Folder() / "bundle", testing::StandardCatalogue());
    // The search screen's selection, as far as the list sees it: the dictionary becomes current.
    Globals::SetSelectDictionaryAction([this](const std::shared_ptr<DictionaryHandle>& d, bool focus) {
      selections.push_back(d->Info()->Id());
      EXPECT_TRUE(focus);
      manager->SetCurrent(d);
    });
    list = std::make_shared<DictListViewController>();
    drawer = std::make_shared<SideDrawerController>(std::make_shared<ui::ViewController>(),
                                                    nullptr, list);
    ui.Show(drawer);
    drawer->OpenRight(false);
    ui.Advance(0.5);
    ui.Display();
    table = list->TableDictList();
    ASSERT_NE(table, nullptr);
  }

  void TapRow(const ui::IndexPath& path) {
    const auto cell = table->CellForRow(path);
    ASSERT_NE(cell, nullptr);
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(*cell);
    ui.Tap({frame.MidX(), frame.MidY()});
  }

  std::shared_ptr<DictionaryManager> manager;
  std::shared_ptr<DictListViewController> list;
  std::shared_ptr<SideDrawerController> drawer;
  std::shared_ptr<ui::TableView> table;
  std::vector<std::u16string> selections;
};

TEST_F(DictListTest, ListsTheGroupsInTwoSectionsWithTheCurrentRowSelected) {
  Open();
  ASSERT_EQ(table->NumberOfSections(), 2);
  EXPECT_EQ(table->RowsInSection(0), 3);
  EXPECT_EQ(table->RowsInSection(1), 3);
  EXPECT_EQ(table->IndexPathForSelectedRow(), At(0, 0));
  EXPECT_EQ(table->CellForRow(At(1, 0))->TextLabel()->Text(),
            TextUtil::Localize(manager->Groups()[0][1]->Info()->DisplayName()));
  EXPECT_EQ(table->RectForRow(At(2, 1)).size.height, 37);
  EXPECT_EQ(table->FooterView(0), nullptr);
  ASSERT_NE(table->FooterView(1), nullptr);
  EXPECT_EQ(OnlyLabel(*table->FooterView(1)).Text(), TextUtil::Localize(Texts::DictListFooterHint));
  EXPECT_EQ(OnlyLabel(*table->HeaderView(0)).Text(), TextUtil::Localize(Texts::DictListEnabledTitle));
}

TEST_F(DictListTest, ChoosingAFirstSectionRowMakesItCurrentAndSlidesTheDrawerBack) {
  struct Case {
    int row;
    std::vector<std::u16string> selections;
    std::u16string current;
  };
  const Case cases[] = {
      {0, {}, u"ug_en"},              // already current: only the slide back
      {1, {u"en_ug"}, u"en_ug"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Open();
    TapRow(At(c.row, 0));
    ui.Advance(0.5);
    EXPECT_EQ(selections, c.selections);
    EXPECT_EQ(manager->Current()->Info()->Id(), c.current);
    EXPECT_EQ(table->IndexPathForSelectedRow(), At(c.row, 0));
    EXPECT_FALSE(drawer->IsRightOpen());
    selections.clear();
  }
}

TEST_F(DictListTest, AChangeOfTheCurrentDictionaryElsewhereMovesTheSelection) {
  Open();
  manager->SetCurrent(manager->Groups()[0][2]);
  EXPECT_EQ(table->IndexPathForSelectedRow(), At(2, 0));
  manager->SetCurrent(manager->Groups()[1][1]);
  EXPECT_EQ(table->IndexPathForSelectedRow(), At(1, 1));
  EXPECT_TRUE(selections.empty());
}

TEST_F(DictListTest, TheSecondSectionIsRestyledBySettingWithoutAReload) {
  Open(false);
  const auto cell = table->CellForRow(At(0, 1));
  const auto header = table->HeaderView(1);
  EXPECT_EQ(cell->BackgroundColor(), ui::Color::LightGray());
  EXPECT_EQ(table->CellForRow(At(0, 0))->BackgroundColor(), Globals::PaleBackground());
  EXPECT_EQ(OnlyLabel(*header).TextColor(), ui::Color::LightGray());
  EXPECT_EQ(OnlyLabel(*header).Text(), TextUtil::Localize(Texts::DictListOthersSingleTitle));

  Globals::SetSearchAllDictionaries(true);
  Globals::SearchAllChangedAction()(true);
  EXPECT_EQ(table->CellForRow(At(0, 1)), cell);  // the same cells: no reload
  EXPECT_EQ(table->HeaderView(1), header);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(table->CellForRow(At(r, 1))->BackgroundColor(), Globals::PaleBackground()) << r;
  }
  EXPECT_EQ(OnlyLabel(*header).TextColor(), ui::Color::WhiteColor());
  EXPECT_EQ(OnlyLabel(*header).Text(), TextUtil::Localize(Texts::DictListOthersSearchAllTitle));
  EXPECT_EQ(table->IndexPathForSelectedRow(), At(0, 0));
}

TEST_F(DictListTest, WithSearchAllOnTheSecondSectionIsBuiltPale) {
  Open(true);
  EXPECT_EQ(table->CellForRow(At(1, 1))->BackgroundColor(), Globals::PaleBackground());
  EXPECT_EQ(OnlyLabel(*table->HeaderView(1)).TextColor(), ui::Color::WhiteColor());
}

TEST_F(DictListTest, SecondSectionRowsTakeNoTouchesAndTheFooterSaysSo) {
  Open();
  TapRow(At(1, 1));
  ui.Advance(0.5);
  EXPECT_EQ(table->IndexPathForSelectedRow(), At(0, 0));
  EXPECT_EQ(GroupIds(manager->Groups()[1]), (std::vector<std::u16string>{u"ug_en_b", u"ug_en_c", u"en_ug_b"}));
  EXPECT_TRUE(drawer->IsRightOpen());
  // Under rows that cannot be moved by a tap, the footer sends the user to the rows above:
  // "Tap a dictionary above to search in it".
  EXPECT_EQ(OnlyLabel(*table->FooterView(1)).Text(),
            TextUtil::Localize(u"ئىزدەيدىغان لۇغەتنى يۇقىرىدىن چېكىپ تاللاڭ"));
}

TEST_F(DictListTest, ASecondSectionRowMovesUpOnlyBelowTheSameSourceLanguage) {
  using Ids = std::vector<std::u16string>;
  struct Case {
    int row;
    Ids after;
  };
  const Case cases[] = {
      {0, {u"ug_en_b", u"ug_en_c", u"en_ug_b"}},
      {1, {u"ug_en_c", u"ug_en_b", u"en_ug_b"}},
      {2, {u"ug_en_b", u"ug_en_c", u"en_ug_b"}},  // below a Uyghur dictionary: stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Open();
    table->Delegate()->RowSelected(*table, At(c.row, 1));
    ui.Advance(0.5);
    ui.Display();
    EXPECT_EQ(GroupIds(manager->Groups()[1]), c.after);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(table->CellForRow(At(r, 1))->TextLabel()->Text(),
                TextUtil::Localize(manager->Groups()[1][static_cast<std::size_t>(r)]->Info()->DisplayName()))
          << r;
    }
  }
}

TEST_F(DictListTest, ACatalogueOfOneGroupIsRestyledWithoutASecondSection) {
  MakeFonts();
  auto catalogue = testing::StandardCatalogue();
  catalogue.resize(3);
  manager = testing::InstallCatalogue(ui.Folder() / "bundle", catalogue);
  manager->SetGroups({manager->Groups()[0]});
  list = std::make_shared<DictListViewController>();
  ui.Show(list);
  ui.Display();
  ASSERT_EQ(list->TableDictList()->NumberOfSections(), 1);
  Globals::SearchAllChangedAction()(true);
  Globals::SearchAllChangedAction()(false);
  EXPECT_EQ(list->TableDictList()->CellForRow(At(0, 0))->BackgroundColor(), Globals::PaleBackground());
}

// The pictures, looked at where each thing must be: every row's name in its label's colour
// inside the label, on the row's own background (the current row's selection, the first
// section's pale one, the second section's grey or pale by the setting), and the second header
// in light grey or white by the setting.
TEST_F(DictListTest, PicturesOfBothSectionsInBothSettings) {
  using rendertest::Rgba;
  struct Setting {
    const char* file;
    bool searchAll;
    ui::Color others;  // the second section's rows
    ui::Color header;  // the second section's title
  };
  const Setting settings[] = {
      {"DictList-single.png", false, ui::Color::LightGray(), ui::Color::LightGray()},
      {"DictList-searchAll.png", true, Globals::PaleBackground(), ui::Color::WhiteColor()},
  };
  Open(false);
  for (const auto& setting : settings) {
    SCOPED_TRACE(setting.file);
    Globals::SetSearchAllDictionaries(setting.searchAll);
    Globals::SearchAllChangedAction()(setting.searchAll);
    ui.Display();
    const auto picture = render::Renderer::PaintScreen(2);
    picture.WritePng(testing::OutputFolder() / setting.file);
    for (int section = 0; section < 2; ++section) {
      for (int row = 0; row < table->RowsInSection(section); ++row) {
        SCOPED_TRACE("section " + std::to_string(section) + ", row " + std::to_string(row));
        const auto cell = table->CellForRow(At(row, section));
        ASSERT_NE(cell, nullptr);
        const ui::Rect frame = uitest::UiHarness::FrameInWindow(*cell);
        const ui::Color background = section == 1 ? setting.others
                                     : row == 0   ? cell->SelectedBackgroundView()->BackgroundColor().value()
                                                  : Globals::PaleBackground();
        // The names are right-aligned: the row's left part (past the centre pane's shadow) shows
        // only its background.
        const ui::Point left{frame.X() + 50, frame.MidY()};
        EXPECT_TRUE(rendertest::At(picture, left.x, left.y).Near(Rgba::Of(background)))
            << rendertest::At(picture, left.x, left.y);
        const auto& label = *cell->TextLabel();
        EXPECT_TRUE(rendertest::TextShows(picture, uitest::UiHarness::FrameInWindow(label), Rgba::Of(label.TextColor())))
            << "no name in the row's label";
      }
    }
    const ui::Rect header = uitest::UiHarness::FrameInWindow(OnlyLabel(*table->HeaderView(1)));
    EXPECT_TRUE(rendertest::TextShows(picture, header, Rgba::Of(setting.header))) << "the second header's title";
  }
}

}  // namespace
}  // namespace uydict
