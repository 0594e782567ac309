/*
 * Handles taps, drags and row heights for the spelling-suggestion list. It keeps the suggestions
 * with an empty header slot in front, so its row numbers match the data source's. A tapped
 * suggestion goes to the entry callback when one is set, otherwise to the word callback.
 */
#include "app/views/SpellingReultDelegate.h"

#include <utility>

#include "app/views/SpellingResultSource.h"
#include "data/DictEntry.h"
#include "platform/ui/TableView.h"

namespace uydict {

SpellingReultDelegate::SpellingReultDelegate(std::vector<std::u16string> candidates,
                                             std::optional<DictionaryList> dictionaries,
                                             WordCallbackType wordCallback,
                                             EntryCallbackType entryCallback)
    : candidates_(SpellingResultSource::WithHeaderRow(std::move(candidates))),
      wordCallback_(std::move(wordCallback)),
      entryCallback_(std::move(entryCallback)),
      dictionaries_(std::move(dictionaries)) {}

void SpellingReultDelegate::RowSelected(ui::TableView& table, const ui::IndexPath& path) {
  const int row = path.Row();
  // Row 0 is the header and is ignored, as is any row past the list.
  if (row <= 0 || static_cast<std::size_t>(row) >= candidates_.size()) return;
  table.DeselectRow(path, false);
  // Copied: the callback may replace this delegate on the table.
  const std::u16string candidate = candidates_[static_cast<std::size_t>(row)];
  if (entryCallback_) {
    // The callback is copied for the same reason as the candidate.
    const auto callback = entryCallback_;
    // An absent list is passed as an empty one.
    const DictionaryList dictionaries = dictionaries_.value_or(DictionaryList{});
    // The entry carries only the word, with its three numeric fields set to -1.
    callback(DictEntry(candidate, -1, -1, -1), dictionaries);
  } else if (wordCallback_) {
    const auto callback = wordCallback_;
    callback(candidate);
  }
}

void SpellingReultDelegate::DraggingStarted(ui::ScrollView& /*scrollView*/) {
  Globals::HideKeyboardAction()();
}

double SpellingReultDelegate::GetHeightForRow(ui::TableView& /*table*/, const ui::IndexPath& path) {
  // The header row is 80 points tall and every suggestion row is 45.
  return path.Row() == 0 ? kHeaderHeight : kRowHeight;
}

}  // namespace uydict
