#include "app/screens/SearchViewController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/views/CandidateCell.h"
#include "app/views/KeyboardUIView.h"
#include "app/views/SpellingResultSource.h"
#include "data/DictionaryFormat.h"
#include "data/DictionaryManager.h"
#include "platform/ns/Console.h"
#include "platform/ns/Text.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/TestOutput.h"
#include "tests/data/DictionaryFixture.h"
#include "tests/render/Pixels.h"
#include "tests/support/TempDir.h"
#include "tools/DictionaryWriter.h"

namespace uydict::testing {
namespace {

namespace fs = std::filesystem;
using Screen = SearchViewController;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Words w000..w(n-1) behind a prefix, each with its number in the definition.
std::vector<std::u16string> WordRun(const std::u16string& prefix, int count) {
  std::vector<std::u16string> words;
  for (int i = 0; i < count; ++i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", i);
    words.push_back(prefix + ns::Utf8ToUtf16(digits));
  }
  return words;
}

class SearchScreenTest : public AppFixture {
 protected:
  SearchScreenTest() {
    MakeFonts();
    const fs::path built = UYDICT_BUILT_BUNDLE_DIR;
    fs::create_directories(Folder());
    fs::create_directories(Bundle() / "Layouts");
    for (const auto& file : fs::directory_iterator(built / "Layouts")) {
      fs::copy_file(file.path(), Bundle() / "Layouts" / file.path().filename());
    }
    for (const char* image : {"KeyboardPrimary@2x.png", "KeyboardSecondary@2x.png"}) {
      fs::copy_file(built / image, Bundle() / image);
    }
    // The text field's own keys are read by the loader once it knows text fields; until then the
    // screen's file is given without them.
    if (!ui::LayoutClasses::Find("TextField")) {
      ui::LayoutClasses::RegisterView<ui::TextField>("TextField");
    }
    {
      auto json = nlohmann::json::parse(ReadText(Bundle() / "Layouts" / "SearchView.json"));
      for (auto& view : json["objects"][0]["subviews"]) {
        if (view["class"] == "TextField") {
          view.erase("placeholder");
          view.erase("font");
        }
      }
      testsupport::WriteFile(Bundle() / "Layouts" / "SearchView.json", json.dump());
    }
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    RegisterStandIns();
  }

  // The callbacks of the entry page, the drawer and the entry page's menu, as stand-ins that
  // record what they receive.
  void RegisterStandIns() {
    Globals::SetShowEntryFromSearchAction([this](const DictEntry& e) { opened.push_back(e.Word + u"|" + Numbers(e)); });
    Globals::SetShowEntryAction([this](const DictEntry& e, const DictionaryList& list) {
      opened.push_back(e.Word + u"|" + Numbers(e) + u"|" + list.front()->Info()->Id());
    });
    Globals::SetOpenEntryViewAction([this] { ++entryViewOpened; });
    Globals::SetToggleDictionaryListAction([this] { ++toggled; });
    Globals::SetSetupMenuAction([this] { ++menuRestored; });
  }

  static std::u16string Numbers(const DictEntry& e) {
    return e.Position == -1 && e.DefinitionOffset == -1 && e.DefinitionLength == -1 ? u"request"
                                                                                     : u"row";
  }

  fs::path Bundle() const { return ui.Folder() / "bundle"; }
  fs::path Folder() const { return Bundle() / "Dictionaries"; }

  void AddDictionary(const std::string& id, const std::string& source, const std::string& target,
                     const std::vector<std::u16string>& words, bool enabled = true) {
    testsupport::WriteFile(Folder() / (id + ".ini"),
                           "[Dictionary]\nId = " + id + "\nName = " + id + " name\nDescription = About it\nSource = " +
                               source + "\nTarget = " + target + "\nEnabled = " +
                               (enabled ? "True" : "False") +
                               "\nVersion = 1.0\nEntries = 10\nYear = 2014\n");
    DictionaryWriterOptions options;
    options.recordsPerBlock = 5;  // several blocks, so runs cross block boundaries
    WriteDictionary(Folder() / (id + std::string(dictformat::kHeadwordExtension)), Numbered(words),
                    options);
  }

  // The catalogue over the folder, the given dictionary current, the screen shown (alone, or in
  // a tab as the application shows it) with the field focused.
  void Start(const std::string& currentId, bool inTab = false) {
    Globals::SetManager(std::make_shared<DictionaryManager>());
    Globals::Manager()->SetCurrent(Globals::Manager()->FindById(ns::Utf8ToUtf16(currentId)));
    Globals::Manager()->CurrentChanged().Add(
        [this](const void*, const DictionaryChangedArgs&) { ++changes; });
    changes = 0;
    screen = std::make_shared<Screen>();
    if (inTab) {
      ShowInTab(ui, screen);
    } else {
      ui.Show(screen);
    }
    ASSERT_TRUE(screen->uKeyword->BecomeFirstResponder());
    ui.Pump();
  }

