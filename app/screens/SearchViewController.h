#pragma once
// The search screen: a keyword field whose every edit lists the current dictionary's headwords
// that begin with it (16 at first, more as the list is scrolled to its end), switching the
// current dictionary when the keyword is written in another source language. The return key
// opens the entry, looks in the other dictionaries of the same source language, then offers
// spelling suggestions. An empty keyword shows the proverb panel. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DictEntry.h"
#include "data/DictionaryHandle.h"
#include "data/PrefixEntryEnumerator.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class BarButtonItem;
class Label;
class ScrollView;
class TableView;
class TextField;
class View;
}  // namespace ui

namespace uydict {

class DictionaryFile;
class KeyboardUIView;

class SearchViewController : public ui::ViewController {
 public:
  using ResultList = std::vector<DictEntry>;
  // Draws an index from 0 to count - 1.
  using RandomIndex = std::function<std::size_t(std::size_t count)>;

  static constexpr std::size_t kFirstPage = 16;
  static constexpr int kRowsPerScroll = 2;
  static constexpr double kPagingDistance = 50;
  static constexpr double kResultRowHeight = 68;
  static constexpr double kAccessoryButtonWidth = 60;
  static constexpr double kAccessoryHeight = 30;

  // The delegate of the result table: paging, opening a row, the keyboard put away on drag.
  class SearchReultDelegate : public ui::TableViewDelegate {
   public:
    SearchReultDelegate(std::shared_ptr<ResultList> results, SearchViewController& owner,
                        PrefixEntryEnumerator matches, std::shared_ptr<ui::TableView> table,
                        std::shared_ptr<const DictionaryFile> file);

    void Scrolled(ui::ScrollView& scrollView) override;
    void RowSelected(ui::TableView& table, const ui::IndexPath& path) override;
    void DraggingStarted(ui::ScrollView& scrollView) override;
    double GetHeightForRow(ui::TableView& table, const ui::IndexPath& path) override;

    // Takes the first page from the enumeration.
    void Fill(std::size_t count);
    // The next match; none once the run has ended or failed a read of File (reported, and the
    // run ends there).
    std::optional<DictEntry> TakeNext();

    std::shared_ptr<ResultList> Results;
    SearchViewController* Owner;
    // The enumeration and its pass, positioned after the last match in the list; the pass is
    // none once it has ended.
    PrefixEntryEnumerator Matches;
    std::optional<PrefixEntryEnumerator::iterator> Next;
    std::weak_ptr<ui::TableView> Table;
    // The files the run reads, for the report of a failed read.
    std::shared_ptr<const DictionaryFile> File;

   private:
    bool failed_ = false;
  };

  // The result rows, read from the dictionary the list was built over.
  class SearchResultSource : public ui::TableViewDataSource {
   public:
    SearchResultSource(std::shared_ptr<ResultList> results,
                       std::shared_ptr<DictionaryHandle> dictionary,
                       std::shared_ptr<DictionaryFile> file);

    int RowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView& table,
                                               const ui::IndexPath& path) override;

    std::shared_ptr<ResultList> Results;
    bool SourceIsPrimary = false;
    bool SourceRightToLeft = false;
    bool TargetIsPrimary = false;
    bool TargetRightToLeft = false;
    std::shared_ptr<DictionaryHandle> Dictionary;
    std::shared_ptr<DictionaryFile> File;
  };

  class SearchReultNotFoundDelegate : public ui::TableViewDelegate {
   public:
    void DraggingStarted(ui::ScrollView& scrollView) override;
  };

  class SearchResultSourceNotFound : public ui::TableViewDataSource {
   public:
    explicit SearchResultSourceNotFound(bool afterReturn);

    int RowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView& table,
                                               const ui::IndexPath& path) override;

