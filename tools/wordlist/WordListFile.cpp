#include "tools/wordlist/WordListFile.h"

#include <fstream>
#include <system_error>

#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict::wordlist {

namespace {

// The writer's four escapes, so that any text stays on its one line.
void AppendEscaped(std::u16string_view text, std::string& line) {
  for (char c : ns::Utf16ToUtf8(text)) {
    switch (c) {
      case '\\': line += "\\\\"; break;
      case '\n': line += "\\n"; break;
      case '\t': line += "\\t"; break;
      case '\0': line += "\\0"; break;
      case '\r': break;
      default: line.push_back(c);
    }
  }
}

}  // namespace

std::string FormatWordListLine(const WordListEntry& entry) {
  if (entry.headword.empty()) throw FormatError("word list: empty headword");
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
  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw IoError("cannot create " + temp.string());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw IoError("cannot write " + temp.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw IoError("cannot replace " + path.string());
  }
}

}  // namespace uydict::wordlist