  std::u16string CurrentId() const { return Globals::Manager()->Current()->Info()->Id(); }
  ui::TableView& Table() const { return *screen->uSearchResultTable; }
  int Rows() const { return Table().NumberOfSections() ? Table().RowsInSection(0) : 0; }
  std::vector<std::u16string> Words() const {
    std::vector<std::u16string> words;
    for (const auto& e : *screen->Results) words.push_back(e.Word);
    return words;
  }
  // Scrolls the result list to its end once: one scroll callback.
  void ScrollToEnd() {
    ui.Display();
    Table().SetContentOffset(Table().MaximumContentOffset(), false);
    ui.Pump();
  }
  template <class T>
  T* SourceAs() const { return dynamic_cast<T*>(Table().DataSource().get()); }
  std::u16string CellText(int row) const {
    const auto cell = Table().DataSource()->GetCell(Table(), ui::IndexPath::FromRowSection(row, 0));
    return cell->TextLabel()->Text();
  }

  std::shared_ptr<Screen> screen;
  std::vector<std::u16string> opened;
  int entryViewOpened = 0;
  int toggled = 0;
  int menuRestored = 0;
  int changes = 0;
};

// Two Uyghur dictionaries (the second holds a word the first lacks), English and Chinese ones.
class SearchCatalogue : public SearchScreenTest {
 protected:
  SearchCatalogue() {
    auto ug = WordRun(u"\u0626\u0627", 21);                             // ئا000..ئا020
    for (const auto* w : {u"\u0628\u0627\u0644\u0627", u"\u0628\u0627\u0634"}) ug.push_back(w);  // بالا، باش
    AddDictionary("ug_en", "ug", "en", ug);
    AddDictionary("ug_zh", "ug", "zh", {u"\u0628\u0627\u0644\u0627\u0645", u"\u0643\u0649\u062a\u0627\u0628"});  // بالام، كىتاب
    AddDictionary("en_ug", "en", "ug", {u"apple", u"apply", u"book", u"boot", u"ice cream"});
    AddDictionary("zh_ug", "zh", "ug", {u"\u4e2d", u"\u4e2d\u56fd", u"\u4e2d\u6587"});
  }
};

TEST_F(SearchCatalogue, TypedKeywordListsTheCurrentDictionarysMatchesInCandidateCells) {
  Start("ug_en");
  ui.Type(u"\u0628\u0627");  // با
  EXPECT_EQ(Words(), (std::vector<std::u16string>{u"\u0628\u0627\u0634", u"\u0628\u0627\u0644\u0627"}));
  EXPECT_EQ(Table().Tag(), 0);
  ASSERT_NE(SourceAs<Screen::SearchResultSource>(), nullptr);
  EXPECT_TRUE(Table().AllowsSelection());
  EXPECT_EQ(Table().SeparatorStyle(), ui::TableViewCellSeparatorStyle::SingleLine);
  EXPECT_TRUE(screen->uMaqalLabel->Hidden());

  auto cell = std::dynamic_pointer_cast<CandidateCell>(
      Table().DataSource()->GetCell(Table(), ui::IndexPath::FromRowSection(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->labelKeyword->Text(), TextUtil::Localize(u"\u0628\u0627\u0634"));
  EXPECT_EQ(cell->labelMeaning->Text(), u"d:\u0628\u0627\u0634#22");
  EXPECT_EQ(cell->labelKeyword->TextAlignment(), ui::TextAlignment::Right);
  EXPECT_EQ(cell->labelMeaning->TextAlignment(), ui::TextAlignment::Left);
  EXPECT_EQ(cell->labelKeyword->Font(), Globals::LargeFont());

  ui.Type(u"\u0634");  // باش: an exact headword marks the table
  EXPECT_EQ(Table().Tag(), 1);
  EXPECT_EQ(Words(), std::vector<std::u16string>{u"\u0628\u0627\u0634"});
}

TEST_F(SearchCatalogue, EmptyOrBlankKeywordShowsTheProverbPanel) {
  Start("ug_en");
  for (const std::u16string text : {u"\u0628", u" "}) {
    ui.Type(text);
    ui.TypeBackspace();
    EXPECT_EQ(Table().DataSource(), nullptr);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Table().SeparatorStyle(), ui::TableViewCellSeparatorStyle::None);
    EXPECT_FALSE(screen->uMaqalLabel->Hidden());
    EXPECT_EQ(screen->View()->Subviews().back(), screen->uScrollMaqal);
  }
  ui.Type(u"  ");
  EXPECT_EQ(Table().DataSource(), nullptr);
  ui.TypeReturn();
  EXPECT_EQ(ui.Window()->FirstResponder(), nullptr);
  EXPECT_TRUE(opened.empty());
}

TEST_F(SearchCatalogue, NothingBeginsWithTheKeywordShowsTheNotFoundRows) {
  for (const bool searchAll : {false, true}) {
    SCOPED_TRACE(searchAll);
    Globals::SetSearchAllDictionaries(searchAll);
    Start("ug_en");
    ui.Type(u"\u0642\u0642");  // قق
    ASSERT_NE(SourceAs<Screen::SearchResultSourceNotFound>(), nullptr);
    EXPECT_EQ(Rows(), searchAll ? 2 : 1);
    EXPECT_FALSE(Table().AllowsSelection());
    EXPECT_EQ(CellText(0), TextUtil::Localize(Texts::SearchNoHeadword));
    if (searchAll) {
      EXPECT_EQ(CellText(1), TextUtil::Localize(Texts::SearchAllHint));
    }
    ui.Type(u"\u0642");
  }
}

// A reload hands the hint row's cell to the first row: its colour must not stay behind.
TEST_F(SearchCatalogue, AReusedNotFoundCellSetsTheColoursOfBothRows) {
  Globals::SetSearchAllDictionaries(true);
  Start("ug_en");
  for (const auto* typed : {u"\u0642\u0642", u"\u0642"}) {  // قق، ققق
    ui.Type(typed);
    ui.Display();
    ASSERT_EQ(Rows(), 2);
    const auto first = Table().CellForRow(ui::IndexPath::FromRowSection(0, 0));
    const auto hint = Table().CellForRow(ui::IndexPath::FromRowSection(1, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(first->TextLabel()->TextColor(), ui::Color::Black());
    EXPECT_EQ(hint->TextLabel()->TextColor(), ui::Color::DarkGray());
  }
}

// Scrolled to the end of one list, whatever replaces it is read from its first row.
TEST_F(SearchCatalogue, ANewListStartsAtItsTop) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a keyword typed on, as many rows", [&] { ui.Type(u"0"); }},
      {"a keyword typed on, nothing begins with it", [&] { ui.Type(u"\u0642"); }},
      {"a keyword shortened", [&] { ui.TypeBackspace(); }},
      {"another dictionary chosen",
       [&] { screen->SelectDictionary(Globals::Manager()->FindById(u"ug_zh"), true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start("ug_en");
    ui.Type(u"\u0626\u0627");  // ئا: all 21 of the run
    ScrollToEnd();
    ASSERT_GT(Table().ContentOffset().y, 0);
    c.act();
    EXPECT_EQ(Table().ContentOffset(), ui::Point(0, 0));
    ui.Display();
    EXPECT_NE(Table().CellForRow(ui::IndexPath::FromRowSection(0, 0)), nullptr);
  }
}

// The return key's suggestions replace a list the reader may have scrolled far down.
TEST_F(SearchScreenTest, TheReturnKeysSuggestionsStartAtTheirTop) {
  AddDictionary("en_ug", "en", "ug", WordRun(u"abcd", 30));
  Start("en_ug");
  ui.Type(u"abcd0");  // ten rows, and no headword itself, so the return key looks further
  ScrollToEnd();
  ASSERT_GT(Table().ContentOffset().y, 0);
  ui.TypeReturn();
  const auto* suggestions = SourceAs<SpellingResultSource>();
  ASSERT_NE(suggestions, nullptr);
  EXPECT_EQ(Table().ContentOffset(), ui::Point(0, 0));
  ui.Display();
  EXPECT_NE(Table().CellForRow(ui::IndexPath::FromRowSection(0, 0)), nullptr) << "the header row";
}

TEST_F(SearchScreenTest, PagingAddsAtMostTwoRowsPerScrollAndNeverSkipsOrRepeats) {
  struct Case {
    int matches;
    std::string target;       // one dictionary per language pair
    std::vector<int> counts;  // rows at first and after each scroll to the end
  };
  const Case cases[] = {{16, "ug", {16, 16, 16}}, {21, "zh", {16, 18, 20, 21, 21}}};
  for (const auto& c : cases) {
    auto words = WordRun(u"ab", c.matches);
    words.push_back(u"ac");
    AddDictionary("en_" + c.target, "en", c.target, words);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.matches);
    Globals::ResetForTests();
    MakeFonts();
    Start("en_" + c.target);
    ui.Type(u"ab");
    EXPECT_EQ(Rows(), c.counts[0]);
    // Pulled past the top of a table taller than its rows, whose end is then in reach: only
    // the guard for a negative offset keeps the list from growing.
    const ui::Rect frame = Table().Frame();
    Table().SetFrame({frame.origin, {frame.size.width, Table().ContentSize().height + 100}});
    Table().SetContentOffset(ui::Point(0, -40), false);
    EXPECT_EQ(Rows(), c.counts[0]);
    Table().SetFrame(frame);
    for (std::size_t i = 1; i < c.counts.size(); ++i) {
      ScrollToEnd();
      EXPECT_EQ(Rows(), c.counts[i]);
    }
    EXPECT_EQ(Words(), WordRun(u"ab", c.matches));
  }
}

TEST_F(SearchCatalogue, KeywordInAnotherScriptSwitchesTheDictionaryBeforeTheListIsBuilt) {
  struct Case {
    std::u16string text;
    const char16_t* id;
    std::u16string first;
  };
  const Case cases[] = {{u"\u4e2d", u"zh_ug", u"\u4e2d"}, {u"ap", u"en_ug", u"apple"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ns::Utf16ToUtf8(c.id));
    Globals::ResetForTests();
    MakeFonts();
    Start("ug_en");
    ASSERT_EQ(screen->uKeyword->InputView(), screen->Keyboard);
    ui.Type(c.text);
    EXPECT_EQ(CurrentId(), c.id);
    EXPECT_EQ(changes, 1);
    ASSERT_FALSE(Words().empty());
    EXPECT_EQ(Words().front(), c.first);
    EXPECT_EQ(screen->uCurrentDictLabel->Text(), TextUtil::Localize(std::u16string(c.id) + u" name"));
    EXPECT_EQ(screen->uKeyword->InputView(), nullptr);
    EXPECT_EQ(screen->uKeyword->InputAccessoryView(), screen->AccessoryBar);
    EXPECT_EQ(screen->uKeyword->BaseWritingDirection(), ui::WritingDirection::LeftToRight);
  }
}

// In the application's script mode the field writes right to left only over a Uyghur-source
// dictionary; each case starts from a fresh screen so that neither inherits the other's direction.
TEST_F(SearchCatalogue, KeywordDirectionFollowsTheCurrentDictionarysSource) {
  struct Case {
    const char* id;
    std::u16string text;
    ui::WritingDirection direction;
  };
  const Case cases[] = {{"ug_en", u"\u0628\u0627", ui::WritingDirection::RightToLeft},  // با
                        {"en_ug", u"ap", ui::WritingDirection::LeftToRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Globals::ResetForTests();
    MakeFonts();
    Globals::SetScriptMode(1);
    Start(c.id);
    ui.Type(c.text);
    ASSERT_EQ(CurrentId(), ns::Utf8ToUtf16(c.id));
    EXPECT_FALSE(Words().empty());
    EXPECT_EQ(screen->uKeyword->BaseWritingDirection(), c.direction);
  }
}

TEST_F(SearchCatalogue, ReturnKeyOpensTheExactHeadwordOrTheWordOfAnotherSameSourceDictionary) {
  struct Case {
    std::u16string word;
    bool searchAll;
    std::vector<std::u16string> opened;
  };
  const Case cases[] = {
      // An exact headword opens the first row.
      {u"\u0628\u0627\u0634", false, {u"\u0628\u0627\u0634|row"}},
      // Only in the other Uyghur dictionary: a request, shown with that dictionary alone when
      // not every dictionary is searched.
      {u"\u0628\u0627\u0644\u0627\u0645", false, {u"\u0628\u0627\u0644\u0627\u0645|request|ug_zh"}},
      {u"\u0628\u0627\u0644\u0627\u0645", true, {u"\u0628\u0627\u0644\u0627\u0645|request"}},
      // A prefix only, held exactly nowhere: nothing opens.
      {u"\u0628\u0627", false, {}},
  };
  for (const auto& c : cases) {
    Globals::ResetForTests();
    MakeFonts();
    RegisterStandIns();
    Globals::SetSearchAllDictionaries(c.searchAll);
    opened.clear();
    entryViewOpened = 0;
    Start("ug_en");
    ui.Type(c.word);
    ui.TypeReturn();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(entryViewOpened, static_cast<int>(c.opened.size()));
    EXPECT_EQ(Globals::EntryShown(), !c.opened.empty());
    EXPECT_EQ(ui.Window()->FirstResponder(), nullptr);
  }
}

// A word typed in one language, then a dictionary of another chosen in the list: the return key
// goes back to a dictionary of the word's language before it opens or suggests anything.
TEST_F(SearchCatalogue, ReturnKeySwitchesToADictionaryOfTheWordsLanguageFirst) {
  struct Case {
    const char* name;
    bool autoDetect;
    std::u16string word;
    const char16_t* current;
    std::vector<std::u16string> opened;
    bool suggestions;
  };
  const Case cases[] = {
      {"a headword there opens", true, u"apple", u"en_ug", {u"apple|row"}, false},
      {"a misspelling gets that dictionary's suggestions", true, u"appel", u"en_ug", {}, true},
      {"without detection the chosen dictionary stays", false, u"apple", u"ug_en", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::ResetForTests();
    MakeFonts();
    RegisterStandIns();
    Globals::SetAutoDetectLanguage(c.autoDetect);
    opened.clear();
    Start("ug_en");
    ui.Type(c.word);
    Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"ug_en"), true);
    ASSERT_EQ(CurrentId(), u"ug_en");
    ui.TypeReturn();
    EXPECT_EQ(CurrentId(), c.current);
    EXPECT_EQ(screen->uCurrentDictLabel->Text(), TextUtil::Localize(std::u16string(c.current) + u" name"));
    EXPECT_EQ(opened, c.opened);
    const auto* suggestions = SourceAs<SpellingResultSource>();
    EXPECT_EQ(suggestions != nullptr, c.suggestions);
    if (suggestions) {
      const auto& words = suggestions->Candidates();
      EXPECT_NE(std::find(words.begin(), words.end(), u"apple"), words.end());
    }
  }
}

TEST_F(SearchCatalogue, ReturnKeyOffersSuggestionsAndATappedOneIsSearched) {
  Start("ug_en");
  ui.Type(u"\u0628\u0627\u0634\u0634");  // باشش: nothing begins with it, باش is near
  ui.TypeReturn();
  auto* source = SourceAs<SpellingResultSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_FALSE(source->Candidates().size() < 2);
  EXPECT_TRUE(Table().AllowsSelection());
  const auto suggestion = source->Candidates()[1];

  Table().Delegate()->RowSelected(Table(), ui::IndexPath::FromRowSection(1, 0));
  EXPECT_EQ(screen->uKeyword->Text(), suggestion);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), suggestion + u"|row");
}

TEST_F(SearchScreenTest, ReturnKeyShowsTheAfterReturnRowOnlyWhenNothingBeginsWithTheWord) {
  AddDictionary("en_ug", "en", "ug", {u"kitten", u"zebra"});
  Start("en_ug");
  ui.Type(u"qqqq");  // no headword near it
  ui.TypeReturn();
  const auto* notFound = SourceAs<Screen::SearchResultSourceNotFound>();
  ASSERT_NE(notFound, nullptr);
  EXPECT_TRUE(notFound->AfterReturn);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(CellText(0), TextUtil::Localize(Texts::SearchNotFoundAfterReturn));

  screen->uKeyword->BecomeFirstResponder();
  screen->myclear(nullptr);
  ui.Type(u"kit");  // a prefix with no suggestion keeps the prefix list
  ui.TypeReturn();
  EXPECT_NE(SourceAs<Screen::SearchResultSource>(), nullptr);
  EXPECT_TRUE(opened.empty());
}

TEST_F(SearchCatalogue, DraggingOrTappingHidesTheKeyboardAndTheTappedRowStillOpens) {
  Start("en_ug");
  ui.Type(u"b");
  ui.Display();
  const auto row = uitest::UiHarness::FrameInWindow(*Table().CellForRow(ui::IndexPath::FromRowSection(1, 0)));
  ui.Tap(ui::Point(row.origin.x + 20, row.origin.y + 20));
  ui.Pump();
  EXPECT_EQ(ui.Window()->FirstResponder(), nullptr);
  EXPECT_EQ(opened, std::vector<std::u16string>{u"boot|row"});

  for (const std::u16string text : {u"b", u"zz", u""}) {
    SCOPED_TRACE(ns::Utf16ToUtf8(text));
    screen->uKeyword->BecomeFirstResponder();
    screen->uKeyword->SetText(u"");
    ui.Type(text.empty() ? u"b" : text);
    if (text.empty()) ui.TypeReturn();  // b has suggestions? either way a delegate is installed
    screen->uKeyword->BecomeFirstResponder();
    Table().Delegate()->DraggingStarted(Table());
    EXPECT_EQ(ui.Window()->FirstResponder(), nullptr);
  }
}

TEST_F(SearchCatalogue, AFailingCurrentDictionaryShowsTheAlertAndChangesNothing) {
  Start("ug_en");
  ui.Type(u"\u0628\u0627");
  const auto source = Table().DataSource();
  const auto words = Words();
  Globals::Manager()->Current()->SetDatabase(nullptr);
  fs::remove(Folder() / (std::string("ug_en") + std::string(dictformat::kIndexExtension)));
  ui.Type(u"\u0634");
  EXPECT_EQ(ui.ShownAlerts().size(), 1u);
  EXPECT_EQ(Table().DataSource(), source);
  EXPECT_EQ(Words(), words);
  EXPECT_EQ(Rows(), static_cast<int>(words.size()));
  EXPECT_EQ(Table().Tag(), 0);
}

TEST_F(SearchCatalogue, AnUnopenableSameSourceDictionaryIsSkippedWithAConsoleLine) {
  Globals::SetSearchAllDictionaries(false);
  Start("ug_en");
  fs::remove(Folder() / (std::string("ug_zh") + std::string(dictformat::kIndexExtension)));
  ui.Type(u"\u0628\u0627\u0644\u0627\u0645");
  ui.TypeReturn();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(ui.ShownAlerts().empty());
  EXPECT_NE(SourceAs<SpellingResultSource>(), nullptr);  // بالا is near
}

TEST_F(SearchCatalogue, ResultRowsReadTheDictionaryTheyWereBuiltOver) {
  Start("ug_en");
  ui.Type(u"\u0628\u0627");
  Globals::Manager()->SetCurrent(Globals::Manager()->FindById(u"ug_zh"));
  auto cell = std::dynamic_pointer_cast<CandidateCell>(
      Table().DataSource()->GetCell(Table(), ui::IndexPath::FromRowSection(1, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->labelMeaning->Text(), u"d:\u0628\u0627\u0644\u0627#21");
}

// The computer's keyboard docks its switch button above the tab bar: the list scrolled to its end
// with the wheel (a drag would hide the keyboard) shows its last row whole above the button.
TEST_F(SearchCatalogue, TheLastRowComesFullyAboveTheAccessoryBar) {
  Start("ug_en", true);
  screen->OnKeyboardSwitchKey();
  ui.Type(u"\u0626\u0627");
  ui.Advance(1);
  const auto& area = ui::KeyboardArea::Shared();
  ASSERT_EQ(area.ShownAccessoryView(), screen->AccessoryBar);
  const ui::Rect table = uitest::UiHarness::FrameInWindow(Table());
  ASSERT_LT(area.Frame().MinY(), table.MaxY()) << "the bar stands over the table";
  for (int turn = 0; turn < 30; ++turn) {
    ui.App().ScrollWheel(ui::Point{table.MidX(), table.MidY()}, ui::Point{0, 200});
    ui.Pump();
  }
  ASSERT_EQ(Rows(), 21);
  const auto last = Table().CellForRow(ui::IndexPath::FromRowSection(20, 0));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(uitest::UiHarness::FrameInWindow(*last).MaxY(), area.Frame().MinY());
  ui.Display();
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  render::Renderer::WriteScreenPng(OutputFolder() / "SearchScreen-last-row-accessory.png", 2);
}

TEST_F(SearchCatalogue, KeyboardsFollowTheSourceLanguageAndTheSwitchActions) {
  Start("ug_en");
  screen->uDictListButton->Clicked().Raise(*screen->uDictListButton);  // the drawer's toggle
  EXPECT_EQ(toggled, 1);
  ASSERT_NE(screen->Keyboard, nullptr);
  EXPECT_EQ(screen->Keyboard->TargetField(), screen->uKeyword);
  EXPECT_EQ(screen->Keyboard->ReturnKeyKind(), KeyboardUIView::kSearchReturnKey);
  EXPECT_EQ(screen->uKeyword->InputView(), screen->Keyboard);

  screen->OnKeyboardSwitchKey();
  EXPECT_EQ(screen->uKeyword->InputView(), nullptr);
  ASSERT_NE(screen->AccessoryBar, nullptr);
  EXPECT_EQ(screen->uKeyword->InputAccessoryView(), screen->AccessoryBar);
  EXPECT_TRUE(screen->uKeyword->IsFirstResponder());
  ASSERT_EQ(screen->AccessoryBar->Subviews().size(), 1u);
  auto button = std::dynamic_pointer_cast<ui::Button>(screen->AccessoryBar->Subviews()[0]);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Frame(), ui::Rect(0, 0, 60, 30));

  button->SendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(screen->uKeyword->InputView(), screen->Keyboard);
  EXPECT_TRUE(screen->uKeyword->IsFirstResponder());

  screen->OnKeyboardSwitchKey();
  Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"ug_zh"), true);
  EXPECT_EQ(screen->uKeyword->InputView(), screen->Keyboard);  // the rule again
  Globals::SelectDictionaryAction()(Globals::Manager()->FindById(u"en_ug"), true);
  EXPECT_EQ(screen->uKeyword->InputView(), nullptr);
  EXPECT_EQ(screen->uKeyword->InputAccessoryView(), screen->AccessoryBar);
}

class ProverbTest : public SearchScreenTest {
 protected:
  ProverbTest() {
    AddDictionary("ug_en", "ug", "en", {u"\u0628\u0627\u0634"});
    Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 20));  // the proverb's
  }

