#pragma once
// The entry page: everything the given dictionaries say about one word, laid out one block per
// entry in a scroll view, with suggestions or a not-found message when none holds it; the
// toolbar (back, define, share, bookmark), the edit menu of a selection in a definition (copy,
// look up again, define, and a reading for Chinese text) and the share sheet. One primary page
// lives in the drawer; secondary pages are presented over a page by a look-up and close
// themselves.
//
// The page's work items (history, bookmark check) run on the thread pool; only the hand-off on
// the main thread touches the page, and a hand-off of an earlier build is dropped.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "data/DictEntry.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class BarButtonItem;
class MenuItem;
class ScrollView;
class TableView;
class Toolbar;
}  // namespace ui

namespace uydict {

class DictionaryHandle;

class TranslationViewController : public ui::ViewController {
 public:
  class UITextView2;
  class MyActionSheet;
  class MyActionSheetDelegate;
  class TextViewDelegate;

  using PageTextProvider = std::function<std::u16string()>;
  // The selected text of the page (unshaped, without the display mark) and its definition view.
  using SelectionProvider = std::function<std::pair<std::u16string, UITextView2*>()>;

  static constexpr std::string_view kCopySelector = "mycopy:";
  static constexpr std::string_view kSearchSelector = "mysearch:";
  static constexpr std::string_view kPinyinSelector = "mypinyin:";
  static constexpr std::string_view kDefineSelector = "mydefine:";
  // The longest first line of a Chinese definition that titles the reading item.
  static constexpr std::size_t kMaxPinyinLength = 49;
  static constexpr std::int32_t kMaxSuggestions = 15;

  // Layout (points, for a page 320 wide).
  static constexpr double kMargin = 10;
  static constexpr double kLineWidth = 298;
  static constexpr double kSizedDefinitionWidth = 302;
  static constexpr double kInitialHeight = 10;
  static constexpr double kHeadwordHeight = 30;
  static constexpr double kPronunciationHeight = 25;
  static constexpr double kDefinitionHeight = 25;
  static constexpr double kNoteHeight = 15;
  static constexpr double kPageWidth = 320;

  TranslationViewController(bool isSecondary, bool isDefineMode);

  // The outlets of the page's interface file, for the loader.
  static void RegisterLayoutClass();

  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void DidReceiveMemoryWarning() override;

  // Takes the list by value: a suggestion's tap passes the list its table holds, and the rebuild
  // removes that table.
  void ShowEntry(const DictEntry& item, DictionaryList dictionaries);
  void ShowEntryFromSearch(const DictEntry& item);

  void SetupMenu();
  std::pair<std::u16string, UITextView2*> GetSelectedText() const;
  void ClearSelection();
  std::u16string GetPageText() const;
  void SearchSelection();
  void DefineWord(const DictEntry& item);
  void UpdateBookmarkButton();

  void mycopy(const void* sender);
  void mysearch(const void* sender);
  void myPinyin(const void* sender);
  void mydefine(const void* sender);

  void OnGoBackClicked(ui::BarButtonItem& sender);
  void OnDefinitionClicked(ui::BarButtonItem& sender);
  void OnActionClicked(ui::BarButtonItem& sender);
  void OnBookmarkClicked(ui::BarButtonItem& sender);

  Responder::Action ActionFor(std::string_view selector) override;

  const DictEntry& CurrentItem() const { return currentItem_; }
  const std::shared_ptr<DictionaryHandle>& PrimaryDictionary() const { return primaryDictionary_; }
  bool IsBookmarked() const { return isBookmarked_; }
  bool IsSecondary() const { return isSecondary_; }
  bool IsDefineMode() const { return isDefineMode_; }
  // The suggestion table of the last build that had suggestions, while it is shown.
  const std::shared_ptr<ui::TableView>& SuggestionTable() const { return suggestionTable_; }
  const std::shared_ptr<ui::MenuItem>& PinyinMenuItem() const { return pinyinMenuItem_; }

  const std::shared_ptr<ui::BarButtonItem>& uGobackButton() const { return uGobackButton_; }
  const std::shared_ptr<ui::BarButtonItem>& uAddbookmarkButton() const {
    return uAddbookmarkButton_;
  }
  const std::shared_ptr<ui::Toolbar>& uToolbar() const { return uToolbar_; }
  const std::shared_ptr<ui::Toolbar>& uActionBar() const { return uActionBar_; }
  const std::shared_ptr<ui::ScrollView>& uScrollView() const { return uScrollView_; }
  const std::shared_ptr<ui::BarButtonItem>& uAction() const { return uAction_; }
  const std::shared_ptr<ui::BarButtonItem>& uDefinition() const { return uDefinition_; }

