/*
 * Implements the table pieces of the search screen. SearchReultDelegate reads matches lazily from
 * a PrefixEntryEnumerator into the Results vector it shares with the screen and with
 * SearchResultSource: Fill takes the first page, Scrolled appends kRowsPerScroll rows each time
 * the table nears its end, and a failed read ends the run for good. SearchResultSource draws each
 * row's headword and definition from the shared list and the dictionary file. The not-found source
 * shows one or two message rows, and its delegate only puts the keyboard away on drag.
 */
#include <utility>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/DictionaryReadFailure.h"
#include "app/screens/SearchViewController.h"
#include "app/views/CandidateCell.h"
#include "data/DictionaryFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "script/TextUtil.h"

namespace uydict {

using Screen = SearchViewController;

Screen::SearchReultDelegate::SearchReultDelegate(std::shared_ptr<ResultList> results,
                                                 SearchViewController& owner,
                                                 PrefixEntryEnumerator matches,
                                                 std::shared_ptr<ui::TableView> table,
                                                 std::shared_ptr<const DictionaryFile> file)
    : Results(std::move(results)),
      Owner(&owner),
      Matches(std::move(matches)),
      Table(table),
      File(std::move(file)) {}

std::optional<DictEntry> Screen::SearchReultDelegate::TakeNext() {
  // Once a read has failed every later call returns none without reading.
  if (failed_) return std::nullopt;
  std::optional<DictEntry> entry;
  // An entry read whole before the failure is still shown; the run ends with it.
  failed_ = !DictionaryReadFailure::Attempt(File, [&] {
    // The pass begins on the first call, so building the delegate reads nothing.
    if (!Next) Next.emplace(Matches.begin());
    // At the end of the matches entry stays empty, which stops Fill and Scrolled.
    if (*Next == std::default_sentinel) return;
    entry = **Next;
    ++*Next;
  });
  return entry;
}

// Appends to Results, so the caller clears it first; stops early when the matches run out.
void Screen::SearchReultDelegate::Fill(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    auto entry = TakeNext();
    if (!entry) return;
    Results->push_back(std::move(*entry));
  }
}

void Screen::SearchReultDelegate::Scrolled(ui::ScrollView& scrollView) {
  const double y = scrollView.ContentOffset().y;
  if (y < 0) return;
  // Example: 16 rows of 68 points make 1088 points of content; in a table 500 points high rows are
  // added once y reaches 538.
  if (y < scrollView.ContentSize().height - scrollView.Bounds().size.height - kPagingDistance) return;
  const auto table = Table.lock();
  // Nothing is added once the table is gone or when no match was ever read.
  if (!table || !Next) return;
  for (int i = 0; i < kRowsPerScroll; ++i) {
    auto entry = TakeNext();
    if (!entry) return;
    Results->push_back(std::move(*entry));
    // Each row is inserted right after it is appended, so the table's row count keeps equal to
    // Results' size.
    table->InsertRows({ui::IndexPath::FromRowSection(static_cast<int>(Results->size()) - 1, 0)},
                      ui::TableViewRowAnimation::None);
  }
}

void Screen::SearchReultDelegate::RowSelected(ui::TableView& table, const ui::IndexPath& path) {
  table.DeselectRow(path, false);
  const auto row = static_cast<std::size_t>(path.Row());
  // A row index past the list is ignored.
  if (row >= Results->size()) return;
  // Copied: opening the entry may rebuild the list.
  const DictEntry entry = (*Results)[row];
  Owner->OpenEntry(entry);
}

void Screen::SearchReultDelegate::DraggingStarted(ui::ScrollView& /*scrollView*/) {
  // Puts the keyboard away through the global action, as the not-found delegate does.
  Globals::HideKeyboardAction()();
}

double Screen::SearchReultDelegate::GetHeightForRow(ui::TableView& /*table*/,
                                                    const ui::IndexPath& /*path*/) {
  return kResultRowHeight;
}

Screen::SearchResultSource::SearchResultSource(std::shared_ptr<ResultList> results,
                                               std::shared_ptr<DictionaryHandle> dictionary,
                                               std::shared_ptr<DictionaryFile> file)
    : Results(std::move(results)), Dictionary(std::move(dictionary)), File(std::move(file)) {
  // Without info all four flags stay false: no localization, system fonts and left-aligned
  // headwords.
  if (Dictionary && Dictionary->Info()) {
    const auto source = Dictionary->Info()->SourceLanguage();
    const auto target = Dictionary->Info()->TargetLanguage();
    SourceIsPrimary = source == 0;
    SourceRightToLeft = TextUtil::IsRightToLeft(source);
    TargetIsPrimary = target == 0;
    TargetRightToLeft = TextUtil::IsRightToLeft(target);
  }
}

