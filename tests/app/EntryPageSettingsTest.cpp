// The entry page's look-ups under each combination of the two settings that decide a word's
// language and which dictionaries a look-up shows (the application runs with both on): looking a
// selection up again, defining it, the definition button, the search screen's entry and its
// suggestions, the not-found lines. And the callbacks that stay with the page in the drawer when
// pages are opened over it.

#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "tests/app/EntryPageTest.h"

namespace uydict::testing {
namespace {

struct Settings {
  bool autoDetect;
  bool searchAll;
};
// The application's own first.
constexpr Settings kSettings[] = {{true, true}, {true, false}, {false, true}, {false, false}};

std::string Trace(const Settings& s) {
  return std::string("detection ") + (s.autoDetect ? "on" : "off") + ", every dictionary " +
         (s.searchAll ? "on" : "off");
}

class EntryPageSettingsTest : public EntryPageTest {
 protected:
  EntryPageSettingsTest() {
    // English first, so that it is current; a second English dictionary among the others.
    Catalogue({{enug, ugen, ugug}, {enug2}});
    ShowPrimary();
  }

  static void Apply(const Settings& s) {
    Globals::SetAutoDetectLanguage(s.autoDetect);
    Globals::SetSearchAllDictionaries(s.searchAll);
  }
  // The dictionaries of a page's blocks, in page order.
  static DictionaryList Blocks(const Page& shown) {
    DictionaryList out;
    for (const auto& view : Of<Page::UITextView2>(*shown.uScrollView())) {
      out.push_back(view->Dictionary());
    }
    return out;
  }
  // A long press on a word of the page's first definition, then a menu item.
  void Choose(const std::u16string& word, const std::string& action) {
    const auto definition = Definitions().at(0);
    const auto at = definition->Text().find(word);
    ASSERT_NE(at, std::u16string::npos);
    LongPressAt(*definition, at + 1);
    ASSERT_TRUE(ui::MenuController::Shared().Choose(action));
    ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
  }
  // The platform's dictionary view for an English word, else the define page of the Uyghur one.
  void ExpectDefinedBy(bool reference) {
    const auto presented = page->PresentedViewController();
    const auto view = std::dynamic_pointer_cast<ui::ReferenceLibraryViewController>(presented);
    const auto define = std::dynamic_pointer_cast<Page>(presented);
    EXPECT_EQ(view != nullptr, reference);
    EXPECT_EQ(define != nullptr, !reference);
    if (view) {
      EXPECT_EQ(view->Term(), u"DNA");
    }
    if (define) {
      EXPECT_TRUE(define->IsDefineMode());
      EXPECT_EQ(Blocks(*define), DictionaryList{ugug});
    }
    if (presented) {
      page->DismissViewController(false, {});
      ui.Advance(0.1);
    }
  }

  // "DNA" is a headword of every dictionary, so where a look-up went shows in its blocks; the
  // definition of "gene" in Uyghur names it.
  std::shared_ptr<DictionaryHandle> enug =
      Dict("enug", 1, 0, {{u"DNA", u"دىئوكسىرىبونۇكلېئىن كىسلاتا"},
                          {u"gene", u"ئىرسىيەت ئامىلى، DNA نىڭ بىر بۆلىكى"}});
  std::shared_ptr<DictionaryHandle> enug2 = Dict("enug2", 1, 0, {{u"DNA", u"ئىرسىيەت ماددىسى"}});
  std::shared_ptr<DictionaryHandle> ugen = Dict("ugen", 0, 1, {{u"DNA", u"deoxyribonucleic acid"}});
  std::shared_ptr<DictionaryHandle> ugug = Dict("ugug", 0, 0, {{u"DNA", u"ئىرسىيەت ماددىسى"}});
};

TEST_F(EntryPageSettingsTest, LookingASelectionUpAgainShowsEveryDictionaryOfItsLanguage) {
  page->ShowEntry(Request(u"gene"), {enug});
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Trace(s));
    Apply(s);
    Choose(u"DNA", "mysearch:");
    const auto lookUp = std::dynamic_pointer_cast<Page>(page->PresentedViewController());
    ASSERT_NE(lookUp, nullptr);
    EXPECT_FALSE(lookUp->IsDefineMode());
    // Detected, the word is English; otherwise it is taken to be in the definition's language.
    const auto& first = s.autoDetect ? enug : ugen;
    const auto& other = s.autoDetect ? enug2 : ugug;
    EXPECT_EQ(Blocks(*lookUp), (s.searchAll ? DictionaryList{first, other} : DictionaryList{first}));
    EXPECT_EQ(lookUp->PrimaryDictionary(), first);
    page->DismissViewController(false, {});
    ui.Advance(0.1);
  }
}