  // A finger on the panel's top drags down by `travel` points (to the window's bottom when none
  // is given) through the input routing, lets go, and the panel springs back.
  void Pull(double travel = 0) {
    const ui::Rect panel = uitest::UiHarness::FrameInWindow(*screen->uScrollMaqal);
    const ui::Point from{panel.MidX(), panel.MinY() + 5};
    const double bottom = ui.Window()->Bounds().MaxY() - 1;
    const ui::Point to{from.x, travel > 0 ? from.y + travel : bottom};
    ASSERT_LE(to.y, bottom);
    ui.Pan(uitest::UiHarness::Line(from, to, 30));
    ui.Advance(1);
    EXPECT_EQ(screen->uScrollMaqal->ContentOffset(), ui::Point());
  }
  double Half() const { return static_cast<int>(screen->uScrollMaqal->Frame().size.height / 2); }
};

TEST_F(ProverbTest, AFingerThatTravelsHalfThePanelShowsAProverbOnRelease) {
  testsupport::WriteFile(Folder() / "Proverbs.txt", "first\nsecond\nthird\n");
  Start("ug_en");
  screen->SetRandomIndex([](std::size_t count) { return count - 1; });
  ui.Display();
  EXPECT_EQ(screen->uScrollMaqal->ContentSize().height, screen->uScrollMaqal->Frame().size.height + 1);
  const auto before = screen->uMaqalLabel->Text();
  Pull(Half() * 0.8);
  EXPECT_EQ(screen->uMaqalLabel->Text(), before);
  // From the panel's top to the window's bottom: the rubber band holds the panel itself well
  // short of half its height, the finger has gone further.
  Pull();
  EXPECT_EQ(screen->uMaqalLabel->Text(), TextUtil::Localize(u"third"));
  EXPECT_FALSE(screen->ProverbPulled);
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  ui.Display();
  render::Renderer::WriteScreenPng(std::filesystem::path(UYDICT_TEST_OUTPUT) /
                                       "SearchScreen-proverb-pulled.png",
                                   2);
}

