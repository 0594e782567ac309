#include "data/DictionaryFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "data/BlockRecordScanner.h"
#include "data/DictionaryFormat.h"
#include "data/ShortSequenceDecoder.h"
#include "data/SpellingSuggester.h"
#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {
namespace {

constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

// The invariant upper case of a unit: ASCII and the Arabic block (which has no letter case), nearly
// every unit of a headword, without a call; the rest through the full mapping.
inline char16_t UpperUnit(char16_t unit) {
  if (unit < 0x80) {
    return static_cast<unsigned>(unit - u'a') < 26u ? static_cast<char16_t>(unit - 0x20) : unit;
  }
  if (unit >= 0x0600 && unit <= 0x06FF) return unit;
  return ns::ToUpperInvariant(unit);
}

[[noreturn]] void ThrowFormat(const std::filesystem::path& file, const std::string& what) {
  throw FormatError(file.filename().string() + ": " + what);
}

// (first part, second part) of a definition split at U+0000, or (empty, whole text).
std::pair<std::u16string, std::u16string> SplitDefinition(std::u16string text) {
  const auto first = text.find(u'\0');
  if (first == std::u16string::npos) return std::pair{std::u16string(), std::move(text)};
  const auto second = text.find(u'\0', first + 1);
  const auto end = second == std::u16string::npos ? text.size() : second;
  return std::pair{text.substr(0, first), text.substr(first + 1, end - first - 1)};
}

}  // namespace

DictionaryFile::Paths DictionaryFile::CheckPaths(std::u16string_view path) {
  if (path.empty()) throw Error(std::string(kMissingPathMessage));
  Paths paths;
  paths.headwords = std::filesystem::path(ns::Utf16ToUtf8(path));
  paths.definitions = dictformat::SiblingPath(paths.headwords, dictformat::kDefinitionsExtension);
  paths.index = dictformat::SiblingPath(paths.headwords, dictformat::kIndexExtension);
  for (const auto* p : {&paths.headwords, &paths.definitions, &paths.index}) {
    std::error_code ec;
    if (!std::filesystem::exists(*p, ec)) {
      throw FileNotFoundError(std::string(kMissingFileMessage) + p->string());
    }
  }
  return paths;
}

std::shared_ptr<DictionaryFile> DictionaryFile::Create(std::u16string_view path) {
  return Create(path, true, DictionaryFileDefaults::GetComparer(true),
                DictionaryFileDefaults::GetComparer(false));
}

std::shared_ptr<DictionaryFile> DictionaryFile::Create(std::u16string_view path, bool preloadIndex,
                                                       StringComparison exact,
                                                       StringComparison primary) {
  return std::make_shared<DictionaryFile>(Passkey{}, path, preloadIndex, exact, primary);
}

DictionaryFile::DictionaryFile(Passkey, std::u16string_view path, bool preloadIndex,
                               StringComparison exact, StringComparison primary)
    : DictionaryFile(CheckPaths(path), preloadIndex, exact, primary) {}

DictionaryFile::DictionaryFile(const Paths& paths, bool preloadIndex, StringComparison exact,
                               StringComparison primary)
    : decoder_(&ns::Utf8ToUtf16),
      exact_(exact ? exact : DictionaryFileDefaults::GetComparer(true)),
      primary_(primary ? primary : DictionaryFileDefaults::GetComparer(false)),
      headwordPath_(paths.headwords),
      definitions_(paths.definitions),
      headwords_(paths.headwords),
      index_(paths.index),
      preloadIndex_(preloadIndex) {
  const std::int64_t blocks = index_.Size() / dictformat::kIndexRecordSize;
  if (blocks > kMaxInt32) ThrowFormat(paths.index, "too many blocks");
  if (preloadIndex_) LoadIndex();
  blockCount_ = static_cast<std::int32_t>(blocks);
  if (cacheCapacity_ > 0) cache_.reserve(static_cast<std::size_t>(cacheCapacity_));
}

void DictionaryFile::SetEncoding(TextDecoder decoder) {
  if (!decoder) throw Error("a dictionary needs a text decoder");
  decoder_ = decoder;
}

void DictionaryFile::SetPreloadIndex(bool value) {
  LoadIndex();
  preloadIndex_ = value;
}

void DictionaryFile::LoadIndex() {
  // Straight into the array: on a little-endian machine the file's bytes are the values.
  std::vector<std::int32_t> values(static_cast<std::size_t>(index_.Size() / 4));
  auto* bytes = reinterpret_cast<char*>(values.data());
  index_.ReadAt(0, bytes, static_cast<std::int64_t>(values.size() * 4));
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = dictformat::ReadInt32(bytes + 4 * k);
    }
  }
  preloadedIndex_ = std::move(values);
}

