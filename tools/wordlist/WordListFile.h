#pragma once
// The word lists that the bundle's generators hand to the dictionary writer: one entry per line,
// the headword, a tab, then the definition, in UTF-8. The writer sorts them; a list keeps the
// order its generator made.

#include <filesystem>
#include <string>
#include <vector>

namespace uydict::wordlist {

struct WordListEntry {
  std::u16string headword;
  std::u16string definition;
};

// One line of the list, in the writer's escapes: a line feed is written as the two characters \n,
// a tab as \t, U+0000 as \0 and a backslash as \\; a carriage return is dropped. A headword must
// be non-empty and hold none of those control characters, else FormatError.
std::string FormatWordListLine(const WordListEntry& entry);

// Writes the whole list, through a temporary file beside path that is renamed over it, so that a
// failed run never leaves a half-written list that the build takes for finished.
void WriteWordList(const std::filesystem::path& path, const std::vector<WordListEntry>& entries);

}  // namespace uydict::wordlist
