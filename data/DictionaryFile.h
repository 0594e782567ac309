#pragma once
// Read access to one dictionary's three files (see data/DictionaryFormat.h): lookup of a word by a
// binary search over the blocks' first headwords and a scan of the blocks around the insertion
// point, the lazy headword enumerations, spelling suggestions, and reading and splitting
// definitions.
//
// It exists only in a std::shared_ptr, made by Create: the enumerations (EnumerateBlock,
// EnumerateFrom, FindPrefix) keep it alive through shared_from_this, and its files close when the
// last holder lets go.
//
// Every read is a positioned read (PositionedFile) of exactly the bytes it needs, so concurrent
// readers need no lock on the files. The block cache has its own lock. The preloaded index is
// written only by the constructor and SetPreloadIndex; the setters must not run while other
// threads read.
//
// Nothing read from the files is trusted: an offset or length that is negative, lies beyond its
// file, or does not fit its block fails the operation that meets it with FormatError, never a read
// out of bounds, and no buffer is ever larger than the file it is read from. The object stays
// usable for other words after such an error.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BlockCacheEntry.h"
#include "data/BlockEntryEnumerator.h"
#include "data/BlockRecordScanner.h"
#include "data/DictEntry.h"
#include "data/DictionaryFileDefaults.h"
#include "data/IndexEntry.h"
#include "data/PositionedFile.h"
#include "data/PrefixEntryEnumerator.h"

namespace uydict {

class DictionaryFile : public std::enable_shared_from_this<DictionaryFile> {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // Decodes headword and definition bytes; invalid UTF-8 becomes U+FFFD.
  using TextDecoder = std::u16string (*)(std::string_view);

  static constexpr std::string_view kMissingPathMessage = "No dictionary path was given.";
  static constexpr std::string_view kMissingFileMessage = "Dictionary file not found: ";

  // path is the headword file. An empty path throws Error; a missing headword, definitions or
  // index file (tested in that order) throws FileNotFoundError; a file that cannot be opened or
  // read throws IoError.
  static std::shared_ptr<DictionaryFile> Create(std::u16string_view path);
  static std::shared_ptr<DictionaryFile> Create(std::u16string_view path, bool preloadIndex,
                                                StringComparison exact, StringComparison primary);
  // For Create only (through make_shared).
  DictionaryFile(Passkey, std::u16string_view path, bool preloadIndex, StringComparison exact,
                 StringComparison primary);

  DictionaryFile(const DictionaryFile&) = delete;
  DictionaryFile& operator=(const DictionaryFile&) = delete;

  // Every entry whose headword equals key ignoring case, in file order; empty when there is none.
  // block and indexInBlock end at the first of them or, failing that, at the first record that
  // sorts after key (block == BlockCount() when key sorts after every headword). An exact hit on a
  // block's first headword returns that one entry alone.
  std::vector<DictEntry> Find(std::u16string_view key, std::int32_t& block,
                              std::int32_t& indexInBlock) const;

  // The records of block `block` in file order, read at the first advance through the block cache;
  // IndexOutOfRangeError at the first advance for a block outside 0 to BlockCount() - 1.
  BlockEntryEnumerator EnumerateBlock(std::int32_t block) const;
  // From startBlock on, the headwords that begin with key ignoring case (prefixMode) or that sort
  // at or after it (see data/PrefixEntryEnumerator.h). A start outside 0 to BlockCount() - 1
  // yields nothing.
  PrefixEntryEnumerator EnumerateFrom(std::int32_t startBlock, std::u16string_view key,
                                      bool prefixMode, bool wordsOnly) const;
  // What Find(key) returns, and the lazy run of headwords that begin with key ignoring case,
  // from the block Find reported (or, after an exact hit on a block's first headword, from the
  // first block before it that ends with the key in another letter case). Nothing of the run is
  // read until it is iterated; its scan begins at the record Find stopped at where the file's
  // order puts no match before it.
  std::pair<std::vector<DictEntry>, PrefixEntryEnumerator> FindPrefix(
      std::u16string_view key) const;
  // At most maxResults headwords similar to word, best first (see data/SpellingSuggester.h);
  // language is the language code whose threshold applies.
  std::vector<std::u16string> SuggestSpellings(std::u16string_view word, std::int32_t maxResults,
                                               std::int32_t language) const;
  // What SuggestSpellings ranks: the working word (the prefix letter in front of a word that
  // begins with a letter of the letter set) and the headwords that begin with its first letter;
  // nothing for an empty word or when no headword begins with that letter.
  std::optional<std::pair<std::u16string, PrefixEntryEnumerator>> SpellingCandidates(
      std::u16string_view word) const;

  // The unscrambled definition of an entry read from this dictionary; empty for length 0 or 1.
  std::u16string GetDefinition(const DictEntry& entry) const;
  // The definition split at U+0000: (first, second) with any further pieces dropped, or
  // (empty, whole text) when it holds no U+0000.
  std::pair<std::u16string, std::u16string> GetDefinitionParts(const DictEntry& entry) const;
  // The second part when the definition holds a U+0000, else the whole text.
  std::u16string GetDefinitionBody(const DictEntry& entry) const;