TEST_F(EntryPageSettingsTest, DefiningASelectionOrThePagesWordTakesTheWordsLanguage) {
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Trace(s));
    Apply(s);
    // An English word in a Uyghur definition.
    page->ShowEntry(Request(u"gene"), {enug});
    Choose(u"DNA", "mydefine:");
    ExpectDefinedBy(s.autoDetect);
    // The word of a page of a Uyghur dictionary.
    page->ShowEntry(Request(u"DNA"), {ugen});
    page->uDefinition()->Click();
    ui.Advance(ui::ViewController::kPresentationDuration + 0.1);
    ExpectDefinedBy(s.autoDetect);
  }
}

TEST_F(EntryPageSettingsTest, TheSearchScreensEntryAndATappedSuggestionShowTheSameDictionaries) {
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Trace(s));
    Apply(s);
    const DictionaryList expected = s.searchAll ? DictionaryList{enug, enug2} : DictionaryList{enug};
    Globals::ShowEntryFromSearchAction()(Request(u"DNA"));
    EXPECT_EQ(Blocks(*page), expected);

    Globals::ShowEntryFromSearchAction()(Request(u"DNX"));
    const auto table = page->SuggestionTable();
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->DataSource()->RowsInSection(*table, 0), 2);
    table->Delegate()->RowSelected(*table, ui::IndexPath::FromRowSection(1, 0));
    EXPECT_EQ(page->CurrentItem().Word, u"DNA");
    EXPECT_EQ(Blocks(*page), expected);
  }
}

TEST_F(EntryPageSettingsTest, TheNotFoundLineAndTheSuggestionsTakeTheWordsLanguage) {
  const auto plain = ui::Label(ui::Rect{}).Font();
  const auto zhug = Dict("zhug", 2, 0, {{u"Windows", u"مىكروسوفت مەشغۇلات سىستېمىسى"}});
  for (const auto& s : kSettings) {
    SCOPED_TRACE(Trace(s));
    Apply(s);
    // Nothing near either word: the two lines, the first in the shared font for a Uyghur word.
    struct Case {
      std::u16string word;
      std::shared_ptr<DictionaryHandle> dictionary;
      bool uyghur;
    };
    const Case cases[] = {{u"qqqq", ugen, !s.autoDetect}, {u"قققق", enug, s.autoDetect}};
    for (const auto& c : cases) {
      SCOPED_TRACE(ns::Utf16ToUtf8(c.word));
      page->ShowEntry(Request(c.word), {c.dictionary});
      const auto labels = Labels();
      ASSERT_EQ(labels.size(), 2u);
      EXPECT_EQ(labels[0]->Font(), c.uyghur ? Globals::TextFont() : plain);
    }
    // Three edits in seven: near enough for a Chinese word, not for an English one.
    page->ShowEntry(Request(u"Wixxxws"), {zhug});
    EXPECT_EQ(page->SuggestionTable() != nullptr, !s.autoDetect);
  }
}

// Only the page in the drawer registers: a look-up page over it and a define page leave the
// entry page's callbacks with it.
TEST_F(EntryPageSettingsTest, PagesOpenedOverThePrimaryPageLeaveItTheCallbacks) {
  page->ShowEntry(Request(u"gene"), {enug});
  Choose(u"DNA", "mysearch:");
  const auto lookUp = std::dynamic_pointer_cast<Page>(page->PresentedViewController());
  ASSERT_NE(lookUp, nullptr);
  const auto define = std::make_shared<Page>(true, true);
  define->View();
  const auto lookUpDictionary = lookUp->PrimaryDictionary();

  Globals::ShowEntryFromSearchAction()(Request(u"gene"));
  EXPECT_EQ(page->CurrentItem().Word, u"gene");
  Globals::ShowEntryAction()(Request(u"DNA"), {enug2});
  EXPECT_EQ(page->PrimaryDictionary(), enug2);
  EXPECT_EQ(lookUp->CurrentItem().Word, u"DNA");
  EXPECT_EQ(lookUp->PrimaryDictionary(), lookUpDictionary);

  lookUp->SetupMenu();
  Globals::SetupMenuAction()();
  ASSERT_FALSE(ui::MenuController::Shared().MenuItems().empty());
  EXPECT_EQ(ui::MenuController::Shared().MenuItems().front(), page->PinyinMenuItem());

  const auto own = Definitions().at(0);
  const auto over = Of<Page::UITextView2>(*lookUp->uScrollView()).at(0);
  own->SetSelectedRange({0, 2});
  over->SetSelectedRange({0, 2});
  Globals::ClearSelectionAction()();
  EXPECT_EQ(own->SelectedRange().length, 0u);
  EXPECT_EQ(over->SelectedRange().length, 2u);
}

}  // namespace
}  // namespace uydict::testing
