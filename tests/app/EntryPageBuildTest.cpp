// Building the entry page: the blocks of each dictionary in list order, the layout numbers, the
// fonts and alignments by language and mode, the not-found lines and the suggestion table, the
// history and bookmark work items.

#include <algorithm>
#include <future>
#include <memory>

#include "app/Texts.h"
#include "data/FavoritesStore.h"
#include "data/HistoryStore.h"
#include "platform/ns/Console.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toolbar.h"
#include "script/TextUtil.h"
#include "tests/app/EntryPageTest.h"
#include "tests/app/TestOutput.h"
#include "tests/render/Pixels.h"

namespace uydict::testing {
namespace {

const std::u16string kSalam = u"سالام";

class EntryPageBuildTest : public EntryPageTest {
 protected:
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  std::vector<std::u16string> Headwords() const {
    std::vector<std::u16string> out;
    for (const auto& label : Labels()) {
      if (label->TextColor() == ui::Color::Rgba(0, 159.0 / 255, 247.0 / 255)) {
        out.push_back(label->Text());
      }
    }
    return out;
  }
  std::vector<std::u16string> History() const {
    std::vector<std::u16string> out;
    for (const auto& e : *Globals::History().Entries()) out.push_back(e[0] + u"@" + e[1]);
    return out;
  }
};

TEST_F(EntryPageBuildTest, BlocksFollowTheListAndTheLayoutNumbers) {
  auto en = Dict("en", 1, 0, {{u"apple", u"ئالما"}, {u"Apple", u"شىركەت"}, {u"pear", u"نەشپۈت"}});
  auto en2 = Dict("en2", 1, 0, {{u"apple", u"ئالما مېۋىسى"}});
  ShowPrimary();
  page->ShowEntry(Request(u"apple"), {en2, en});
  Settle();

  // Two dictionaries in list order; the case variants of one dictionary a block each.
  EXPECT_EQ(Headwords(), (std::vector<std::u16string>{u"apple", u"Apple", u"apple"}));
  const auto labels = Labels();
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0]->Frame(), ui::Rect(10, 20, 298, 30));
  const auto defs = Definitions();
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_EQ(defs[0]->Frame().origin.y, 20 + 30 + 1);  // 10 under the headword, the separator
  EXPECT_EQ(defs[0]->Frame().size.width, 302);
  EXPECT_EQ(defs[0]->Dictionary(), en2);
  EXPECT_EQ(defs[1]->Dictionary(), en);
  // The next headword 10 below the sized definition.
  EXPECT_EQ(labels[1]->Frame().origin.y, defs[0]->Frame().MaxY() + 10);
  // Target 0, right-to-left in mode 1: the named font, right-aligned, converted.
  EXPECT_EQ(defs[0]->Font(), Globals::TextFont());
  EXPECT_EQ(defs[0]->TextAlignment(), ui::TextAlignment::Right);
  EXPECT_EQ(defs[0]->Text(), TextUtil::Localize(u"ئالما مېۋىسى"));
  EXPECT_FALSE(defs[0]->Editable());
  // Source 1: the system font, left.
  EXPECT_EQ(labels[0]->Font(), Globals::SystemLargeFont());
  EXPECT_EQ(labels[0]->TextAlignment(), ui::TextAlignment::Left);
  EXPECT_TRUE(labels[0]->AdjustsFontSizeToFitWidth());

  // One short entry: one point more than the scroll view.
  page->ShowEntry(Request(u"pear"), {en});
  const auto& scroll = *page->uScrollView();
  EXPECT_EQ(scroll.ContentSize().height, scroll.Frame().size.height + 1);
  EXPECT_TRUE(page->uAction()->Enabled());
  EXPECT_TRUE(page->uDefinition()->Enabled());
}