    std::u16string CellId;
    bool AfterReturn = false;
  };

  class KeywordTextFieldDelegate : public ui::TextFieldDelegate {
   public:
    explicit KeywordTextFieldDelegate(std::function<void()> submitAction)
        : SubmitAction(std::move(submitAction)) {}
    bool ShouldReturn(ui::TextField& field) override;

    std::function<void()> SubmitAction;
  };

  SearchViewController();
  ~SearchViewController() override;

  // Makes the screen's outlets known to interface files. Idempotent.
  static void RegisterLayoutClass();

  void ViewDidLoad() override;
  void ViewDidLayoutSubviews() override;
  void DidReceiveMemoryWarning() override;
  bool CanBecomeFirstResponder() const override { return true; }
  Responder::Action ActionFor(std::string_view selector) override;

  void SelectDictionary(const std::shared_ptr<DictionaryHandle>& dictionary, bool refresh);
  void KeywordChanged(const std::u16string& text);
  void UpdateResults(const std::u16string& keyword);
  void SubmitSearch();
  void Search(const std::u16string& word);
  void SetKeywordAndSearch(const std::u16string& word);
  void OpenEntry(const DictEntry& item);
  void SetTableSource(std::shared_ptr<ui::TableViewDataSource> source,
                      std::shared_ptr<ui::TableViewDelegate> delegate);
  void HideKeyboard();
  void OnKeywordEditingChanged();
  void OnDictListButtonClicked();
  void OnBackgroundTapped();
  void ReloadResults();
  void ReleaseDesignerOutlets();

  void SetupKeyboard(bool useCustom);
  void OnKeyboardSwitchKey();
  void OnSwitchKeyboardClicked();
  void OnActionButtonClicked();
  void mycopy(const void* sender);
  void myclear(const void* sender);
  void mypaste(const void* sender);
  void OnProverbScrolled();
  void ShowRandomProverb();

  // Where the proverb draw takes its index from; seeded from the clock unless a test sets one.
  void SetRandomIndex(RandomIndex random) { randomIndex_ = std::move(random); }

  // Outlets.
  void SetDictListButton(std::shared_ptr<ui::BarButtonItem> v) { uDictListButton = std::move(v); }
  void SetKeyword(std::shared_ptr<ui::TextField> v) { uKeyword = std::move(v); }
  void SetSearchResultTable(std::shared_ptr<ui::TableView> v) { uSearchResultTable = std::move(v); }
  void SetCurrentDictLabel(std::shared_ptr<ui::Label> v) { uCurrentDictLabel = std::move(v); }
  void SetActionButton(std::shared_ptr<ui::BarButtonItem> v) { uActionButton = std::move(v); }
  void SetMaqalLabel(std::shared_ptr<ui::Label> v) { uMaqalLabel = std::move(v); }
  void SetMaqalInfoLabel(std::shared_ptr<ui::Label> v) { uMaqalInfoLabel = std::move(v); }
  void SetScrollMaqal(std::shared_ptr<ui::ScrollView> v) { uScrollMaqal = std::move(v); }

  std::shared_ptr<ui::BarButtonItem> uDictListButton;
  std::shared_ptr<ui::TextField> uKeyword;
  std::shared_ptr<ui::TableView> uSearchResultTable;
  std::shared_ptr<ui::Label> uCurrentDictLabel;
  std::shared_ptr<ui::BarButtonItem> uActionButton;
  std::shared_ptr<ui::Label> uMaqalLabel;
  std::shared_ptr<ui::Label> uMaqalInfoLabel;
  std::shared_ptr<ui::ScrollView> uScrollMaqal;

  std::shared_ptr<KeyboardUIView> Keyboard;
  std::shared_ptr<ui::View> AccessoryBar;
  std::shared_ptr<ResultList> Results;
  std::optional<std::vector<std::u16string>> Proverbs;
  bool ProverbPulled = false;

 private:
  // The current dictionary's files; null after showing the alert when they cannot be opened.
  std::shared_ptr<DictionaryFile> OpenCurrent();
  void OpenEntryIn(const DictEntry& item, const std::shared_ptr<DictionaryHandle>& dictionary);
  int LanguageFor(const std::u16string& word) const;
  void BuildAccessoryBar();

  RandomIndex randomIndex_;
};

}  // namespace uydict
