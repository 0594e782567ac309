#pragma once
// Reads a dictd database, as Debian's dict-wn ships WordNet: an index of "headword TAB offset TAB
// length" lines, the numbers in dictd's base-64 digits, and a data file, plain or dictzip (a gzip
// file with random-access chunks, which reads as an ordinary gzip stream).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/wordlist/WordListFile.h"

namespace uydict::wordnet {

struct DictdIndexEntry {
  std::string headword;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// A number in dictd's base 64 (A-Z, a-z, 0-9, +, / for the digits 0 to 63, most significant
// first). Empty text, another character or a value past 2^48 is a FormatError.
std::uint64_t DecodeDictdNumber(std::string_view digits);

// Every line of an index; a line that lacks a field or has a bad number is a FormatError that
// names its line.
std::vector<DictdIndexEntry> ParseDictdIndex(std::string_view text);

// The whole file, inflated when it is gzip (dictzip), as it is otherwise (the index). A missing
// file is a FileNotFoundError, a damaged or truncated gzip stream a FormatError.
std::string ReadDictdFile(const std::filesystem::path& path);

// dictd wraps each sense of an entry over several indented lines: a line at the entry's smallest
// indentation starts a sense, deeper ones continue it. Gives one line per sense, continuations
// joined by a space where the wrap broke at one (none where it split a hyphenated word or broke
// beside a dash), and without the braces that mark the cross-references of the "[syn: ...]" and
// "[ant: ...]" lists; the gloss keeps its own braces.
std::u16string ReflowDefinition(std::string_view body);

// The word list of a whole database: one entry per index line, except the database's own
// 00-database-* entries. The headword is spelt as the entry's first line gives it (the index holds
// it lower-cased); the definition is the rest of the entry, reflowed. An entry that lies outside
// the data is a FormatError.
std::vector<wordlist::WordListEntry> ImportDictd(const std::filesystem::path& index,
                                                 const std::filesystem::path& data);

}  // namespace uydict::wordnet