IndexEntry DictionaryFile::GetIndexEntry(std::int32_t i) const {
  if (i < 0 || i >= blockCount_) {
    throw IndexOutOfRangeError("block " + std::to_string(i) + " of " + std::to_string(blockCount_));
  }
  if (preloadIndex_) {
    const auto k = 2 * static_cast<std::size_t>(i);
    return IndexEntry{preloadedIndex_[k], preloadedIndex_[k + 1]};
  }
  char record[dictformat::kIndexRecordSize];
  index_.ReadAt(dictformat::kIndexRecordSize * i, record, dictformat::kIndexRecordSize);
  return IndexEntry{dictformat::ReadInt32(record), dictformat::ReadInt32(record + 4)};
}

DictionaryFile::BlockRange DictionaryFile::GetBlockRange(std::int32_t b) const {
  const IndexEntry e = GetIndexEntry(b);
  const std::int64_t size = headwords_.Size();
  // The message is made only on the way out: every probe of a search comes through here.
  const auto fail = [&](const char* what) {
    ThrowFormat(headwordPath_, "block " + std::to_string(b) + what);
  };
  if (e.Offset < 0) fail(" has a negative offset");
  // A block holds at least one record, so it cannot begin at the end of the file.
  if (e.Offset >= size) fail(" begins beyond the end of the file");
  std::int64_t end = size;
  if (b + 1 < blockCount_) {
    const std::int32_t next = GetIndexEntry(b + 1).Offset;
    if (next <= e.Offset) fail(": block offsets do not ascend");
    if (next > size) fail(" ends beyond the end of the file");
    end = next;
  }
  // Positions inside a block are 32-bit.
  if (end - e.Offset > kMaxInt32) fail(" is too long");
  return BlockRange{e.Offset, end - e.Offset};
}

std::string_view DictionaryFile::ReadBlock(std::int32_t b, std::string& buffer) const {
  const BlockRange range = GetBlockRange(b);
  const auto length = static_cast<std::size_t>(range.length);
  if (const char* mapped = headwords_.ReadInPlace(range.offset, range.length)) {
    return std::string_view(mapped, length);
  }
  buffer.resize(length);
  headwords_.ReadAt(range.offset, buffer.data(), range.length);
  return buffer;
}

BlockCacheEntry DictionaryFile::ReadBlock(std::int32_t b) const {
  const BlockRange range = GetBlockRange(b);
  const auto length = static_cast<std::size_t>(range.length);
  // A mapped block is not copied: the cache holds the mapping instead.
  if (auto mapped = headwords_.ShareInPlace(range.offset, range.length)) {
    return BlockCacheEntry(b, std::move(mapped), length);
  }
  auto bytes = std::make_shared<char[]>(length);
  headwords_.ReadAt(range.offset, bytes.get(), range.length);
  return BlockCacheEntry(b, std::shared_ptr<const char>(bytes, bytes.get()), length);
}

BlockCacheEntry DictionaryFile::CachedBlock(std::int32_t b) const {
  if (!cacheBlocks_) return ReadBlock(b);
  const BlockCacheEntry key(b);
  {
    std::lock_guard lock(cacheLock_);
    const auto hit = std::find(cache_.begin(), cache_.end(), key);
    if (hit != cache_.end()) return *hit;
  }
  // Not under the cache's lock: a read must not hold up lookups of other blocks.
  BlockCacheEntry entry = ReadBlock(b);
  std::lock_guard lock(cacheLock_);
  if (cacheCapacity_ > 0) {
    if (cache_.size() >= static_cast<std::size_t>(cacheCapacity_)) {
      cache_.front() = entry;
    } else {
      cache_.push_back(entry);
    }
  }
  return entry;
}

std::vector<BlockCacheEntry> DictionaryFile::CachedBlocks() const {
  std::lock_guard lock(cacheLock_);
  return cache_;
}

DictionaryFile::ReadCounts DictionaryFile::Reads() const {
  return ReadCounts{index_.ReadCount(), headwords_.ReadCount(), definitions_.ReadCount()};
}

