/*
 * Parses the tab-separated word list into entries, one per non-empty line, unescaping both fields.
 * ReadWordList loads the whole file into memory and hands the text to ParseWordList, which counts
 * every line from 1, the skipped empty ones too, so an error names the line as an editor numbers
 * it.
 */
#include "tools/WordList.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {
namespace {

// Escapes are resolved on the UTF-8 bytes before conversion; a backslash at the end of the field
// sees '\0' as its next character and throws.
std::u16string Unescape(std::string_view field, std::size_t line) {
  if (field.find('\\') == std::string_view::npos) return ns::Utf8ToUtf16(field);
  std::string plain;
  plain.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      plain.push_back(field[i]);
      continue;
    }
    const char next = i + 1 < field.size() ? field[i + 1] : '\0';
    switch (next) {
      case '0': plain.push_back('\0'); break;
      case 't': plain.push_back('\t'); break;
      case 'n': plain.push_back('\n'); break;
      case '\\': plain.push_back('\\'); break;
      default:
        throw FormatError("word list line " + std::to_string(line) + ": unknown escape");
    }
    // Skips the escape's second character, so a field a\\tb yields a, tab, b.
    ++i;
  }
  return ns::Utf8ToUtf16(plain);
}

}  // namespace

std::vector<WordListEntry> ParseWordList(std::string_view utf8) {
  // A byte-order mark at the very start is dropped; one anywhere else stays in the text.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  std::vector<WordListEntry> entries;
  entries.reserve(static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n')) + 1);
  std::size_t lineNumber = 0;
  while (!utf8.empty()) {
    ++lineNumber;
    const auto eol = utf8.find('\n');
    std::string_view line = utf8.substr(0, eol);
    // Without a final newline the last line takes the rest of the text.
    utf8.remove_prefix(eol == std::string_view::npos ? utf8.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // Only the first tab splits; later tabs belong to the definition.
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) {
      throw FormatError("word list line " + std::to_string(lineNumber) + ": no tab");
    }
    entries.push_back(WordListEntry{Unescape(line.substr(0, tab), lineNumber),
                                    Unescape(line.substr(tab + 1), lineNumber)});
  }
  return entries;
}

std::vector<WordListEntry> ReadWordList(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError("cannot open word list " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw IoError("cannot read word list " + path.string());
  return ParseWordList(text.str());
}

}  // namespace uydict