TEST_F(EntryPageBuildTest, HeadwordFontsAndAlignmentsByLanguageAndMode) {
  struct Case {
    int mode;
    int src;
    int tgt;
    bool namedHeadword;
    ui::TextAlignment headword;
    bool namedDefinition;
    ui::TextAlignment definition;
  };
  const Case cases[] = {
      {1, 0, 1, true, ui::TextAlignment::Right, false, ui::TextAlignment::Left},
      {2, 0, 1, false, ui::TextAlignment::Left, false, ui::TextAlignment::Left},
      {1, 1, 0, false, ui::TextAlignment::Left, true, ui::TextAlignment::Right},
      // A right-to-left target other than 0: converted, but the system font and left.
      {1, 1, 3, false, ui::TextAlignment::Left, false, ui::TextAlignment::Left},
  };
  ShowPrimary();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    Globals::SetScriptMode(c.mode);
    auto d = Dict("d" + std::to_string(n++), c.src, c.tgt, {{kSalam, u"سۆز مەنىسى"}});
    page->ShowEntry(Request(kSalam), {d});
    const auto labels = Labels();
    const auto defs = Definitions();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(labels[0]->Font(), c.namedHeadword ? Globals::LargeFont() : Globals::SystemLargeFont());
    EXPECT_EQ(labels[0]->TextAlignment(), c.headword);
    EXPECT_EQ(labels[0]->Text(), c.src == 0 ? TextUtil::Localize(kSalam) : kSalam);
    EXPECT_EQ(defs[0]->Font(), c.namedDefinition ? Globals::TextFont() : Globals::SystemTextFont());
    EXPECT_EQ(defs[0]->TextAlignment(), c.definition);
    const bool converted = TextUtil::IsRightToLeft(c.tgt);
    EXPECT_EQ(defs[0]->Text(), converted ? TextUtil::Localize(u"سۆز مەنىسى") : u"سۆز مەنىسى");
  }
  Globals::SetScriptMode(1);
}

TEST_F(EntryPageBuildTest, PronunciationLineOnlyForSplitDefinitionsThatHaveOne) {
  auto split = Dict("zh", 2, 0, {{u"中", std::u16string(u"zhong\0ئوتتۇرا", 13)},
                                 {u"国", std::u16string(u"\0دۆلەت", 6)}}, true);
  ShowPrimary();
  page->ShowEntry(Request(u"中"), {split});
  auto labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1]->Text(), u"zhong");
  EXPECT_EQ(labels[1]->Frame(), ui::Rect(10, 20 + 30 + 1 + 5, 298, 25));
  EXPECT_EQ(labels[1]->Font(), Globals::SystemTextFont());
  EXPECT_EQ(Definitions()[0]->Frame().origin.y, 20 + 30 + 1 + 5 + 25);
  EXPECT_EQ(Definitions()[0]->Text(), TextUtil::Localize(u"ئوتتۇرا"));

  page->ShowEntry(Request(u"国"), {split});
  EXPECT_EQ(Labels().size(), 1u);  // an empty pronunciation gives no line
}

TEST_F(EntryPageBuildTest, ADefinePageCentresTheHeadwordAndDisablesBookmarkAndDefinition) {
  auto en = Dict("en", 1, 1, {{u"apple", u"a fruit"}});
  auto define = std::make_shared<Page>(true, true);
  ui.Show(define);
  page = define;
  define->ShowEntry(Request(u"apple"), {en});
  Settle();
  EXPECT_EQ(Labels()[0]->TextAlignment(), ui::TextAlignment::Center);
  EXPECT_FALSE(define->uAddbookmarkButton()->Enabled());
  EXPECT_FALSE(define->uDefinition()->Enabled());
  EXPECT_TRUE(define->uAction()->Enabled());
  define->ShowEntry(Request(u"nothing"), {en});
  Settle();
  EXPECT_FALSE(define->uAction()->Enabled());
  EXPECT_EQ(Labels()[1]->Text(), TextUtil::Localize(Texts::NotFoundDefineMessage));
}