void DictionaryFile::Decode(std::string_view bytes, std::u16string& out) const {
  if (decoder_ != &ns::Utf8ToUtf16) {
    out = decoder_(bytes);
    return;
  }
  // The short sequences inline; from the first other byte on, the full decoder, which goes on
  // exactly as it would have from the start. The buffer only grows: a scan decodes every record
  // into the same one. The rest of the record may be loaded with the word.
  const std::size_t n = bytes.size();
  if (out.size() < n + ShortSequenceDecoder::kSlackUnits) {
    out.resize(n + ShortSequenceDecoder::kSlackUnits);
  }
  const auto* const start = reinterpret_cast<const unsigned char*>(bytes.data());
  char16_t* const begin = out.data();
  const auto [p, o] = ShortSequenceDecoder::Decode(
      start, start + n, begin, static_cast<std::size_t>(dictformat::kRecordOverhead));
  out.resize(static_cast<std::size_t>(o - begin));
  if (p < start + n) ns::AppendUtf8AsUtf16(bytes.substr(static_cast<std::size_t>(p - start)), out);
}

bool DictionaryFile::DecodesUtf8() const { return decoder_ == &ns::Utf8ToUtf16; }

bool DictionaryFile::LeadingUnitsDecide() const {
  return primary_ == DictionaryFileDefaults::GetComparer(false) && DecodesUtf8();
}

BlockRecord DictionaryFile::ReadFirstRecord(std::int32_t i, std::string& buffer) const {
  const IndexEntry e = GetIndexEntry(i);
  const BlockRange range = GetBlockRange(i);
  if (e.Length < 0 || e.Length + dictformat::kRecordOverhead > range.length) {
    ThrowFormat(headwordPath_, "the first headword of block " + std::to_string(i) +
                                   " does not fit inside its block");
  }
  const std::int64_t size = e.Length + dictformat::kRecordOverhead;
  // Where it lies in the mapped file when it can: a search probes a dozen or more of them.
  const char* bytes = headwords_.ReadInPlace(e.Offset, size);
  if (!bytes) {
    buffer.resize(static_cast<std::size_t>(size));
    headwords_.ReadAt(e.Offset, buffer.data(), size);
    bytes = buffer.data();
  }
  const auto length = static_cast<std::size_t>(e.Length);
  BlockRecord record;
  record.Start = e.Offset;
  record.Word = std::string_view(bytes, length);
  record.DefinitionOffset = dictformat::ReadInt64(bytes + length + 1);
  record.DefinitionLength = dictformat::ReadInt32(bytes + length + 9);
  return record;
}

DictEntry DictionaryFile::ToEntry(const BlockRecord& record) const {
  DictEntry entry(std::u16string(), record.Start, record.DefinitionOffset, record.DefinitionLength);
  Decode(record.Word, entry.Word);
  return entry;
}

DictEntry DictionaryFile::ReadEntry(std::int32_t i) const {
  std::string buffer;
  return ToEntry(ReadFirstRecord(i, buffer));
}

DictionaryFile::KeyComparison::KeyComparison(const DictionaryFile& file, std::u16string_view key)
    : file_(file),
      key_(key),
      upperKey_(ns::ToUpperInvariant(key)),
      leading_(file.LeadingUnitsDecide()) {}

int DictionaryFile::KeyComparison::Compare(std::string_view bytes) {
  if (leading_) {
    // Ordinal ignoring case, decided by the first units that differ: those are all that is
    // decoded, unless a sequence comes first that is not one or two bytes long.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    for (std::size_t i = 0;; ++i) {
      if (p == end) return i == upperKey_.size() ? 0 : -1;
      if (i == upperKey_.size()) return 1;
      char16_t unit = 0;
      if (!dictformat::DecodeShortSequence(p, end, unit)) break;
      const char16_t upper = UpperUnit(unit);
      if (upper != upperKey_[i]) return upper < upperKey_[i] ? -1 : 1;
    }
  }
  file_.Decode(bytes, word_);
  return file_.primary_(word_, key_);
}

