#pragma once
// The iterator of the lazy headword enumerations. It owns one pass of its enumeration (a cursor
// that reads as it advances), so each begin() starts again from the beginning and no two
// iterators share a pass. Construction makes the first advance; an advance that fails ends the
// pass and rethrows, and a finished pass releases what it held (the block's bytes, the file).

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "data/DictEntry.h"

namespace uydict {

template <typename Cursor>
class EntryIterator {
 public:
  using value_type = DictEntry;
  using difference_type = std::ptrdiff_t;
  using iterator_concept = std::input_iterator_tag;

  EntryIterator() = default;
  explicit EntryIterator(std::unique_ptr<Cursor> cursor) : cursor_(std::move(cursor)) { Advance(); }
  EntryIterator(EntryIterator&&) noexcept = default;
  EntryIterator& operator=(EntryIterator&&) noexcept = default;

  const DictEntry& operator*() const { return cursor_->Current(); }
  const DictEntry* operator->() const { return &cursor_->Current(); }
  EntryIterator& operator++() {
    Advance();
    return *this;
  }
  void operator++(int) { Advance(); }

  friend bool operator==(const EntryIterator& it, std::default_sentinel_t) { return !it.cursor_; }

  // The pass itself, for readers that want more of the current record than the entry.
  Cursor& GetCursor() { return *cursor_; }

 private:
  void Advance() {
    if (!cursor_) return;
    try {
      if (!cursor_->MoveNext()) cursor_.reset();
    } catch (...) {
      cursor_.reset();
      throw;
    }
  }

  std::unique_ptr<Cursor> cursor_;
};

}  // namespace uydict
