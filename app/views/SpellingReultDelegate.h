#pragma once
// The delegate of the spelling-suggestion list: row heights (a tall header, then the
// suggestions), the keyboard put away when the list is dragged, and a tapped suggestion handed
// to the screen's callback: the entry callback (with the screen's dictionaries) when it has one,
// otherwise the word callback.

#include <optional>
#include <string>
#include <vector>

#include "app/Action.h"
#include "app/Globals.h"
#include "platform/ui/TableViewDelegate.h"

namespace uydict {

class SpellingReultDelegate : public ui::TableViewDelegate {
 public:
  using WordCallbackType = Action<const std::u16string&>;
  using EntryCallbackType = Globals::EntryWithDictionaries;

  static constexpr double kHeaderHeight = 80;
  static constexpr double kRowHeight = 45;

  SpellingReultDelegate(std::vector<std::u16string> candidates,
                        std::optional<DictionaryList> dictionaries, WordCallbackType wordCallback,
                        EntryCallbackType entryCallback);

  // The suggestions after the empty string that stands for the header row.
  const std::vector<std::u16string>& Candidates() const { return candidates_; }
  const WordCallbackType& WordCallback() const { return wordCallback_; }
  const EntryCallbackType& EntryCallback() const { return entryCallback_; }
  const std::optional<DictionaryList>& Dictionaries() const { return dictionaries_; }

  void RowSelected(ui::TableView& table, const ui::IndexPath& path) override;
  void DraggingStarted(ui::ScrollView& scrollView) override;
  double GetHeightForRow(ui::TableView& table, const ui::IndexPath& path) override;

 private:
  std::vector<std::u16string> candidates_;
  WordCallbackType wordCallback_;
  EntryCallbackType entryCallback_;
  std::optional<DictionaryList> dictionaries_;
};

}  // namespace uydict
