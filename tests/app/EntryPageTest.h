#pragma once
// The entry page's tests: a primary page shown in the harness's window with the built bundle's
// interface file, dictionaries written by the dictionary writer, a catalogue set on a manager,
// and the pool drained and the run loop pumped for the page's work items. The settings are the
// application's: languages detected, every dictionary searched, spelling suggestions.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/screens/TranslationViewController.h"
#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "data/DictionaryHandle.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "platform/ns/Text.h"
#include "platform/ns/ThreadPool.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "tests/support/TempDir.h"
#include "tests/ui/harness/UiHarness.h"
#include "tools/DictionaryWriter.h"

namespace uydict::testing {

class EntryPageTest : public ::testing::Test {
 protected:
  using Page = TranslationViewController;

  EntryPageTest() {
    Globals::ResetForTests();
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    Globals::SetLargeFont(ui::Font::Named(Globals::TitleFontName(), 18));
    Globals::SetTextFont(ui::Font::Named(Globals::TitleFontName(), 16));
    Globals::SetSmallFont(ui::Font::Named(Globals::TitleFontName(), 12));
    Globals::SetLabelFont(ui::Font::Named(Globals::TitleFontName(), 14));
    Globals::SetSystemLargeFont(ui::Font::System(18));
    Globals::SetSystemTextFont(ui::Font::System(16));
    manager = std::make_shared<DictionaryManager>();
    manager->SetGroups({});
    Globals::SetManager(manager);
  }
  ~EntryPageTest() override {
    Settle();
    Globals::ResetForTests();
  }

  // A dictionary of its own files; a definition "a\0b" is pronunciation a and definition b.
  std::shared_ptr<DictionaryHandle> Dict(const std::string& id, int src, int tgt,
                                         std::vector<WordListEntry> entries, bool split = false) {
    const auto folder = dir / id;
    std::filesystem::create_directories(folder);
    const auto path = folder / (std::string("d") + std::string(dictformat::kHeadwordExtension));
    WriteDictionary(path, std::move(entries), {});
    auto info = std::make_shared<DictionaryInfo>();
    info->SetId(ns::Utf8ToUtf16(id));
    info->SetSourceLanguage(src);
    info->SetTargetLanguage(tgt);
    info->SetSplitDefinitions(split);
    info->SetDatabasePath(ns::Utf8ToUtf16(path.string()));
    return std::make_shared<DictionaryHandle>(info, nullptr);
  }

  // A dictionary whose files are not there.
  std::shared_ptr<DictionaryHandle> Missing(const std::string& id, int src, int tgt) {
    auto info = std::make_shared<DictionaryInfo>();
    info->SetId(ns::Utf8ToUtf16(id));
    info->SetSourceLanguage(src);
    info->SetTargetLanguage(tgt);
    info->SetDatabasePath(ns::Utf8ToUtf16((dir / "none" / "x.idx").string()));
    return std::make_shared<DictionaryHandle>(info, nullptr);
  }

  void Catalogue(DictionaryGroups groups) {
    manager->SetGroups(std::move(groups));
    manager->SetCurrent(manager->Groups().front().front());
  }

  std::shared_ptr<Page> ShowPrimary() {
    page = std::make_shared<Page>(false, false);
    ui.Show(page);
    return page;
  }

  // Runs the work items and their hand-offs.
  void Settle() {
    ns::ThreadPool::Shared()->WaitUntilDrained();
    ui.Pump();
  }

  static DictEntry Request(std::u16string word) { return DictEntry(std::move(word), -1, -1, -1); }

  template <class T>
  static std::vector<std::shared_ptr<T>> Of(const ui::View& parent) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& v : parent.Subviews()) {
      if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(t);
    }
    return out;
  }
  std::vector<std::shared_ptr<ui::Label>> Labels() const { return Of<ui::Label>(*page->uScrollView()); }
  std::vector<std::shared_ptr<Page::UITextView2>> Definitions() const {
    return Of<Page::UITextView2>(*page->uScrollView());
  }

  // A long press on the definition view at a text index: selects the word there.
  void LongPressAt(const Page::UITextView2& view, std::size_t index) {
    const auto& editor = view.Editor();
    const ui::Rect caret = editor->Measure().CaretRect(index);
    const ui::Rect inWindow = editor->ConvertRectToView(caret, nullptr);
    const ui::Point at{inWindow.MidX() + 1, inWindow.MidY()};
    ui.TouchDown(at);
    ui.Advance(0.6);
    ui.TouchUp(at);
  }

  uitest::UiHarness ui{UYDICT_BUILT_BUNDLE_DIR};
  testsupport::TempDir dir;
  std::shared_ptr<DictionaryManager> manager;
  std::shared_ptr<Page> page;
};

}  // namespace uydict::testing