  // Reads the whole index file into memory.
  void LoadIndex();
  // Block i's index record; IndexOutOfRangeError outside 0 to BlockCount() - 1.
  IndexEntry GetIndexEntry(std::int32_t i) const;
  // The first record of block i, read without scanning; its Position is the block's file offset.
  DictEntry ReadEntry(std::int32_t i) const;
  // Binary search over the first headwords of blocks 0 to count - 1. An exact hit returns its block
  // with entry set to it; otherwise ~(insertion point), with entry set to the last block-first
  // headword met that equals key ignoring case, or to nothing.
  std::int32_t BinarySearch(std::int32_t count, std::u16string_view key,
                            std::optional<DictEntry>& entry) const;
  std::int32_t BlockCount() const { return blockCount_; }

  TextDecoder Encoding() const { return decoder_; }
  void SetEncoding(TextDecoder decoder);
  bool PreloadIndex() const { return preloadIndex_; }
  // Loads the index again, then stores the flag.
  void SetPreloadIndex(bool value);
  bool CacheBlocks() const { return cacheBlocks_; }
  void SetCacheBlocks(bool value) { cacheBlocks_ = value; }
  std::int32_t CacheCapacity() const { return cacheCapacity_; }
  // The cache consults it from then on; a full cache is not shrunk. At 0 or less nothing is cached.
  void SetCacheCapacity(std::int32_t value) { cacheCapacity_ = value; }

  // A copy of the block cache in its order, for tests that check its replacement rule.
  std::vector<BlockCacheEntry> CachedBlocks() const;
  // The positioned reads each of the three files has served so far, for tests and benchmarks.
  struct ReadCounts {
    std::uint64_t index = 0;
    std::uint64_t headwords = 0;
    std::uint64_t definitions = 0;
  };
  ReadCounts Reads() const;

 private:
  struct Paths {
    std::filesystem::path headwords;
    std::filesystem::path definitions;
    std::filesystem::path index;
  };
  // The byte range of one block in the headword file, checked against the file and the index.
  struct BlockRange {
    std::int64_t offset = 0;
    std::int64_t length = 0;
  };

  static Paths CheckPaths(std::u16string_view path);
  DictionaryFile(const Paths& paths, bool preloadIndex, StringComparison exact,
                 StringComparison primary);

  BlockRange GetBlockRange(std::int32_t b) const;
  friend class BlockEntryEnumerator::Cursor;
  friend class PrefixEntryEnumerator::Cursor;

  // All bytes of block b in one positioned read: held where they lie in the mapped file, or else
  // copied into a buffer of their own; or where they lie in the mapped file (else in buffer, which
  // is reused), valid while this object lives.
  BlockCacheEntry ReadBlock(std::int32_t b) const;
  std::string_view ReadBlock(std::int32_t b, std::string& buffer) const;
  // Block b from the block cache, or read and put there; plain ReadBlock when CacheBlocks is off.
  // Once the cache is full, each miss replaces the entry at position 0, so the blocks read second
  // to last-but-one stay for the object's life.
  BlockCacheEntry CachedBlock(std::int32_t b) const;
  // Decodes a headword into out, reusing its buffer with the default decoder. bytes lie in their
  // record, whose terminator and numbers follow them.
  void Decode(std::string_view bytes, std::u16string& out) const;
  // Whether the texts are decoded by the default UTF-8 decoder, so that their bytes may be read
  // as UTF-8 directly.
  bool DecodesUtf8() const;
  // Whether the file orders by the default primary comparison and decodes with the default
  // decoder: then the comparison and the prefix test look at the leading units of the bytes
  // alone, and a headword that begins with a key never sorts before it.
  bool LeadingUnitsDecide() const;
  // Block i's first record, read into buffer (which keeps its storage between calls).
  BlockRecord ReadFirstRecord(std::int32_t i, std::string& buffer) const;
  DictEntry ToEntry(const BlockRecord& record) const;
  // The primary comparison of headwords, given as they lie in the file, with one key.
  class KeyComparison {
   public:
    KeyComparison(const DictionaryFile& file, std::u16string_view key);
    int Compare(std::string_view bytes);

   private:
    const DictionaryFile& file_;
    std::u16string_view key_;
    std::u16string upperKey_;
    bool leading_;
    std::u16string word_;
  };
  // Find, telling whether it ended on an exact hit on a block's first headword, and the block
  // offset of the record at indexInBlock (0 when it is the block's first or the block was not
  // scanned).
  std::vector<DictEntry> Lookup(std::u16string_view key, std::int32_t& block,
                                std::int32_t& indexInBlock, bool& blockHit,
                                std::int32_t& recordStart) const;
  std::int32_t Search(std::int32_t count, std::u16string_view key, std::optional<DictEntry>& entry,
                      std::int32_t& entryBlock) const;

  TextDecoder decoder_;
  StringComparison exact_;
  StringComparison primary_;
  std::filesystem::path headwordPath_;
  PositionedFile definitions_;
  PositionedFile headwords_;
  PositionedFile index_;
  // Offset, Length per block, decoded once.
  std::vector<std::int32_t> preloadedIndex_;
  std::int32_t blockCount_ = 0;
  bool preloadIndex_ = true;
  bool cacheBlocks_ = true;
  std::int32_t cacheCapacity_ = 15;
  mutable std::mutex cacheLock_;
  mutable std::vector<BlockCacheEntry> cache_;
};

}  // namespace uydict
