// Every interface file of the bundle loads for an owner that declares exactly the outlets its
// screen or cell expects, with every outlet bound to an object of its class; a picture of each
// layout, with its texts converted for display, goes to the tests' output folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/views/CandidateCell.h"
#include "app/views/CandidateCellRTL.h"
#include "app/views/KeyboardUIView.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ns/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "script/TextUtil.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

// A screen's stand-in: what its setters stored, by outlet name; a setter per index, named in
// Names(). The setters are its own members, not a base's: the undefined-behaviour sanitizer
// rejects a call through a member pointer into a second base.
class StandInController : public ui::ViewController {
 public:
  template <class T, int I>
  void Set(std::shared_ptr<T> value) {
    outlets[Names()[I]] = ui::LayoutObject(std::move(value));
  }
  static std::map<int, std::string>& Names() {
    static std::map<int, std::string> names;
    return names;
  }
  std::map<std::string, ui::LayoutObject> outlets;
};

// Registers outlet `name` of type T for the stand-in Owner; the index picks the setter.
template <class Owner, class T, int I>
void Outlet(const std::string& className, const std::string& name) {
  Owner::Names()[I] = name;
  ui::LayoutClasses::AddOutlet<Owner, T>(className, name, &Owner::template Set<T, I>);
}

struct FileCase {
  const char* file;
  std::vector<std::string> outlets;
};

// The outlets of each owner, registered with their classes; returns what each file must bind.
std::vector<FileCase> RegisterOwners() {
  using C = StandInController;
  Outlet<C, ui::BarButtonItem, 0>("TranslationViewController", "uGobackButton");
  Outlet<C, ui::BarButtonItem, 1>("TranslationViewController", "uAddbookmarkButton");
  Outlet<C, ui::BarButtonItem, 2>("TranslationViewController", "uAction");
  Outlet<C, ui::BarButtonItem, 3>("TranslationViewController", "uDefinition");
  Outlet<C, ui::Toolbar, 4>("TranslationViewController", "uToolbar");
  Outlet<C, ui::Toolbar, 5>("TranslationViewController", "uActionBar");
  Outlet<C, ui::ScrollView, 6>("TranslationViewController", "uScrollView");

  Outlet<C, ui::TableView, 10>("DictListViewController", "uTableDictList");

  Outlet<C, ui::BarButtonItem, 20>("FavorateViewController", "uClearAll");
  Outlet<C, ui::BarButtonItem, 21>("FavorateViewController", "uEdit");
  Outlet<C, ui::TableView, 22>("FavorateViewController", "uFavorateTable");
  Outlet<C, ui::NavigationBar, 23>("FavorateViewController", "uNavBar");

  Outlet<C, ui::NavigationBar, 30>("SettingViewController", "uActionBar");
  Outlet<C, ui::Switch, 31>("SettingViewController", "uSwitch1");
  Outlet<C, ui::Label, 32>("SettingViewController", "uOptionLebel1");
  Outlet<C, ui::Label, 33>("SettingViewController", "uCopyRight");
  Outlet<C, ui::Label, 34>("SettingViewController", "uCopyRight2");
  Outlet<C, ui::SegmentedControl, 35>("SettingViewController", "uSegment1");
  Outlet<C, ui::TableView, 36>("SettingViewController", "uTableView");

  Outlet<C, ui::BarButtonItem, 40>("SearchViewController", "uDictListButton");
  Outlet<C, ui::BarButtonItem, 41>("SearchViewController", "uActionButton");
  Outlet<C, ui::TextField, 42>("SearchViewController", "uKeyword");
  Outlet<C, ui::TableView, 43>("SearchViewController", "uSearchResultTable");
  Outlet<C, ui::Label, 44>("SearchViewController", "uCurrentDictLabel");
  Outlet<C, ui::Label, 45>("SearchViewController", "uMaqalLabel");
  Outlet<C, ui::Label, 46>("SearchViewController", "uMaqalInfoLabel");
  Outlet<C, ui::ScrollView, 47>("SearchViewController", "uScrollMaqal");

  Outlet<C, ui::BarButtonItem, 50>("FeedbackViewController", "uSend");
  Outlet<C, ui::BarButtonItem, 51>("FeedbackViewController", "uClearButton");
  Outlet<C, ui::TextView, 52>("FeedbackViewController", "uBodyText");
  Outlet<C, ui::NavigationBar, 53>("FeedbackViewController", "uNavBar");
  Outlet<C, ui::Label, 54>("FeedbackViewController", "uInfo");
  Outlet<C, ui::Label, 55>("FeedbackViewController", "uInfo2");

  uydict::CandidateCell::RegisterLayoutClass();
  uydict::CandidateCellRTL::RegisterLayoutClass();
  uydict::KeyboardUIView::RegisterLayoutClass();

  return {
      {"TranslationView",
       {"uGobackButton", "uAddbookmarkButton", "uAction", "uDefinition", "uToolbar",
        "uActionBar", "uScrollView"}},
      {"SearchView",
       {"uDictListButton", "uActionButton", "uKeyword", "uSearchResultTable",
        "uCurrentDictLabel", "uMaqalLabel", "uMaqalInfoLabel", "uScrollMaqal"}},
      {"DictListView", {"uTableDictList"}},
      {"FavorateView", {"uClearAll", "uEdit", "uFavorateTable", "uNavBar"}},
      {"SettingView",
       {"uActionBar", "uSwitch1", "uOptionLebel1", "uCopyRight", "uCopyRight2", "uSegment1",
        "uTableView"}},
      {"FeedbackView", {"uSend", "uClearButton", "uBodyText", "uNavBar", "uInfo", "uInfo2"}},
      {"CandidateCell", {"labelKeyword", "labelPronounce", "labelMeaning"}},
      {"CandidateCellRTL", {"labelKeyword", "labelPronounce", "labelMeaning"}},
      {"Keyboard", {}},
  };
}