TEST_F(ProverbTest, MissingEmptyOrUnreadableFilesLeaveTheLabel) {
  Start("ug_en");
  const auto before = screen->uMaqalLabel->Text();
  Pull();  // no file
  EXPECT_EQ(screen->uMaqalLabel->Text(), before);
  EXPECT_FALSE(screen->Proverbs);
  fs::create_directories(Folder() / "Proverbs.txt");  // unreadable
  Pull();
  EXPECT_FALSE(screen->Proverbs);
  fs::remove(Folder() / "Proverbs.txt");
  testsupport::WriteFile(Folder() / "Proverbs.txt", "");
  Pull();
  EXPECT_EQ(screen->uMaqalLabel->Text(), before);
  EXPECT_TRUE(screen->Proverbs);
  screen->DidReceiveMemoryWarning();
  EXPECT_FALSE(screen->Proverbs);
  testsupport::WriteFile(Folder() / "Proverbs.txt", "only\n");
  Pull();
  EXPECT_EQ(screen->uMaqalLabel->Text(), TextUtil::Localize(u"only"));
}

TEST_F(SearchCatalogue, EditMenuClearsPastesAndCopies) {
  Start("en_ug");
  auto& menu = ui::MenuController::Shared();
  screen->uActionButton->Clicked().Raise(*screen->uActionButton);
  ASSERT_TRUE(menu.MenuVisible());
  // Beside the field, not over the text it acts on: above it, where the room reaches.
  ASSERT_NE(menu.MenuView(), nullptr);
  const ui::Rect shown = uitest::UiHarness::FrameInWindow(*menu.MenuView());
  const ui::Rect field = uitest::UiHarness::FrameInWindow(*screen->uKeyword);
  EXPECT_EQ(shown.MaxY(), field.MinY() - ui::MenuController::kGap);
  EXPECT_GE(shown.MinY(), ui::MenuController::kMargin);
  ASSERT_EQ(menu.MenuItems().size(), 3u);
  EXPECT_EQ(menu.MenuItems()[0]->Action(), "myclear:");
  EXPECT_EQ(menu.MenuItems()[1]->Action(), "mypaste:");
  EXPECT_EQ(menu.MenuItems()[2]->Action(), "mycopy:");
  EXPECT_TRUE(screen->IsFirstResponder());
  screen->uActionButton->Clicked().Raise(*screen->uActionButton);
  EXPECT_FALSE(menu.MenuVisible());
  EXPECT_EQ(menuRestored, 1);

  const auto board = ui::Pasteboard::General();
  const auto before = board->ChangeCount();
  screen->mycopy(nullptr);  // empty field
  EXPECT_EQ(board->ChangeCount(), before);
  screen->mypaste(nullptr);  // empty pasteboard
  EXPECT_EQ(screen->uKeyword->Text(), u"");
  EXPECT_TRUE(screen->uKeyword->IsFirstResponder());

  board->SetString(u"boot\n");
  screen->mypaste(nullptr);
  EXPECT_EQ(Words(), std::vector<std::u16string>{u"boot"});
  EXPECT_EQ(Table().Tag(), 1);
  // The pasteboard holds the text already: only its change count shows that the copy wrote.
  const auto pasted = board->ChangeCount();
  screen->mycopy(nullptr);
  EXPECT_EQ(board->ChangeCount(), pasted + 1);
  // The one-line field took the line break as a space.
  EXPECT_EQ(board->String(), u"boot ");
  board->SetString(u"ice\ncream\r\nbar");
  screen->mypaste(nullptr);
  EXPECT_EQ(screen->uKeyword->Text(), u"ice cream bar") << "a text of three lines pasted";
  // The search runs on what the field shows, not on the copied lines.
  board->SetString(u"ice\ncream");
  screen->mypaste(nullptr);
  EXPECT_EQ(Words(), std::vector<std::u16string>{u"ice cream"});
  screen->myclear(nullptr);
  EXPECT_EQ(screen->uKeyword->Text(), u"");
  EXPECT_FALSE(screen->uMaqalLabel->Hidden());
  EXPECT_TRUE(screen->uKeyword->IsFirstResponder());
}

