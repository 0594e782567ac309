#pragma once
// The data source of the spelling-suggestion list: a header row that names the word that was
// not found and explains the list, then one row per suggestion. Cells are never reused, so the
// header's own label never reaches a suggestion row.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"

namespace uydict {

class DictionaryHandle;

class SpellingResultSource : public ui::TableViewDataSource {
 public:
  // The dictionary's source language decides how the suggestions are shown; a definition
  // lookup of the entry page has header messages of its own.
  SpellingResultSource(std::vector<std::u16string> candidates,
                       std::shared_ptr<DictionaryHandle> dictionary, std::u16string word,
                       bool isDefineMode);

  // The suggestions after an empty string that stands for the header row, so that row r is the
  // r-th suggestion; the delegate keeps its list the same way.
  static std::vector<std::u16string> WithHeaderRow(std::vector<std::u16string> candidates);

  const std::u16string& CellId() const { return cellId_; }
  // The suggestions after the empty string that stands for the header row.
  const std::vector<std::u16string>& Candidates() const { return candidates_; }
  const std::shared_ptr<DictionaryHandle>& Dictionary() const { return dictionary_; }
  const std::u16string& Word() const { return word_; }
  bool IsDefineMode() const { return isDefineMode_; }

  int RowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> GetCell(ui::TableView& table, const ui::IndexPath& path) override;

 private:
  std::shared_ptr<ui::TableViewCell> HeaderCell() const;
  std::u16string HeaderText() const;
  bool SourceIsLanguageZero() const;

  std::u16string cellId_;
  std::vector<std::u16string> candidates_;
  std::shared_ptr<DictionaryHandle> dictionary_;
  std::u16string word_;
  bool isDefineMode_ = false;
};

}  // namespace uydict