  void SetGobackButton(std::shared_ptr<ui::BarButtonItem> item) { uGobackButton_ = std::move(item); }
  void SetAddbookmarkButton(std::shared_ptr<ui::BarButtonItem> item) {
    uAddbookmarkButton_ = std::move(item);
  }
  void SetToolbar(std::shared_ptr<ui::Toolbar> bar) { uToolbar_ = std::move(bar); }
  void SetActionBar(std::shared_ptr<ui::Toolbar> bar) { uActionBar_ = std::move(bar); }
  void SetScrollView(std::shared_ptr<ui::ScrollView> view) { uScrollView_ = std::move(view); }
  void SetAction(std::shared_ptr<ui::BarButtonItem> item) { uAction_ = std::move(item); }
  void SetDefinition(std::shared_ptr<ui::BarButtonItem> item) { uDefinition_ = std::move(item); }

  // A text that leaves the page: display forms back to letters, without the display mark.
  static std::u16string PlainText(std::u16string_view text);

 private:
  std::shared_ptr<TranslationViewController> Self();
  // Adds the blocks of one dictionary's entries; false when it holds no entry (or cannot be read).
  bool AddEntries(const std::shared_ptr<DictionaryHandle>& dictionary, const std::u16string& word,
                  double& height);
  void ShowSuggestionsOrNotFound(const std::u16string& word, const DictionaryList& dictionaries);
  void QueueBookmarkCheck(const std::u16string& word);
  void ShowDefinePage(const std::u16string& word, std::int32_t language, UITextView2* view);
  void PresentPage(bool isDefineMode, const std::u16string& word, DictionaryList dictionaries);
  static void ClearViewSelection(ui::TextView& view);

  DictEntry currentItem_;
  std::shared_ptr<DictionaryHandle> primaryDictionary_;
  std::shared_ptr<ui::TableView> suggestionTable_;
  std::shared_ptr<ui::MenuItem> pinyinMenuItem_;
  std::shared_ptr<ui::BarButtonItem> uGobackButton_;
  std::shared_ptr<ui::BarButtonItem> uAddbookmarkButton_;
  std::shared_ptr<ui::Toolbar> uToolbar_;
  std::shared_ptr<ui::Toolbar> uActionBar_;
  std::shared_ptr<ui::ScrollView> uScrollView_;
  std::shared_ptr<ui::BarButtonItem> uAction_;
  std::shared_ptr<ui::BarButtonItem> uDefinition_;
  // Counts the builds, so that a bookmark check of an earlier one is recognised.
  std::uint64_t build_ = 0;
  bool isBookmarked_ = false;
  bool found_ = false;
  bool isSecondary_ = false;
  bool isDefineMode_ = false;
};

// The definition view: selectable, not editable, refusing every edit command but the page's.
class TranslationViewController::UITextView2 : public ui::TextView {
 public:
  UITextView2(const ui::Rect& frame, SelectionProvider selectionProvider);

  const std::shared_ptr<DictionaryHandle>& Dictionary() const { return dictionary_; }
  void SetDictionary(std::shared_ptr<DictionaryHandle> dictionary) {
    dictionary_ = std::move(dictionary);
  }

  bool CanBecomeFirstResponder() const override { return true; }
  bool CanPerformAction(std::string_view selector, const void* sender) override;

  // The title of the reading item for the current selection: the first line of its definition
  // in the Chinese single-language dictionary, when that is short enough; empty otherwise.
  std::u16string PinyinTitle() const;

 private:
  std::shared_ptr<DictionaryHandle> dictionary_;
  SelectionProvider selectionProvider_;
};

class TranslationViewController::MyActionSheet : public ui::ActionSheet {
 public:
  static constexpr int kCopyIndex = 0;
  static constexpr int kWebIndex = 1;
  static constexpr int kMailIndex = 2;
  static constexpr int kMessageIndex = 3;
  static constexpr int kCancelIndex = 4;

  explicit MyActionSheet(const std::u16string& word);
  const ui::Font& SheetFont() const { return font_; }

 protected:
  void RestyleSubviews() override;

 private:
  ui::Font font_;
};

class TranslationViewController::MyActionSheetDelegate : public ui::ActionSheetDelegate {
 public:
  MyActionSheetDelegate(std::u16string word, PageTextProvider provider,
                        std::weak_ptr<TranslationViewController> page);
  void Clicked(ui::ActionSheet& sheet, int buttonIndex) override;

  // The web look-up's address for a word.
  static std::u16string LookupUrl(std::u16string_view word);

 private:
  void SendMail();
  void SendMessage();
  std::u16string word_;
  PageTextProvider provider_;
  std::weak_ptr<TranslationViewController> page_;
};

// Reports whether a text view's selection, trimmed, is non-empty.
class TranslationViewController::TextViewDelegate : public ui::TextViewDelegate {
 public:
  explicit TextViewDelegate(std::function<void(bool)> callback) : callback_(std::move(callback)) {}
  void SelectionChanged(ui::TextView& textView) override;

 private:
  std::function<void(bool)> callback_;
};

}  // namespace uydict
