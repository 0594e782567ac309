// The spelling-suggestion list on a real table in the window: rows and heights, the header's
// message, taps on the header and on suggestions, dragging, and how suggestions are shown by the
// dictionary's source language.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/SpellingResultSource.h"
#include "app/views/SpellingReultDelegate.h"
#include "data/DictionaryHandle.h"
#include "data/DictionaryInfo.h"
#include "platform/ns/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "script/ScriptConverter.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"

namespace uydict {
namespace {

using testing::Row;

// Only the Id and the source language are set. The tests rely on nothing else in the handle, whose
// second constructor argument is null.
std::shared_ptr<DictionaryHandle> Dictionary(int sourceLanguage, std::u16string id) {
  auto info = std::make_shared<DictionaryInfo>();
  info->SetId(std::move(id));
  info->SetSourceLanguage(sourceLanguage);
  return std::make_shared<DictionaryHandle>(std::move(info), nullptr);
}

// The words are numbered from 1: Words(3) gives "بالا1", "بالا2" and "بالا3", and a count of 0
// gives an empty list.
std::vector<std::u16string> Words(int count) {
  std::vector<std::u16string> words;
  for (int i = 1; i <= count; ++i) words.push_back(u"بالا" + ns::Utf8ToUtf16(std::to_string(i)));
  return words;
}

// The table fills a bare, shown view controller, and each Install replaces its data source and
// delegate.
class SpellingListTest : public testing::AppFixture {
 protected:
  SpellingListTest() {
    MakeFonts();
    controller = std::make_shared<ui::ViewController>();
    ui.Show(controller);
    table = ui::View::Create<ui::TableView>(controller->View()->Bounds());
    controller->View()->AddSubview(table);
  }

  // The screens hand each of the pair its own copy of the suggestions.
  void Install(const std::vector<std::u16string>& words, const std::shared_ptr<DictionaryHandle>& dictionary,
               bool defineMode, std::optional<DictionaryList> dictionaries,
               SpellingReultDelegate::WordCallbackType wordCallback,
               SpellingReultDelegate::EntryCallbackType entryCallback) {
    // "بالاا" is the query passed to the source; the header test looks for its shaped form on the
    // header's first line.
    table->SetDataSource(std::make_shared<SpellingResultSource>(words, dictionary, u"بالاا", defineMode));
    // The delegate maps a tapped row to a word from its own copy of the list.
    table->SetDelegate(std::make_shared<SpellingReultDelegate>(words, std::move(dictionaries),
                                                               std::move(wordCallback),
                                                               std::move(entryCallback)));
    // The data is reloaded and then displayed, so cells exist and have frames before any tap or
    // lookup.
    table->ReloadData();
    ui.Display();
  }

