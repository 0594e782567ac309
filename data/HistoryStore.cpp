/*
 * Keeps looked-up words in a shared list guarded by a recursive mutex: the constructor fills it
 * from the history file, Add puts words at the front, and Save writes the list back with one line
 * per entry. Each line joins its three fields with tabs, so a field that held a tab or line break
 * would corrupt the file.
 */
#include "data/HistoryStore.h"

#include <algorithm>

#include "data/TextFile.h"
#include "platform/ns/DateText.h"
#include "platform/ns/Folders.h"
#include "platform/ns/ReplaceFile.h"
#include "platform/ns/Text.h"

namespace uydict {
namespace {

constexpr std::string_view kFileName = "history.txt";

std::u16string Blanked(std::u16string_view text) {
  std::u16string out(text);
  std::replace_if(out.begin(), out.end(), [](char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; },
                  u' ');
  return out;
}

}  // namespace

HistoryStore::HistoryStore() : entries_(std::make_shared<HistoryList>()) { Load(); }

std::filesystem::path HistoryStore::FilePath() { return ns::Folders::Current()->Library() / kFileName; }

std::shared_ptr<HistoryList> HistoryStore::Entries() const {
  std::lock_guard lock(syncRoot_);
  return entries_;
}

void HistoryStore::Load() {
  std::lock_guard lock(syncRoot_);
  try {
    const auto path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const std::u16string text = DecodeUtf8Text(ReadFileBytes(path));
    const auto lines = SplitLines(text);
    // A file with more than kCapacity lines is not read at all, so the history stays empty.
    if (lines.size() > static_cast<std::size_t>(kCapacity)) return;
    for (const auto line : lines) {
      const auto first = line.find(u'\t');
      if (first == std::u16string_view::npos) continue;
      const auto second = line.find(u'\t', first + 1);
      // A line is kept only with exactly two tabs. For example, "word\tdict\tdate" splits at the
      // tabs into three fields, while a line with one or three tabs is skipped.
      if (second == std::u16string_view::npos || line.find(u'\t', second + 1) != std::u16string_view::npos) continue;
      entries_->push_back({std::u16string(line.substr(0, first)),
                           std::u16string(line.substr(first + 1, second - first - 1)),
                           std::u16string(line.substr(second + 1))});
    }
  } catch (const std::exception&) {
    // Entries read before the failure are dropped too, so a partly read file never gives a partial
    // history.
    entries_->clear();  // an unreadable file gives an empty history, without a message
  }
}

void HistoryStore::Add(std::u16string_view keyword, std::u16string_view dictionaryId) {
  std::u16string word = Blanked(keyword);
  std::lock_guard lock(syncRoot_);
  auto& list = *entries_;
  // The duplicate test compares the blanked keyword, the same form that was stored.
  if (std::any_of(list.begin(), list.end(), [&](const HistoryEntry& e) { return e[0] == word; })) return;
  // The list is newest first, so dropping the back removes the oldest. Adding to a full list of 50
  // still leaves 50.
  if (list.size() >= static_cast<std::size_t>(kCapacity)) list.pop_back();
  list.insert(list.begin(), HistoryEntry{std::move(word), Blanked(dictionaryId), ns::DateText::Now()});
  modified_ = true;
}

void HistoryStore::Save() {
  std::lock_guard lock(syncRoot_);
  try {
    std::u16string text;
    // The field order matches what Load splits: keyword, tab, Id, tab, date, newline.
    for (const auto& e : *entries_) text += e[0] + u'\t' + e[1] + u'\t' + e[2] + u'\n';
    ns::ReplaceFile(FilePath(), ns::Utf16ToUtf8(text));
  } catch (const std::exception&) {
    // Not reported: the history in memory is unchanged and the next save tries again.
  }
}

void HistoryStore::Clear() {
  std::lock_guard lock(syncRoot_);
  entries_ = std::make_shared<HistoryList>();
}

}  // namespace uydict