TEST_F(EntryPageBuildTest, NotFoundShowsSuggestionsOrTheTwoLinesAndARebuildClearsThePage) {
  auto ug = Dict("ug", 0, 1, {{kSalam, u"hello"}, {u"سالاق", u"x"}, {u"كىتاب", u"book"}});
  ShowPrimary();
  const auto& scroll = *page->uScrollView();
  const auto indicators = Of<ui::ImageView>(scroll);

  page->ShowEntry(Request(kSalam), {ug});
  ASSERT_FALSE(Labels().empty());

  // Suggestions off: the two lines.
  Globals::SetSpellingSuggestions(false);
  page->ShowEntry(Request(u"سالان"), {ug});
  auto labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_TRUE(Definitions().empty());
  EXPECT_EQ(Of<ui::View>(scroll).size(), 2 + indicators.size());  // no separator left
  EXPECT_EQ(Of<ui::ImageView>(scroll), indicators);
  EXPECT_EQ(labels[0]->Frame(), ui::Rect(0, 20, scroll.Frame().size.width, 35));
  EXPECT_EQ(labels[0]->Text(), u"«" + TextUtil::Localize(u"سالان") + u"»");
  EXPECT_EQ(labels[0]->Font(), Globals::TextFont());
  EXPECT_EQ(labels[1]->Frame(), ui::Rect(0, 60, scroll.Frame().size.width, 25));
  EXPECT_EQ(labels[1]->TextColor(), ui::Color::Rgba(128.0 / 255, 0, 0));
  EXPECT_EQ(labels[1]->Text(), TextUtil::Localize(Texts::NotFoundMessage));
  EXPECT_EQ(scroll.ContentSize(), scroll.Frame().size);
  EXPECT_FALSE(page->uAction()->Enabled());
  EXPECT_EQ(page->SuggestionTable(), nullptr);

  // Suggestions on: one table in the main view, with its header row, whatever the rebuilds.
  Globals::SetSpellingSuggestions(true);
  for (int i = 0; i < 3; ++i) page->ShowEntry(Request(u"سالان"), {ug});
  const auto table = page->SuggestionTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Of<ui::TableView>(*page->View()).size(), 1u);
  EXPECT_EQ(table->Frame(), ui::Rect(0, 0, 320, page->View()->Frame().size.height -
                                                    page->uActionBar()->Frame().size.height));
  ASSERT_GE(table->DataSource()->RowsInSection(*table, 0), 2);

  // Found again: the table goes.
  page->ShowEntry(Request(kSalam), {ug});
  EXPECT_TRUE(Of<ui::TableView>(*page->View()).empty());
}

// A looked-up selection may run over a line break: the page searches it as it is, and its
// not-found line shows it on one line between the marks, within the line's height.
TEST_F(EntryPageBuildTest, TheNotFoundLineShowsAWordWithALineBreakOnOneLine) {
  auto ug = Dict("ug", 0, 1, {{kSalam, u"hello"}});
  Globals::SetSpellingSuggestions(false);
  ShowPrimary();
  const struct {
    std::u16string word;
    std::u16string shown;
  } cases[] = {{u"سالان\nكىتان", u"سالان كىتان"}, {u"سالان\r\nكىتان", u"سالان كىتان"}, {u"سالان", u"سالان"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ns::Utf16ToUtf8(c.word));
    page->ShowEntry(Request(c.word), {ug});
    EXPECT_EQ(page->CurrentItem().Word, c.word);
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    const auto& line = *labels[0];
    EXPECT_EQ(line.Text(), u"«" + TextUtil::Localize(c.shown) + u"»");
    const double height =
        ui::TextMeasurement::Measure(line.Text(), line.TextStyleIn(ui::Size{line.Frame().Width(), 0})).height;
    EXPECT_LE(height, line.Frame().Height()) << "within its height";
  }
}

TEST_F(EntryPageBuildTest, AnotherWordOpensAtItsHeadwordTheSameWordKeepsItsPlace) {
  std::u16string longDefinition;
  for (int i = 0; i < 80; ++i) longDefinition += u"ئالما مېۋىسى\n";
  auto en = Dict("en", 1, 0, {{u"apple", longDefinition}, {u"pear", u"نەشپۈت"}});
  ShowPrimary();
  auto& scroll = *page->uScrollView();
  const auto scrolledDown = [&] {
    page->ShowEntry(Request(u"apple"), {en});
    scroll.SetContentOffset(ui::Point(0, scroll.MaximumContentOffset().y));
    ASSERT_GT(scroll.ContentOffset().y, scroll.Frame().size.height);
  };

  scrolledDown();
  const ui::Point place = scroll.ContentOffset();
  page->ShowEntry(Request(u"apple"), {en});
  EXPECT_EQ(scroll.ContentOffset(), place);

  // The same word from fewer dictionaries (search-all turned off): as far as the shorter page
  // reaches, not past its end.
  auto en2 = Dict("en2", 1, 0, {{u"apple", u"ئالما"}});
  page->ShowEntry(Request(u"apple"), {en, en2});
  scroll.SetContentOffset(ui::Point(0, scroll.MaximumContentOffset().y));
  page->ShowEntry(Request(u"apple"), {en});
  EXPECT_EQ(scroll.ContentOffset(), scroll.MaximumContentOffset());

  // After a long entry read to its end, a short one: its headword in view, not a blank page.
  page->ShowEntry(Request(u"pear"), {en});
  EXPECT_EQ(scroll.ContentOffset(), ui::Point());
  Settle();
  ui.Display();
  render::Renderer::WriteViewPng(*page->View(), std::filesystem::path(UYDICT_TEST_OUTPUT) /
                                                    "EntryShortAfterLong.png", 2);

  // Not found after a long entry: the two lines at the top as well.
  scrolledDown();
  page->ShowEntry(Request(u"plum"), {en});
  EXPECT_EQ(scroll.ContentOffset(), ui::Point());
}