TEST_F(SearchCatalogue, MemoryWarningClosesEveryDictionaryButTheCurrentOne) {
  Start("ug_en");
  for (const auto& group : Globals::Manager()->Groups()) {
    for (const auto& handle : group) handle->GetDatabase();
  }
  ui.Type(u"\u0626\u0627");
  screen->DidReceiveMemoryWarning();
  for (const auto& group : Globals::Manager()->Groups()) {
    for (const auto& handle : group) {
      EXPECT_EQ(handle->Database() != nullptr, handle == Globals::Manager()->Current());
    }
  }
  ScrollToEnd();
  EXPECT_EQ(Rows(), 18);
}

}  // namespace
}  // namespace uydict::testing

namespace uydict::testing {
namespace {

// The labels under a view that show a text: not hidden, nor under a hidden view.
void ShownLabels(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::Label>>& out) {
  if (view->Hidden()) return;
  if (const auto label = std::dynamic_pointer_cast<ui::Label>(view); label && !label->Text().empty()) {
    out.push_back(label);
  }
  for (const auto& subview : view->Subviews()) ShownLabels(subview, out);
}

// Pictures of the screen's states for review, in the tests' output folder, looked at where each
// text must be: the current dictionary's name, the proverb on the empty field, and every text of
// every row wholly in view (keywords, meanings, the not-found and suggestion rows), each in its
// label's colour inside its label.
TEST_F(SearchCatalogue, PicturesOfTheScreensStates) {
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  // The fonts start-up makes that the fixture does not: without them the proverb and every
  // row's meaning show nothing.
  Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 20));
  Globals::SetTextFont(ui::Font::Named(Globals::TextFontName(), 17));
  Globals::SetSmallFont(ui::Font::Named(Globals::TextFontName(), 12));
  Globals::SetSystemTextFont(ui::Font::System(17));
  Start("ug_en");
  const auto root = screen->View();
  const auto picture = [&](const std::string& name, int rows) {
    SCOPED_TRACE(name);
    ui.Display();
    const auto bitmap = render::Renderer::PaintView(*root, 2);
    bitmap.WritePng(OutputFolder() / ("SearchScreen-" + name + ".png"));
    const auto inRoot = [&](const ui::View& view) { return view.ConvertRectToView(view.Bounds(), root.get()); };
    std::vector<std::shared_ptr<ui::Label>> labels{screen->uCurrentDictLabel};
    if (rows == 0) {
      EXPECT_FALSE(screen->uMaqalLabel->Hidden()) << "no proverb on the empty field";
      labels.push_back(screen->uMaqalLabel);
    }
    const ui::Rect table = inRoot(Table());
    int whole = 0;
    for (const auto& cell : Table().VisibleCells()) {
      const ui::Rect row = inRoot(*cell);
      if (row.MinY() < table.MinY() || row.MaxY() > table.MaxY()) continue;
      ++whole;
      const std::size_t before = labels.size();
      ShownLabels(cell, labels);
      EXPECT_GT(labels.size(), before) << "a row without a text";
    }
    EXPECT_EQ(whole, rows) << "rows wholly in view";
    for (const auto& label : labels) {
      const ui::Color& c = label->TextColor();
      EXPECT_TRUE(rendertest::TextShows(bitmap, inRoot(*label), {c.red, c.green, c.blue, 1}))
          << "no text in its label: " << ns::Utf16ToUtf8(label->Text());
    }
  };
  picture("proverb-panel", 0);
  struct Step {
    const char* name;
    std::u16string typed;
    bool ret;
    int rows;
  };
  const Step steps[] = {
      {"uyghur-prefix", u"\u0626\u0627", false, 6},
      {"english-prefix", u"b", false, 2},
      {"chinese-prefix", u"\u4e2d", false, 3},
      {"not-found", u"qqqq", false, 2},
      {"suggestions", u"\u0628\u0627\u0634\u0634", true, 2},
  };
  for (const auto& step : steps) {
    screen->uKeyword->BecomeFirstResponder();
    screen->myclear(nullptr);
    ui.Type(step.typed);
    if (step.ret) ui.TypeReturn();
    picture(step.name, step.rows);
  }
  ASSERT_NE(screen->AccessoryBar, nullptr);
  render::Renderer::WriteViewPng(*screen->AccessoryBar, OutputFolder() / "SearchScreen-accessory-button.png", 2);
}