// Converts every text of the tree for display, as the screens do when they load.
void ConvertTexts(ui::View& view) {
  if (auto* label = dynamic_cast<ui::Label*>(&view)) {
    label->SetText(uydict::TextUtil::Localize(label->Text()));
  }
  // An empty text stays empty: the converted form of nothing carries the direction mark.
  if (auto* field = dynamic_cast<ui::TextField*>(&view)) {
    if (!field->Text().empty()) field->SetText(uydict::TextUtil::Localize(field->Text()));
    field->SetPlaceholder(uydict::TextUtil::Localize(field->Placeholder()));
  }
  if (auto* text = dynamic_cast<ui::TextView*>(&view); text && !text->Text().empty()) {
    text->SetText(uydict::TextUtil::Localize(text->Text()));
  }
  if (auto* bar = dynamic_cast<ui::NavigationBar*>(&view)) {
    for (const auto& item : bar->Items()) {
      if (item->Title()) item->SetTitle(uydict::TextUtil::Localize(*item->Title()));
      for (const auto& button : {item->LeftBarButtonItem(), item->RightBarButtonItem()}) {
        if (button && button->Title()) {
          button->SetTitle(uydict::TextUtil::Localize(*button->Title()));
        }
      }
    }
  }
  if (auto* toolbar = dynamic_cast<ui::Toolbar*>(&view)) {
    for (const auto& item : toolbar->Items()) {
      if (item->Title()) item->SetTitle(uydict::TextUtil::Localize(*item->Title()));
    }
  }
  if (auto* segments = dynamic_cast<ui::SegmentedControl*>(&view)) {
    for (int i = 0; i < segments->NumberOfSegments(); ++i) {
      segments->SetTitle(uydict::TextUtil::Localize(segments->TitleForSegment(i)), i);
    }
  }
  for (const auto& subview : view.Subviews()) ConvertTexts(*subview);
}

class InterfaceFilesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  uitest::UiHarness ui_{UYDICT_BUILT_BUNDLE_DIR};
  ui::InterfaceFileLoader loader_;
};

TEST_F(InterfaceFilesTest, EveryFileLoadsWithEveryOutletBoundToItsClass) {
  const auto cases = RegisterOwners();
  const std::filesystem::path out = UYDICT_TEST_OUTPUT;
  std::filesystem::create_directories(out);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto owner = std::make_shared<StandInController>();
    const auto name = ns::Utf8ToUtf16(c.file);
    std::vector<ui::LayoutObject> objects;
    ASSERT_NO_THROW(objects = loader_.Load(name, owner.get()));
    const auto first = ui::LayoutLoader::FirstObjectAs<ui::View>(objects);
    ASSERT_NE(first, nullptr);

    // The cells' outlets are their own; the screens' are their owner's.
    std::vector<std::string> names;
    if (const auto cell = std::dynamic_pointer_cast<uydict::CandidateCellBase>(first)) {
      if (cell->labelKeyword) names.push_back("labelKeyword");
      if (cell->labelMeaning) names.push_back("labelMeaning");
      if (cell->labelPronounce) names.push_back("labelPronounce");
    } else {
      for (const auto& [outlet, object] : owner->outlets) names.push_back(outlet);
    }
    std::vector<std::string> expected = c.outlets;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    ConvertTexts(*first);
    render::Renderer::WriteViewPng(*first, out / (std::string(c.file) + ".png"), 2);
  }
}

TEST_F(InterfaceFilesTest, AScreenTakesTheFilesFirstViewAsItsView) {
  RegisterOwners();
  ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
  // The controller asks the installed loader for its named view.
  auto screen = std::make_shared<ui::ViewController>(u"FavorateView");
  EXPECT_THROW(screen->View(), ui::LayoutError);  // a plain controller is no owner of the file

  auto controller = std::make_shared<StandInController>();
  ASSERT_TRUE(loader_.LoadView(*controller, u"FavorateView"));
  ASSERT_NE(controller->ViewIfLoaded(), nullptr);
  EXPECT_EQ(controller->ViewIfLoaded()->Frame(), ui::Rect(0, 0, 320, 568));
  // The toolbar's share item takes its image from the bundle.
  auto entry = std::make_shared<StandInController>();
  loader_.LoadView(*entry, u"TranslationView");
  const auto share = std::get<std::shared_ptr<ui::BarButtonItem>>(entry->outlets["uAction"]);
  ASSERT_NE(share->Image(), nullptr);
  EXPECT_EQ(share->Image()->Scale(), 2);
  // One toolbar is both the action bar and the sheet's anchor.
  EXPECT_EQ(std::get<std::shared_ptr<ui::View>>(entry->outlets["uToolbar"]),
            std::get<std::shared_ptr<ui::View>>(entry->outlets["uActionBar"]));
}

}  // namespace
