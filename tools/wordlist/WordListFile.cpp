/*
 * Builds each entry's line by checking the headword, escaping both fields into UTF-8 and joining
 * them with a tab and a closing line feed, then joins every line in memory and hands the text to
 * one ReplaceFile call.
 */
#include "tools/wordlist/WordListFile.h"

#include <system_error>

#include "platform/ns/ReplaceFile.h"
#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict::wordlist {
namespace {

void AppendEscaped(std::u16string_view text, std::string& line) {
  const std::string utf8 = ns::Utf16ToUtf8(text);
  std::string_view rest = utf8;
  for (;;) {
    // The explicit length of 5 keeps the NUL in the set; without it the literal would end just
    // before it.
    const auto special = rest.find_first_of(std::string_view("\\\n\t\r\0", 5));
    // Copies the plain run before the special character, or all the rest when none is left.
    line.append(rest.substr(0, special));
    if (special == std::string_view::npos) return;
    switch (rest[special]) {
      case '\\': line += "\\\\"; break;
      case '\n': line += "\\n"; break;
      case '\t': line += "\\t"; break;
      case '\0': line += "\\0"; break;
      default: break;  // a carriage return is dropped
    }
    rest.remove_prefix(special + 1);
  }
}

}  // namespace

std::string FormatWordListLine(const WordListEntry& entry) {
  if (entry.headword.empty()) throw FormatError("word list: empty headword");
  // The length 4 counts the NUL too; a backslash in a headword is allowed and gets escaped.
  if (entry.headword.find_first_of(std::u16string_view(u"\t\r\n\0", 4)) != std::u16string::npos) {
    throw FormatError("word list: headword with a control character: " + ns::Utf16ToUtf8(entry.headword));
  }
  std::string line;
  AppendEscaped(entry.headword, line);
  line.push_back('\t');
  AppendEscaped(entry.definition, line);
  line.push_back('\n');
  return line;
}

void WriteWordList(const std::filesystem::path& path, const std::vector<WordListEntry>& entries) {
  std::string text;
  for (const auto& e : entries) text += FormatWordListLine(e);
  try {
    ns::ReplaceFile(path, text, ns::kReadableByAll);
  } catch (const std::system_error& e) {
    throw IoError("cannot write " + path.string() + ": " + e.what());
  }
}

}  // namespace uydict::wordlist