// A pasted keyword far longer than the field: on the field's one line, with the caret in view,
// both while it is edited and once the keyboard is gone (cut), never drawn over the dictionary's
// name below the field.
TEST_F(SearchCatalogue, ALongKeywordStaysOnTheFieldsLineClearOfTheDictionaryName) {
  render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH);
  render::Renderer::InstallTextMeasurement();
  Start("en_ug");
  std::u16string keyword;
  while (keyword.size() < 200) keyword += u"apple book boot ";
  keyword.resize(200);
  ui::Pasteboard::General()->SetString(keyword);
  ASSERT_TRUE(screen->uKeyword->SendAction("paste:", nullptr));
  ASSERT_EQ(screen->uKeyword->Text(), keyword);
  const auto& field = *screen->uKeyword;
  auto& root = *screen->View();
  const ui::Rect fieldFrame = field.ConvertRectToView(field.Bounds(), &root);
  const ui::Rect label =
      screen->uCurrentDictLabel->ConvertRectToView(screen->uCurrentDictLabel->Bounds(), &root);
  const fs::path out = UYDICT_TEST_OUTPUT;
  fs::create_directories(out);
  for (const std::string state : {"long-keyword", "long-keyword-cut"}) {
    SCOPED_TRACE(state);
    ui.Display();
    EXPECT_EQ(field.Editor()->Measure().LineCount(), 1);
    if (field.IsFirstResponder()) {
      const ui::Rect caret = field.Editor()->ConvertRectToView(field.Editor()->CaretView()->Frame(), &root);
      EXPECT_TRUE(field.Editor()->CaretVisible());
      EXPECT_GE(caret.MinX(), fieldFrame.MinX());
      EXPECT_LE(caret.MaxX(), fieldFrame.MaxX());
    }
    const fs::path file = out / ("SearchScreen-" + state + ".png");
    render::Renderer::WriteViewPng(root, file, 2);
    const auto picture = render::Bitmap::ReadPng(file, 2);
    // The keyword is black; the dictionary's name is slate: no black between the field and the
    // name's bottom.
    const ui::Rect below(label.MinX(), fieldFrame.MaxY() + 0.5, label.Width(),
                         label.MaxY() - fieldFrame.MaxY() - 0.5);
    bool black = false;
    const double s = picture.Scale();
    for (int y = static_cast<int>(below.MinY() * s); y < static_cast<int>(below.MaxY() * s); ++y) {
      for (int x = static_cast<int>(below.MinX() * s); x < static_cast<int>(below.MaxX() * s); ++x) {
        black = black || rendertest::Rgba::FromPixel(picture.Pixel(x, y)).Near({0, 0, 0, 1}, 0.15);
      }
    }
    EXPECT_FALSE(black);
    screen->HideKeyboard();
  }
}

}  // namespace
}  // namespace uydict::testing