  void TapRow(int row) {
    const auto cell = table->CellForRow(Row(row));
    ASSERT_NE(cell, nullptr) << row;
    const ui::Rect frame = uitest::UiHarness::FrameInWindow(*cell);
    ui.Tap({frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
  }

  // The header's label is the first Label among the cell's subviews. If there is none, a
  // logic_error is thrown, which gtest reports as a failed test.
  static const ui::Label& HeaderLabel(const ui::TableViewCell& cell) {
    for (const auto& view : cell.Subviews()) {
      if (auto* label = dynamic_cast<const ui::Label*>(view.get())) return *label;
    }
    throw std::logic_error("no header label");
  }

  std::shared_ptr<ui::ViewController> controller;
  std::shared_ptr<ui::TableView> table;
};

TEST_F(SpellingListTest, AHeaderRowThenOneRowPerSuggestion) {
  struct Case {
    int suggestions;
    bool defineMode;
    std::u16string_view message;
  };
  // The message depends on two things: whether there is one suggestion or several, and whether
  // define mode is on. These four cases cover each combination.
  const Case cases[] = {
      {1, false, Texts::SpellingOneSuggestion},
      {15, false, Texts::SpellingSeveralSuggestions},
      {1, true, Texts::SpellingOneSuggestionDefine},
      {2, true, Texts::SpellingSeveralSuggestionsDefine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suggestions);
    Install(Words(c.suggestions), Dictionary(0, u"ug_en"), c.defineMode, std::nullopt, {}, {});
    // There is one header row plus one row per suggestion, so 15 suggestions give 16 rows.
    ASSERT_EQ(table->RowsInSection(0), c.suggestions + 1);
    EXPECT_EQ(table->RectForRow(Row(0)).size.height, 80);
    EXPECT_EQ(table->RectForRow(Row(1)).size.height, 45);

    const auto header = table->CellForRow(Row(0));
    ASSERT_NE(header, nullptr);
    // The header does not take touches, which is why a tap on row 0 reaches neither callback.
    EXPECT_FALSE(header->UserInteractionEnabled());
    EXPECT_EQ(header->BackgroundColor(), Globals::PaleBackground());
    const ui::Label& label = HeaderLabel(*header);
    const std::u16string& text = label.Text();
    // The first line names the word; the message follows the line break.
    const auto lineBreak = text.find(u'\n');
    ASSERT_NE(lineBreak, std::u16string::npos);
    EXPECT_NE(text.substr(0, lineBreak).find(Globals::Converter().ShapeArabic(u"بالاا")),
              std::u16string::npos);
    EXPECT_EQ(text.substr(lineBreak + 1), TextUtil::Localize(c.message));
    EXPECT_EQ(label.Font(), Globals::LabelFont());
    EXPECT_EQ(label.TextColor(), ui::Color::Rgba(128.0 / 255, 0, 0));
    EXPECT_EQ(label.TextAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(label.NumberOfLines(), 0);
    // The label is inset by 10 on each side and is 85 tall, taller than the header's 80-point row.
    EXPECT_EQ(label.Frame(), ui::Rect(10, 0, header->Frame().size.width - 20, 85));
  }
}

// Row r passes words[r-1]: TapRow(2) gives words[1]. The selection must also be cleared after the
// tap.
TEST_F(SpellingListTest, ATapPassesTheTappedSuggestionNeverTheHeader) {
  const auto words = Words(3);
  std::vector<std::u16string> tappedWords;
  Install(words, Dictionary(0, u"ug_en"), false, std::nullopt,
          [&](const std::u16string& word) { tappedWords.push_back(word); }, {});
  TapRow(0);
  EXPECT_TRUE(tappedWords.empty());
  TapRow(2);
  EXPECT_EQ(tappedWords, std::vector<std::u16string>{words[1]});
  EXPECT_FALSE(table->IndexPathForSelectedRow().has_value());

  // With an entry callback the word callback is not called; the list goes with the request.
  const DictionaryList pages{Dictionary(0, u"ug_en"), Dictionary(0, u"ug_zh")};
  std::vector<DictEntry> entries;
  DictionaryList passed;
  Install(words, pages[0], true, pages,
          [&](const std::u16string& word) { tappedWords.push_back(word); },
          [&](const DictEntry& entry, const DictionaryList& list) {
            entries.push_back(entry);
            passed = list;
          });
  TapRow(0);
  TapRow(3);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Word, words[2]);
  EXPECT_EQ(entries[0].Position, -1);
  EXPECT_EQ(entries[0].DefinitionOffset, -1);
  EXPECT_EQ(entries[0].DefinitionLength, -1);
  ASSERT_EQ(passed.size(), 2u);
  EXPECT_EQ(passed[0].get(), pages[0].get());
  EXPECT_EQ(passed[1].get(), pages[1].get());
  EXPECT_EQ(tappedWords.size(), 1u);
}

TEST_F(SpellingListTest, DraggingTheListHidesTheKeyboard) {
  int hidden = 0;
  Globals::SetHideKeyboardAction([&] { ++hidden; });
  Install(Words(15), Dictionary(1, u"en_ug"), false, std::nullopt, {}, {});
  // The drag runs from y 450 to y 250 in 10 steps, yet the keyboard-hiding action must run exactly
  // once, not once per step.
  ui.Pan(uitest::UiHarness::Line({160, 450}, {160, 250}, 10));
  EXPECT_EQ(hidden, 1);
}

// Words from source language 0 are localised, right-aligned and set in LargeFont. Any other
// language is shown unchanged, left-aligned, in the system font.
TEST_F(SpellingListTest, SuggestionsOfLanguageZeroAreShapedOthersShownAsTheyAre) {
  struct Case {
    int sourceLanguage;
    std::u16string word;
    std::u16string shown;
    ui::TextAlignment alignment;
    ui::Font font;
  };
  const Case cases[] = {
      {0, u"بالا", TextUtil::Localize(u"بالا"), ui::TextAlignment::Right, Globals::LargeFont()},
      {1, u"book", u"book", ui::TextAlignment::Left, Globals::SystemLargeFont()},
      {2, u"书", u"书", ui::TextAlignment::Left, Globals::SystemLargeFont()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sourceLanguage);
    // With a single word, row 1 is that word's cell.
    Install({c.word}, Dictionary(c.sourceLanguage, u"d"), false, std::nullopt, {}, {});
    const auto cell = table->CellForRow(Row(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->TextLabel()->Text(), c.shown);
    EXPECT_EQ(cell->TextLabel()->TextAlignment(), c.alignment);
    EXPECT_EQ(cell->TextLabel()->Font(), c.font);
    EXPECT_EQ(cell->BackgroundColor(), Globals::PaleBackground());
    EXPECT_TRUE(cell->UserInteractionEnabled());
  }
}

}  // namespace
}  // namespace uydict
