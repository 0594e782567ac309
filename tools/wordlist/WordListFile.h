#pragma once
// Writing the word lists that the bundle's generators hand to the dictionary writer, in the format
// its reader takes (tools/WordList.h): one entry per line, the headword, a tab, the definition.
// The writer sorts the entries; a list keeps the order its generator made.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/WordList.h"

namespace uydict::wordlist {

using WordListEntry = uydict::WordListEntry;

// One line of the list, in the reader's escapes: a line feed is written as the two characters \n,
// a tab as \t, U+0000 as \0 and a backslash as \\; a carriage return is dropped. A headword must
// be non-empty and hold none of those control characters, else FormatError.
std::string FormatWordListLine(const WordListEntry& entry);

// Writes the whole list through ns::ReplaceFile, so that a failed run never leaves a half-written
// list that the build takes for finished. A faulty entry is a FormatError and writes nothing; a
// failed write is an IoError.
void WriteWordList(const std::filesystem::path& path, const std::vector<WordListEntry>& entries);

}  // namespace uydict::wordlist
