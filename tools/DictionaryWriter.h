#pragma once
// Writes the three files of a dictionary (data/DictionaryFormat.h) from a list of headwords and
// definitions. The build uses it for the bundled dictionaries, the benchmarks for large ones, and
// the tests for fixtures whose block boundaries fall where the hard cases are.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/WordList.h"

namespace uydict {

struct DictionaryWriterOptions {
  // A block is full after this many records ...
  std::int32_t recordsPerBlock = 64;
  // ... or, when this is above 0, when the next record would make it longer than this many bytes
  // (a block always takes at least one record).
  std::int64_t bytesPerBlock = 0;
  // A full block goes on taking records until the next one has no neighbour that equals it
  // ignoring case: no block then begins inside or at the head of such a run, and an exact hit on a
  // block's first headword is that word's only record. true cuts at the size alone.
  bool splitCaseRuns = false;
  // A block also begins at the first record of each run of headwords exactly equal to one of these.
  std::vector<std::u16string> blockStarts;
  // Seed of the generator that draws each definition's key byte.
  std::uint64_t seed = 1;
  // When set, every definition uses this key byte instead.
  std::optional<std::uint8_t> keyByte;
  // An empty definition is normally stored as nothing (length 0); true stores its key byte alone
  // (length 1).
  bool keyOnlyEmptyDefinitions = false;
};

struct DictionaryWriteSummary {
  std::int32_t records = 0;
  std::int32_t blocks = 0;
  // For each block, the headword of its first record.
  std::vector<std::u16string> blockFirstWords;
};

// Sorts the entries by the primary comparison (stable, ties by the exact comparison) and writes
// headwordPath and its definitions and index files beside it, each through a temporary file that
// is renamed over the old one. An empty headword, a headword holding U+0000, or a dictionary too
// large for the format's 32-bit offsets throws FormatError; a write failure throws IoError.
DictionaryWriteSummary WriteDictionary(const std::filesystem::path& headwordPath,
                                       std::vector<WordListEntry> entries,
                                       const DictionaryWriterOptions& options = {});

}  // namespace uydict
