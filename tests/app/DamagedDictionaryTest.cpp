// Damaged dictionaries under the whole application, in process: the current dictionary and
// another of its source language, each of their three files cut (in half, inside a block, inside
// a record's numbers, inside a definition) or one byte of a record changed. Typing every letter,
// paging its list to the end, the return key on a headword and on a word no dictionary holds, a
// tapped suggestion, the entry page and the define page (the dictionary view over the same
// damaged files) never throw; the search screen shows its alert at most once for each damaged
// dictionary, and once at least where a read must fail; and a word of the undamaged part is
// still listed with its definition afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/Texts.h"
#include "app/main/EnglishDefinitions.h"
#include "app/screens/DictionaryReadFailure.h"
#include "app/screens/SearchViewController.h"
#include "app/screens/TranslationViewController.h"
#include "app/views/CandidateCell.h"
#include "app/views/SpellingReultDelegate.h"
#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "drawer/SideDrawerController.h"
#include "platform/ns/Console.h"
#include "platform/ns/Folders.h"
#include "platform/ns/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "script/Error.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ScreenCatalogue.h"
#include "tests/data/DictionaryFixture.h"
#include "tests/support/TempDir.h"
#include "tools/DictionaryWriter.h"

namespace uydict::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kLetters[] = "abcdefghijklmnopqrst";
constexpr int kWordsPerLetter = 20;
constexpr int kRecordsPerBlock = 5;  // 80 blocks: the damages lie from letter k on