TEST_F(EntryPageBuildTest, AnUnreadableDictionaryIsSkippedWithAConsoleLine) {
  auto console = std::make_shared<ns::Console>(ns::Console::Sink::Capture);
  const auto previous = ns::Console::Install(console);
  auto en = Dict("en", 1, 1, {{u"apple", u"a fruit"}});
  ShowPrimary();
  page->ShowEntry(Request(u"apple"), {Missing("gone", 1, 1), en});
  EXPECT_EQ(Definitions().size(), 1u);
  EXPECT_FALSE(console->Lines().empty());

  // The primary dictionary itself unreadable: no suggestions are asked of it, the two lines.
  Globals::SetSpellingSuggestions(true);
  page->ShowEntry(Request(u"apple"), {Missing("gone", 1, 1)});
  EXPECT_EQ(Labels().size(), 2u);
  EXPECT_EQ(page->SuggestionTable(), nullptr);
  ns::Console::Install(previous);
}

TEST_F(EntryPageBuildTest, HistoryRecordsThePrimaryPagesWordsUnderTheirOwnDictionary) {
  auto a = Dict("a", 1, 1, {{u"one", u"1"}});
  auto b = Dict("b", 1, 1, {{u"two", u"2"}});
  ShowPrimary();
  // Queued back to back: each item keeps its own dictionary.
  page->ShowEntry(Request(u"one"), {a});
  page->ShowEntry(Request(u"two"), {b});
  Settle();
  auto history = History();
  std::sort(history.begin(), history.end());
  EXPECT_EQ(history, (std::vector<std::u16string>{u"one@a", u"two@b"}));

  auto secondary = std::make_shared<Page>(true, false);
  secondary->View();
  secondary->ShowEntry(Request(u"one"), {b});
  Settle();
  EXPECT_EQ(History().size(), 2u);
}

// The history write runs on the pool, and the application may be torn down before it does (the
// end of a test, the end of the process): the write lands in the store of the application that
// queued it, never in the registry that came after it nor in one that is gone.
TEST_F(EntryPageBuildTest, AHistoryWriteQueuedBeforeTheTeardownStaysWithItsOwnApplication) {
  auto a = Dict("a", 1, 1, {{u"one", u"1"}});
  ShowPrimary();
  const std::weak_ptr<HistoryStore> torn = Globals::SharedHistory();
  {
    // More blockers than the pool has workers: the write waits behind them until the gate opens.
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    for (int i = 0; i < 64; ++i) ns::ThreadPool::Shared()->QueueWorkItem([opened] { opened.wait(); });
    page->ShowEntry(Request(u"one"), {a});
    Globals::ResetForTests();
    gate.set_value();
  }
  ns::ThreadPool::Shared()->WaitUntilDrained();
  EXPECT_EQ(History(), std::vector<std::u16string>{}) << "the torn-down page's word is in the next history";
  EXPECT_TRUE(torn.expired()) << "the torn-down store outlives its last write";

  // And racing the teardown, as a test's end does: the write never meets a registry or a store
  // that is going.
  for (int i = 0; i < 200; ++i) {
    Globals::SetManager(manager);
    page->ShowEntry(Request(u"one"), {a});
    Globals::ResetForTests();
  }
  ns::ThreadPool::Shared()->WaitUntilDrained();
  EXPECT_EQ(History(), std::vector<std::u16string>{});
}

TEST_F(EntryPageBuildTest, TheBookmarkCheckSetsTheButtonOnceItArrivesAndAStaleOneIsIgnored) {
  auto a = Dict("a", 1, 1, {{u"one", u"1"}, {u"two", u"2"}});
  FavoritesStore store;
  store.CreateDatabase();
  ASSERT_TRUE(store.Add(u"one", u"a"));
  for (bool secondary : {false, true}) {
    SCOPED_TRACE(secondary);
    page = std::make_shared<Page>(secondary, false);
    page->View();
    page->ShowEntry(Request(u"one"), {a});
    EXPECT_FALSE(page->uAddbookmarkButton()->Enabled());  // until the check arrives
    Settle();
    EXPECT_TRUE(page->IsBookmarked());
    EXPECT_TRUE(page->uAddbookmarkButton()->Enabled());
    EXPECT_EQ(page->uAddbookmarkButton()->Image(), ui::Image::Named(Texts::BookmarkedImage));
  }
  // The check of "one" arrives after the build for "two" (before or after that build's own):
  // dropped.
  page->ShowEntry(Request(u"one"), {a});
  ns::ThreadPool::Shared()->WaitUntilDrained();
  page->ShowEntry(Request(u"two"), {a});
  ui.Pump();
  EXPECT_FALSE(page->IsBookmarked());
  Settle();
  EXPECT_FALSE(page->IsBookmarked());
  EXPECT_TRUE(page->uAddbookmarkButton()->Enabled());
}

