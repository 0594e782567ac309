#pragma once
// The word list the dictionary writer reads: UTF-8 text, one entry per line, the headword, a tab,
// then the definition. Empty lines are skipped; a line may end in CR LF; a leading byte-order mark
// is dropped. Both fields take four escapes, so that any text fits on one line:
//   \0  U+0000 (it splits a definition into its two parts)
//   \t  tab      \n  line feed      \\  backslash
// Any other backslash sequence is an error. Invalid UTF-8 becomes U+FFFD.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace uydict {

struct WordListEntry {
  std::u16string headword;
  std::u16string definition;
};

// Throws FormatError naming the line of a line without a tab or with a bad escape.
std::vector<WordListEntry> ParseWordList(std::string_view utf8);
// Throws IoError when the file cannot be read.
std::vector<WordListEntry> ReadWordList(const std::filesystem::path& path);

}  // namespace uydict