// One dictionary's three files.
struct Files {
  fs::path headwords, definitions, index;
  explicit Files(const fs::path& dic)
      : headwords(dic),
        definitions(dictformat::SiblingPath(dic, dictformat::kDefinitionsExtension)),
        index(dictformat::SiblingPath(dic, dictformat::kIndexExtension)) {}
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
void Cut(const fs::path& path, std::uintmax_t size) { fs::resize_file(path, size); }
void SetByte(const fs::path& path, std::size_t at, char value) {
  auto bytes = Read(path);
  bytes.at(at) = value;
  Write(path, bytes);
}
// Block b's offset and the length of its first headword, from the index.
std::size_t IndexField(const Files& f, int b, int field) {
  return static_cast<std::size_t>(dictformat::ReadInt32(Read(f.index).data() + 8 * b + 4 * field));
}
std::size_t BlockOffset(const Files& f, int b) { return IndexField(f, b, 0); }
std::size_t FirstWordLength(const Files& f, int b) { return IndexField(f, b, 1); }
std::size_t DefinitionOffsetOf(const Files& f, std::u16string_view word) {
  const auto file = DictionaryFile::Create(PathText(f.headwords));
  std::int32_t block = 0;
  std::int32_t index = 0;
  return static_cast<std::size_t>(file->Find(word, block, index).at(0).DefinitionOffset);
}
int Blocks(const Files& f) { return static_cast<int>(fs::file_size(f.index) / 8); }

struct Damage {
  const char* name;
  void (*apply)(const Files&);
  bool readFails;  // some read of the walk must fail
};

const Damage kDamages[] = {
    {"HeadwordsCutInHalf", [](const Files& f) { Cut(f.headwords, fs::file_size(f.headwords) / 2); }, true},
    {"HeadwordsCutInsideABlock", [](const Files& f) { Cut(f.headwords, BlockOffset(f, 50) + 7); }, true},
    {"HeadwordsCutInTheLastRecordsNumbers",
     [](const Files& f) {
       const int last = Blocks(f) - 1;
       Cut(f.headwords, BlockOffset(f, last) + FirstWordLength(f, last) + 1 + 5);
     },
     true},
    {"DefinitionsCutInHalf", [](const Files& f) { Cut(f.definitions, fs::file_size(f.definitions) / 2); }, true},
    {"DefinitionsCutInsideADefinition",
     [](const Files& f) { Cut(f.definitions, DefinitionOffsetOf(f, u"m010") + 2); },
     true},
    {"IndexCutInsideARecord", [](const Files& f) { Cut(f.index, 8 * 40 + 3); }, false},
    {"ARecordsDefinitionLengthNegative",
     [](const Files& f) {
       SetByte(f.headwords, BlockOffset(f, 50) + FirstWordLength(f, 50) + 1 + 8 + 3, '\x80');
     },
     true},
    {"ARecordsDefinitionOffsetBeyondTheFile",
     [](const Files& f) {
       SetByte(f.headwords, BlockOffset(f, 60) + FirstWordLength(f, 60) + 1 + 6, '\x7f');
     },
     true},
    {"AnIndexRecordsOffsetBeyondTheFile", [](const Files& f) { SetByte(f.index, 8 * 55 + 3, '\x7f'); }, true},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

std::vector<std::u16string> Words() {
  std::vector<std::u16string> words;
  for (const char* l = kLetters; *l; ++l) {
    for (int i = 0; i < kWordsPerLetter; ++i) {
      char word[8];
      std::snprintf(word, sizeof word, "%c%03d", *l, i);
      words.push_back(ns::Utf8ToUtf16(word));
    }
  }
  return words;
}

class DamagedDictionaryFixture : public AppFixture {
 protected:
  DamagedDictionaryFixture() {
    ns::Folders::Install(std::make_shared<ns::Folders>(ui.Folder() / "data"));
    // The current dictionary and a second one of its source language for the return key.
    WriteCatalogue(Bundle(), {{"en_ug", "en", "ug", "en_ug", true},
                              {"ug_en", "ug", "en", "ug_en", true},
                              {"en_ug_b", "en", "ug", "en_ug_b", false}});
    for (const auto& file : fs::directory_iterator(UYDICT_BUILT_BUNDLE_DIR)) {
      if (file.path().extension() == ".png") fs::copy_file(file.path(), Bundle() / file.path().filename());
    }
    DictionaryWriterOptions options;
    options.recordsPerBlock = kRecordsPerBlock;
    for (const char* id : {"en_ug", "ug_en", "en_ug_b"}) {
      WriteDictionary(Dic(id), Numbered(Words()), options);
    }
  }

  fs::path Bundle() const { return ui.Folder() / "bundle"; }
  fs::path Dic(const std::string& id) const {
    return Bundle() / "Dictionaries" / (id + std::string(dictformat::kHeadwordExtension));
  }

  void Launch() {
    app_ = std::make_shared<AppDelegate>();
    ui.App().SetDelegate(app_);
    definitions_ = std::make_shared<EnglishDefinitions>(Dic("en_ug"));
    ui.App().SetDefinitionProvider([d = definitions_](std::u16string_view term) { return d->Definition(term); });
    ASSERT_TRUE(ui.App().Launch());
    ui.Advance(1);
    ui.Display();
    const auto navigation = app_->NavigationController();
    drawer_ = std::dynamic_pointer_cast<SideDrawerController>(navigation->ViewControllers().front());
    const auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(drawer_->CenterController());
    search_ = std::dynamic_pointer_cast<SearchViewController>(tabs->ViewControllers().front());
    page_ = std::dynamic_pointer_cast<TranslationViewController>(drawer_->LeftController());
    ASSERT_EQ(Globals::Manager()->Current()->Info()->Id(), u"en_ug");
  }

  // What the define page was presented on: the page itself, or the controllers it sits in.
  std::shared_ptr<ui::ViewController> Presenter() const {
    for (const std::shared_ptr<ui::ViewController>& c :
         {std::static_pointer_cast<ui::ViewController>(page_), std::static_pointer_cast<ui::ViewController>(drawer_),
          std::static_pointer_cast<ui::ViewController>(app_->NavigationController())}) {
      if (c->PresentedViewController()) return c;
    }
    return nullptr;
  }

  // The user reads each alert and taps it away; counts them.
  void DismissAlerts() {
    for (const auto& alert : ui.VisibleAlerts()) {
      ++alerts_;
      ui.TapAlertButton(*alert, 0);
      ui.Advance(1);
    }
  }

  // A keystroke-by-keystroke word in an empty field, with the list drawn.
  void TypeAfresh(const std::u16string& text) {
    if (!drawer_->IsLeftClosed()) {
      Globals::ShowMainViewAction()();
      ui.Advance(1);
    }
    search_->uKeyword->SetText(u"");
    search_->uKeyword->BecomeFirstResponder();
    ASSERT_TRUE(search_->uKeyword->IsFirstResponder()) << ns::Utf16ToUtf8(text);
    ui.Type(text);
    ui.Display();
    DismissAlerts();
  }

  // Scrolls the list to its end a few times: each scroll may page two more rows in.
  void Page() {
    auto& table = *search_->uSearchResultTable;
    for (int i = 0; i < 4; ++i) {
      table.SetContentOffset(table.MaximumContentOffset(), false);
      ui.Pump();
      ui.Display();
      DismissAlerts();
    }
  }

  void Return() {
    ui.TypeReturn();
    ui.Advance(1);
    ui.Display();
    DismissAlerts();
  }

  std::shared_ptr<AppDelegate> app_;
  std::shared_ptr<EnglishDefinitions> definitions_;
  std::shared_ptr<SideDrawerController> drawer_;
  std::shared_ptr<SearchViewController> search_;
  std::shared_ptr<TranslationViewController> page_;
  int alerts_ = 0;
};

class DamagedDictionaryTest : public DamagedDictionaryFixture,
                              public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDictionaryTest, EveryReadPathGoesOnWithAtMostOneAlertPerDictionary) {
  for (const char* id : {"en_ug", "en_ug_b"}) GetParam().apply(Files(Dic(id)));
  Launch();
  if (HasFatalFailure()) return;

  for (const char* l = kLetters; *l; ++l) {
    const std::u16string letter(1, static_cast<char16_t>(*l));
    SCOPED_TRACE(ns::Utf16ToUtf8(letter));
    TypeAfresh(letter);
    if (HasFatalFailure()) return;
    Page();

    // A headword: its entry page, and the define page (the dictionary view) for it.
    TypeAfresh(letter + u"007");
    Return();
    page_->DefineWord(DictEntry(letter + u"007", -1, -1, -1));
    ui.Advance(1);
    ui.Display();
    ASSERT_NE(Presenter(), nullptr) << "no define page";
    Presenter()->DismissViewController(false, {});
    ui.Advance(1);

    // A word no dictionary holds: the other dictionary is searched, then suggestions are
    // offered; a tapped suggestion is searched in turn.
    TypeAfresh(letter + u"0zz");
    Return();
    auto& table = *search_->uSearchResultTable;
    if (dynamic_cast<SpellingReultDelegate*>(table.Delegate().get()) && table.DataSource() &&
        table.DataSource()->RowsInSection(table, 0) > 1) {
      table.Delegate()->RowSelected(table, ui::IndexPath::FromRowSection(1, 0));
      ui.Advance(1);
      ui.Display();
      DismissAlerts();
    }
  }

  EXPECT_LE(alerts_, 2) << "more than once for each of the two damaged dictionaries";
  if (GetParam().readFails) {
    EXPECT_GE(alerts_, 1) << "a failed read went untold";
  }
  // A damaged row fails again at every drawing; the console tells each failure once.
  std::vector<std::u16string> told;
  for (const auto& line : ns::Console::Current()->Lines()) {
    if (!line.starts_with(u"A dictionary could not be read: ")) continue;
    EXPECT_EQ(std::count(told.begin(), told.end(), line), 0) << ns::Utf16ToUtf8(line);
    told.push_back(line);
  }
  if (GetParam().readFails) {
    EXPECT_FALSE(told.empty()) << "a failed read left no console line";
  }

  // The undamaged part still answers the next keystroke.
  TypeAfresh(u"a01");
  ASSERT_FALSE(search_->Results->empty());
  EXPECT_EQ(search_->Results->front().Word, u"a010");
  auto& table = *search_->uSearchResultTable;
  const auto cell = std::dynamic_pointer_cast<CandidateCell>(
      table.DataSource()->GetCell(table, ui::IndexPath::FromRowSection(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(cell->labelMeaning->Text().find(u"d:a010#10"), std::u16string::npos);
}

// Only the data layer's own failures are a damaged dictionary. Anything else a read throws (a
// fault of the program such as an index error, memory running out) goes on to the caller: here
// the test, in the window the loop's guard; it is neither shown as the cannot-open alert nor told
// as a damaged dictionary.
using DictionaryReadFailureTest = DamagedDictionaryFixture;

TEST_F(DictionaryReadFailureTest, OnlyTheDataLayersFailuresAreTakenForADamagedDictionary) {
  const struct {
    const char* name;
    void (*read)();
    bool damaged;
  } cases[] = {
      {"format error", [] { throw FormatError("block 3: a record runs past its end"); }, true},
      {"read error", [] { throw IoError("cannot read a block"); }, true},
      {"index out of range", [] { throw IndexOutOfRangeError("block 90 of 80"); }, true},
      {"a programming error's index error", [] { throw std::out_of_range("vector::_M_range_check"); }, false},
      {"a logic error", [] { throw std::logic_error("called on the wrong thread"); }, false},
      {"memory running out", [] { throw std::bad_alloc(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file of its own each time: each is told once.
    const auto file = DictionaryFile::Create(PathText(Dic("en_ug")));
    const auto linesBefore = ns::Console::Current()->Lines().size();
    if (c.damaged) {
      EXPECT_FALSE(DictionaryReadFailure::Attempt(file, c.read));
      EXPECT_FALSE(DictionaryReadFailure::Attempt(file, c.read));
      EXPECT_EQ(ui.VisibleAlerts().size(), 1u) << "the cannot-open alert, once";
      EXPECT_EQ(ns::Console::Current()->Lines().size(), linesBefore + 1);
    } else {
      EXPECT_ANY_THROW(DictionaryReadFailure::Attempt(file, c.read));
      EXPECT_TRUE(ui.VisibleAlerts().empty()) << "shown as a damaged dictionary";
      EXPECT_EQ(ns::Console::Current()->Lines().size(), linesBefore);
    }
    DismissAlerts();
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedDictionaryTest, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace uydict::testing