// The pictures, looked at where each thing must be: on a page with definitions every label (the
// headwords) and every definition shows its text in its colour inside its frame; the suggestion
// list's header and each suggestion row show theirs; the not-found page its two lines.
TEST_F(EntryPageBuildTest, PicturesOfEntryPages) {
  using rendertest::Rgba;
  auto ug1 = Dict("ug1", 0, 1, {{u"كىتاب", u"book; a written work"}});
  auto ug2 = Dict("ug2", 0, 2, {{u"كىتاب", u"书"}});
  auto en = Dict("en", 1, 0, {{u"book", u"كىتاب، دەپتەر"}});
  auto zh = Dict("zh", 2, 0, {{u"书", std::u16string(u"shu\0كىتاب", 9)}}, true);
  ShowPrimary();
  enum class Shows { Definitions, Suggestions, NotFound };
  struct Shot {
    const char* file;
    std::u16string word;
    DictionaryList list;
    bool suggestions;
    Shows shows;
    std::size_t labels;  // in the page's scroll view
  };
  const Shot shots[] = {{"EntryUyghur.png", u"كىتاب", {ug1, ug2}, false, Shows::Definitions, 2},
                        {"EntryEnglish.png", u"book", {en}, false, Shows::Definitions, 1},
                        {"EntryChinese.png", u"书", {zh}, false, Shows::Definitions, 2},
                        {"EntrySuggestions.png", u"كىتان", {ug1}, true, Shows::Suggestions, 0},
                        {"EntryNotFound.png", u"كىتان", {ug1}, false, Shows::NotFound, 2}};
  const auto inPage = [&](const ui::View& view) { return view.ConvertRectToView(view.Bounds(), page->View().get()); };
  for (const auto& s : shots) {
    SCOPED_TRACE(s.file);
    Globals::SetSpellingSuggestions(s.suggestions);
    page->ShowEntry(Request(s.word), s.list);
    Settle();
    ui.Display();
    const auto picture = render::Renderer::PaintView(*page->View(), 2);
    picture.WritePng(OutputFolder() / s.file);
    const auto shown = [&](const ui::View& view, const ui::Color& color) {
      return rendertest::TextShows(picture, inPage(view), Rgba::Of(color));
    };

    const auto labels = Labels();
    EXPECT_EQ(labels.size(), s.labels);
    for (const auto& label : labels) {
      EXPECT_TRUE(shown(*label, label->TextColor())) << ns::Utf16ToUtf8(label->Text());
    }
    const auto definitions = Definitions();
    EXPECT_EQ(definitions.size(), s.shows == Shows::Definitions ? s.list.size() : 0u);
    for (const auto& definition : definitions) {
      EXPECT_TRUE(shown(*definition, definition->TextColor())) << ns::Utf16ToUtf8(definition->Text());
    }
    const auto tables = Of<ui::TableView>(*page->View());
    ASSERT_EQ(tables.size(), s.shows == Shows::Suggestions ? 1u : 0u);
    if (s.shows != Shows::Suggestions) continue;
    auto& table = *tables[0];
    ASSERT_GE(table.RowsInSection(0), 2);
    for (int row = 0; row < table.RowsInSection(0); ++row) {
      SCOPED_TRACE(row);
      const auto cell = table.CellForRow(ui::IndexPath::FromRowSection(row, 0));
      ASSERT_NE(cell, nullptr);
      // A suggestion's text label, or the header row's own label.
      auto label = cell->TextLabel();
      for (const auto& own : Of<ui::Label>(*cell)) {
        if (!own->Text().empty()) label = own;
      }
      EXPECT_FALSE(label->Text().empty());
      EXPECT_TRUE(shown(*label, label->TextColor())) << ns::Utf16ToUtf8(label->Text());
    }
  }
}

}  // namespace
}  // namespace uydict::testing