int Screen::SearchResultSource::RowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(Results->size());
}

std::shared_ptr<ui::TableViewCell> Screen::SearchResultSource::GetCell(ui::TableView& table,
                                                                       const ui::IndexPath& path) {
  // Reuses a queued CandidateCell when there is one, otherwise creates a new cell.
  auto cell = std::dynamic_pointer_cast<CandidateCell>(
      table.DequeueReusableCell(Texts::CandidateCellLayout));
  if (!cell) cell = CandidateCell::Create();
  const auto& entry = (*Results)[static_cast<std::size_t>(path.Row())];
  std::u16string word = entry.Word;
  // A definition that cannot be read leaves the row with its headword alone.
  std::u16string definition;
  if (File) DictionaryReadFailure::Attempt(File, [&] { definition = File->GetDefinition(entry); });
  // Texts in language 0 go through Localize before display.
  if (SourceIsPrimary) word = TextUtil::Localize(word);
  if (TargetIsPrimary) definition = TextUtil::Localize(definition);
  cell->SetKeyword(std::move(word));
  cell->SetMeaning(std::move(definition));
  // The app's own fonts are used only for a primary language written right to left; others use the
  // system fonts.
  cell->SetKeywordFont(SourceIsPrimary && SourceRightToLeft ? Globals::LargeFont()
                                                            : Globals::SystemLargeFont());
  cell->SetMeaningFont(TargetIsPrimary && TargetRightToLeft ? Globals::TextFont()
                                                            : Globals::SystemTextFont());
  cell->SetKeywordAlignment(SourceRightToLeft ? ui::TextAlignment::Right : ui::TextAlignment::Left);
  // The definition is aligned to the side opposite the headword.
  cell->SetMeaningAlignment(SourceRightToLeft ? ui::TextAlignment::Left : ui::TextAlignment::Right);
  cell->SetBackgroundColor(Globals::PaleBackground());
  return cell;
}

void Screen::SearchReultNotFoundDelegate::DraggingStarted(ui::ScrollView& /*scrollView*/) {
  Globals::HideKeyboardAction()();
}

Screen::SearchResultSourceNotFound::SearchResultSourceNotFound(bool afterReturn)
    : CellId(Texts::SearchNotFoundCellId), AfterReturn(afterReturn) {}

int Screen::SearchResultSourceNotFound::RowsInSection(ui::TableView& /*table*/, int /*section*/) {
  // After return there is one message row; while typing, a second hint row is added when all
  // dictionaries are searched.
  if (AfterReturn) return 1;
  return Globals::SearchAllDictionaries() ? 2 : 1;
}

std::shared_ptr<ui::TableViewCell> Screen::SearchResultSourceNotFound::GetCell(
    ui::TableView& table, const ui::IndexPath& path) {
  auto cell = table.DequeueReusableCell(CellId);
  if (!cell) cell = ui::View::Create<ui::TableViewCell>(ui::TableViewCellStyle::Default, CellId);
  cell->SetBackgroundColor(ui::Color::Rgba(242.0 / 255, 226.0 / 255, 220.0 / 255));
  const auto label = cell->TextLabel();
  label->SetTextAlignment(ui::TextAlignment::Center);
  // A reused cell may have been the hint row: each row sets its own colour.
  if (path.Row() == 0) {
    label->SetFont(Globals::LargeFont());
    label->SetTextColor(ui::Color::Black());
    label->SetText(TextUtil::Localize(AfterReturn ? Texts::SearchNotFoundAfterReturn
                                                  : Texts::SearchNoHeadword));
  } else {
    label->SetFont(Globals::LabelFont());
    label->SetTextColor(ui::Color::DarkGray());
    label->SetText(TextUtil::Localize(!AfterReturn && Globals::SearchAllDictionaries()
                                          ? Texts::SearchAllHint
                                          : std::u16string_view()));
  }
  return cell;
}

// Returns false in every case; the submit action runs only when the field has text.
bool Screen::KeywordTextFieldDelegate::ShouldReturn(ui::TextField& field) {
  if (field.IsFirstResponder()) field.ResignFirstResponder();
  if (!field.Text().empty() && SubmitAction) SubmitAction();
  return false;
}

}  // namespace uydict