std::int32_t DictionaryFile::Search(std::int32_t count, std::u16string_view key,
                                    std::optional<DictEntry>& entry,
                                    std::int32_t& entryBlock) const {
  std::int32_t lo = 0;
  std::int32_t hi = count - 1;
  entry.reset();
  entryBlock = -1;
  // One record buffer for every probe: a keystroke makes a dozen or more of them.
  std::string buffer;
  KeyComparison comparison(*this, key);
  while (lo <= hi) {
    const std::int32_t mid = lo + ((hi - lo) >> 1);
    const BlockRecord probe = ReadFirstRecord(mid, buffer);
    const int c = comparison.Compare(probe.Word);
    if (c == 0) {
      entry = ToEntry(probe);
      entryBlock = mid;
      if (exact_(entry->Word, key) == 0) return mid;
      hi = mid - 1;
    } else if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return ~lo;
}

std::int32_t DictionaryFile::BinarySearch(std::int32_t count, std::u16string_view key,
                                          std::optional<DictEntry>& entry) const {
  std::int32_t entryBlock = -1;
  return Search(count, key, entry, entryBlock);
}

std::vector<DictEntry> DictionaryFile::Find(std::u16string_view key, std::int32_t& block,
                                            std::int32_t& indexInBlock) const {
  bool blockHit = false;
  std::int32_t recordStart = 0;
  return Lookup(key, block, indexInBlock, blockHit, recordStart);
}

std::vector<DictEntry> DictionaryFile::Lookup(std::u16string_view key, std::int32_t& block,
                                              std::int32_t& indexInBlock, bool& blockHit,
                                              std::int32_t& recordStart) const {
  block = -1;
  indexInBlock = 0;
  blockHit = false;
  recordStart = 0;
  std::vector<DictEntry> found;
  if (blockCount_ == 0) {
    block = 0;
    return found;
  }
  std::optional<DictEntry> hit;
  std::int32_t hitBlock = -1;
  const std::int32_t v = Search(blockCount_, key, hit, hitBlock);
  if (v >= 0) {
    block = v;
    blockHit = true;
    found.push_back(std::move(*hit));
    return found;
  }
  const std::int32_t insertion = ~v;
  const std::int32_t first = insertion == 0 ? 0 : insertion - 1;
  // Matches may run from the block before the insertion point into the blocks after it, when
  // those begin with a headword that equals the key ignoring case; all of them belong to the key.
  std::int32_t b = first;
  KeyComparison comparison(*this, key);
  for (; b < blockCount_; ++b) {
    // The search has seen the first headword of the block at the insertion point: unless it equals
    // the key ignoring case, it sorts after the key and that block holds no match.
    if (b == insertion && b != first && hitBlock != insertion) break;
    const BlockCacheEntry bytes = CachedBlock(b);
    BlockRecordScanner scanner(bytes.Bytes(), headwordPath_, b);
    BlockRecord record;
    bool passed = false;
    for (std::int32_t i = 0; scanner.Next(record); ++i) {
      const int c = comparison.Compare(record.Word);
      if (c < 0) continue;
      if (block == -1) {
        block = b;
        indexInBlock = i;
        recordStart = record.Start;
      }
      if (c > 0) {
        passed = true;
        break;
      }
      found.push_back(ToEntry(record));
    }
    if (passed) break;
  }
  if (block == -1) block = b;
  return found;
}

BlockEntryEnumerator DictionaryFile::EnumerateBlock(std::int32_t block) const {
  return BlockEntryEnumerator(shared_from_this(), block);
}

PrefixEntryEnumerator DictionaryFile::EnumerateFrom(std::int32_t startBlock,
                                                    std::u16string_view key, bool prefixMode,
                                                    bool wordsOnly) const {
  return PrefixEntryEnumerator(shared_from_this(), startBlock, std::u16string(key), prefixMode,
                               wordsOnly);
}

std::pair<std::vector<DictEntry>, PrefixEntryEnumerator> DictionaryFile::FindPrefix(
    std::u16string_view key) const {
  std::int32_t block = -1;
  std::int32_t indexInBlock = -1;
  bool blockHit = false;
  std::int32_t recordStart = 0;
  auto found = Lookup(key, block, indexInBlock, blockHit, recordStart);
  // An exact hit on a block's first headword stops the lookup there, but headwords that equal the
  // key only ignoring case may end the blocks before it, and they begin with the key too: the run
  // starts at the first of them. Nothing longer that begins with the key can sort before the key.
  if (blockHit) {
    KeyComparison comparison(*this, key);
    while (block > 0) {
      const BlockCacheEntry bytes = CachedBlock(block - 1);
      BlockRecordScanner scanner(bytes.Bytes(), headwordPath_, block - 1);
      BlockRecord record;
      std::string_view last;
      while (scanner.Next(record)) last = record.Word;
      if (comparison.Compare(last) != 0) break;
      --block;
    }
  }
  // The records before the one the lookup stopped at sort before the key, and in the file's own
  // order none of them begins with it: the run's scan starts there.
  if (!LeadingUnitsDecide()) recordStart = 0;
  return {std::move(found), PrefixEntryEnumerator(shared_from_this(), block, std::u16string(key),
                                                  true, false, recordStart)};
}

std::vector<std::u16string> DictionaryFile::SuggestSpellings(std::u16string_view word,
                                                             std::int32_t maxResults,
                                                             std::int32_t language) const {
  auto candidates = SpellingCandidates(word);
  if (!candidates) return {};
  return SpellingSuggester::Suggest(candidates->first, maxResults, candidates->second,
                                    SpellingSuggester::ThresholdFor(language));
}

std::optional<std::pair<std::u16string, PrefixEntryEnumerator>> DictionaryFile::SpellingCandidates(
    std::u16string_view word) const {
  if (word.empty()) return std::nullopt;
  // Every vowel-initial word is written with the prefix letter in front, so that is where its
  // neighbours are filed.
  std::u16string working;
  if (SpellingSuggester::kLetterSet.find(word.front()) != std::u16string_view::npos) {
    working = SpellingSuggester::kPrefixLetter;
  }
  working += word;
  const std::u16string key = working.substr(0, 1);
  std::int32_t block = -1;
  std::int32_t indexInBlock = 0;
  Find(key, block, indexInBlock);
  if (block < 0) return std::nullopt;
  return std::pair{std::move(working), EnumerateFrom(block, key, true, true)};
}

std::u16string DictionaryFile::GetDefinition(const DictEntry& entry) const {
  const std::int32_t length = entry.DefinitionLength;
  if (length == 0) return {};
  const std::int64_t size = definitions_.Size();
  if (length < 0) ThrowFormat(headwordPath_, "negative definition length");
  if (entry.DefinitionOffset < 0) ThrowFormat(headwordPath_, "negative definition offset");
  if (entry.DefinitionOffset >= size) {
    ThrowFormat(headwordPath_, "definition offset beyond the end of the definitions file");
  }
  if (length > size) ThrowFormat(headwordPath_, "definition longer than the definitions file");
  // Read into a buffer only where the file is not mapped or the map does not hold the whole
  // record (bytes past the end read as zeros); most definitions are short: no heap buffer for them.
  char local[1024];
  std::string heap;
  const char* scrambled = definitions_.ReadInPlace(entry.DefinitionOffset, length);
  // In the map, the bytes after the record may be loaded with it.
  const std::size_t slack =
      scrambled ? static_cast<std::size_t>(size - entry.DefinitionOffset - length) : 0;
  if (!scrambled) {
    char* bytes = local;
    if (length > static_cast<std::int32_t>(sizeof local)) {
      heap.resize(static_cast<std::size_t>(length));
      bytes = heap.data();
    }
    definitions_.ReadAt(entry.DefinitionOffset, bytes, length);
    scrambled = bytes;
  }
  const auto key = static_cast<unsigned char>(scrambled[0]);
  const auto n = static_cast<std::size_t>(length - 1);
  const auto* const start = reinterpret_cast<const unsigned char*>(scrambled + 1);
  // The rest of the definition from offset from on, unscrambled, for a decoder that takes bytes.
  const auto unscrambled = [&](std::size_t from) {
    std::string text(n - from, '\0');
    for (std::size_t j = from; j < n; ++j) text[j - from] = static_cast<char>(start[j] ^ key);
    return text;
  };
  if (!DecodesUtf8()) return decoder_(unscrambled(0));
  // Unscrambled and decoded in one pass straight into the text returned (a unit per byte is
  // enough: no UTF-8 sequence decodes to more units than it has bytes); from the first sequence
  // of three or four bytes, or invalid bytes, on, the full decoder goes on with the rest.
  std::u16string text(n + (slack ? ShortSequenceDecoder::kSlackUnits : 0), u'\0');
  const auto [p, o] =
      ShortSequenceDecoder::DecodeUnscrambled(start, start + n, key, text.data(), slack);
  text.resize(static_cast<std::size_t>(o - text.data()));
  if (p < start + n) ns::AppendUtf8AsUtf16(unscrambled(static_cast<std::size_t>(p - start)), text);
  return text;
}

std::pair<std::u16string, std::u16string> DictionaryFile::GetDefinitionParts(
    const DictEntry& entry) const {
  return SplitDefinition(GetDefinition(entry));
}

std::u16string DictionaryFile::GetDefinitionBody(const DictEntry& entry) const {
  std::u16string text = GetDefinition(entry);
  if (text.find(u'\0') == std::u16string::npos) return text;
  return SplitDefinition(std::move(text)).second;
}

}  // namespace uydict
