/*
 * Lays out the spelling-suggestion list: row 0 is a wrapped header cell, and each later row shows
 * one suggestion. Each call to GetCell creates a fresh cell, choosing alignment, font and
 * conversion from the dictionary's source language and the global script mode. The header text
 * depends on the mode and on whether exactly one suggestion exists.
 */
#include "app/views/SpellingResultSource.h"

#include <utility>

#include "app/Globals.h"
#include "app/Texts.h"
#include "data/DictionaryHandle.h"
#include "platform/ui/Label.h"
#include "script/DisplayScript.h"
#include "script/TextUtil.h"

namespace uydict {

SpellingResultSource::SpellingResultSource(std::vector<std::u16string> candidates,
                                           std::shared_ptr<DictionaryHandle> dictionary,
                                           std::u16string word, bool isDefineMode)
    : cellId_(Texts::SpellingCellId),
      candidates_(WithHeaderRow(std::move(candidates))),
      dictionary_(std::move(dictionary)),
      word_(std::move(word)),
      isDefineMode_(isDefineMode) {}

// Puts an empty string in front, so {"a", "b"} becomes {"", "a", "b"} and an empty input becomes
// {""}.
std::vector<std::u16string> SpellingResultSource::WithHeaderRow(
    std::vector<std::u16string> candidates) {
  std::vector<std::u16string> rows;
  rows.reserve(candidates.size() + 1);
  rows.emplace_back();
  for (auto& candidate : candidates) rows.push_back(std::move(candidate));
  return rows;
}

// Counts the header slot too: two suggestions give three rows, and none give just the header.
int SpellingResultSource::RowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(candidates_.size());
}

bool SpellingResultSource::SourceIsLanguageZero() const {
  // False when there is no dictionary or it has no info.
  return dictionary_ && dictionary_->Info() && dictionary_->Info()->SourceLanguage() == 0;
}

std::u16string SpellingResultSource::HeaderText() const {
  // Size 2 means exactly one suggestion; any other count, including none, takes the
  // several-suggestions message.
  const bool one = candidates_.size() == 2;
  const std::u16string_view message =
      isDefineMode_ ? (one ? Texts::SpellingOneSuggestionDefine : Texts::SpellingSeveralSuggestionsDefine)
                    : (one ? Texts::SpellingOneSuggestion : Texts::SpellingSeveralSuggestions);
  const std::u16string firstLine =
      TextUtil::Localize(Texts::Format(Texts::SpellingHeaderWordFormat, {TextUtil::Localize(word_)}));
  return Texts::Format(Texts::SpellingHeaderFormat,
                       {firstLine, u"\n", TextUtil::Localize(message)});
}

std::shared_ptr<ui::TableViewCell> SpellingResultSource::HeaderCell() const {
  auto cell = ui::View::Create<ui::TableViewCell>(ui::TableViewCellStyle::Default, cellId_);
  auto label =
      ui::View::Create<ui::Label>(ui::Rect(10, 0, cell->Frame().Width() - 20, 85));
  label->SetText(HeaderText());
  label->SetTextColor(ui::Color::Rgba(128.0 / 255, 0, 0));
  label->SetFont(Globals::LabelFont());
  label->SetBackgroundColor(ui::Color::Clear());
  label->SetTextAlignment(ui::TextAlignment::Center);
  // Zero lines lets the label wrap onto as many lines as the header needs.
  label->SetNumberOfLines(0);
  label->SetLineBreakMode(ui::LineBreakMode::WordWrap);
  // The header is not a suggestion: a touch on it goes to no row.
  cell->SetUserInteractionEnabled(false);
  cell->SetBackgroundColor(Globals::PaleBackground());
  cell->AddSubview(label);
  return cell;
}

std::shared_ptr<ui::TableViewCell> SpellingResultSource::GetCell(ui::TableView& /*table*/,
                                                                 const ui::IndexPath& path) {
  const int row = path.Row();
  if (row == 0) return HeaderCell();
  auto cell = ui::View::Create<ui::TableViewCell>(ui::TableViewCellStyle::Default, cellId_);
  // A row outside the list gets a blank cell instead of an out-of-range read.
  if (row < 0 || static_cast<std::size_t>(row) >= candidates_.size()) return cell;
  std::u16string text = candidates_[static_cast<std::size_t>(row)];
  const bool languageZero = SourceIsLanguageZero();
  const auto label = cell->TextLabel();
  // A language-zero dictionary in shaped-Arabic mode gets right-aligned text in the large app
  // font; every other case is left-aligned in the large system font.
  if (languageZero && Globals::ScriptMode() == DisplayScript::ShapedArabic) {
    label->SetTextAlignment(ui::TextAlignment::Right);
    label->SetFont(Globals::LargeFont());
  } else {
    label->SetTextAlignment(ui::TextAlignment::Left);
    label->SetFont(Globals::SystemLargeFont());
  }
  // Only language-zero suggestions are localized; others are shown as stored.
  if (languageZero) text = TextUtil::Localize(text);
  label->SetText(std::move(text));
  cell->SetBackgroundColor(Globals::PaleBackground());
  return cell;
}

}  // namespace uydict
