#include "tools/wordnet/DictdImport.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict::wordnet {
namespace {

constexpr std::string_view kMetaPrefix = "00-database-";
// Old dictfmt versions wrote the meta entries without the hyphen.
constexpr std::string_view kOldMetaPrefix = "00database";

int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::size_t Indentation(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? line.size() : first;
}

std::string_view TrimSpaces(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The classes of characters by which the dictd files' wrapper (Python's textwrap) chose where a
// line may end without a space: a letter (underscore included, as its regular expressions have
// it), and a word character or a punctuation mark that may stand before a dash.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }
bool IsWordPunct(char c) {
  return IsWordChar(c) || std::string_view("!\"'&.,?").find(c) != std::string_view::npos;
}

// The length of the dash (two or more hyphens) that s ends with, or 0.
std::size_t TrailingDash(std::string_view s) {
  const auto last = s.find_last_not_of('-');
  const std::size_t n = last == std::string_view::npos ? s.size() : s.size() - last - 1;
  return n >= 2 ? n : 0;
}

// Whether the wrap broke a line inside a word, where the text has no space: the wrapper breaks
// a hyphenated word after a hyphen that follows two letters (or a letter, a hyphen and a letter)
// and comes before a letter, and breaks either side of a dash between words. Every other break
// stood at a space ("13-" before "is": no word breaks after a digit's hyphen).
bool JoinedWithoutSpace(std::string_view before, std::string_view after) {
  const std::size_t n = before.size();
  if (n >= 3 && before[n - 1] == '-' && IsLetter(before[n - 2]) &&
      (IsLetter(before[n - 3]) || (n >= 4 && before[n - 3] == '-' && IsLetter(before[n - 4])))) {
    const bool letterFollows = !after.empty() && IsLetter(after[0]) &&
                               ((after.size() > 1 && IsLetter(after[1])) ||
                                (after.size() > 2 && after[1] == '-' && IsLetter(after[2])));
    if (letterFollows) return true;
  }
  // The dash stays with the line before the break ("day--" / "what") or starts the next
  // ("breaking" / "--he").
  if (const std::size_t dash = TrailingDash(before);
      dash > 0 && n > dash && IsWordPunct(before[n - dash - 1])) {
    return !after.empty() && IsWordChar(after[0]);
  }
  const auto dashEnd = after.find_first_not_of('-');
  return n > 0 && IsWordPunct(before[n - 1]) && dashEnd != std::string_view::npos && dashEnd >= 2 &&
         IsWordChar(after[dashEnd]);
}

// dictd's cross-references: the words of a sense's "[syn: ...]" and "[ant: ...]" lists stand in
// braces. The lists close the sense, so the braces from the first list on go; a brace before it
// is the gloss's own.
void DropCrossReferenceBraces(std::string& sense, std::size_t senseStart) {
  std::size_t lists = std::string::npos;
  for (std::string_view tag : {"[syn: ", "[ant: "}) {
    lists = std::min(lists, sense.find(tag, senseStart));
  }
  if (lists == std::string::npos) return;
  sense.erase(std::remove_if(sense.begin() + static_cast<std::ptrdiff_t>(lists), sense.end(),
                             [](char c) { return c == '{' || c == '}'; }),
              sense.end());
}

}  // namespace

std::uint64_t DecodeDictdNumber(std::string_view digits) {
  if (digits.empty()) throw FormatError("dictd: empty number");
  std::uint64_t value = 0;
  for (char c : digits) {
    const int d = DigitValue(c);
    if (d < 0) throw FormatError("dictd: bad digit in number " + std::string(digits));
    value = value * 64 + static_cast<std::uint64_t>(d);
    if (value >= (std::uint64_t{1} << 48)) throw FormatError("dictd: number too large: " + std::string(digits));
  }
  return value;
}

std::vector<DictdIndexEntry> ParseDictdIndex(std::string_view text) {
  std::vector<DictdIndexEntry> entries;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || tab1 == 0) {
      throw FormatError("dictd index line " + std::to_string(lineNumber) + ": expected three fields");
    }
    // dictd allows further fields after the length (the original headword); they are not needed.
    const auto tab3 = line.find('\t', tab2 + 1);
    try {
      entries.push_back({std::string(line.substr(0, tab1)),
                         DecodeDictdNumber(line.substr(tab1 + 1, tab2 - tab1 - 1)),
                         DecodeDictdNumber(line.substr(tab2 + 1, tab3 == std::string_view::npos
                                                                     ? std::string_view::npos
                                                                     : tab3 - tab2 - 1))});
    } catch (const FormatError& e) {
      throw FormatError("dictd index line " + std::to_string(lineNumber) + ": " + e.what());
    }
  }
  return entries;
}

std::string ReadDictdFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw FileNotFoundError("no such file: " + path.string());
  // gzread passes a file that is not gzip through unchanged.
  std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw IoError("cannot open " + path.string());
  std::string out;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const int n = gzread(file.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n <= 0) break;  // the end, or an error that gzerror reports below
    out.append(buffer.data(), static_cast<std::size_t>(n));
  }
  int error = Z_OK;
  const char* message = gzerror(file.get(), &error);
  // A stream cut short ends without an error from gzread; gzerror and gzclose report it.
  if (error != Z_OK || gzclose(file.release()) != Z_OK) {
    throw FormatError("damaged compressed data in " + path.string() + ": " +
                      (error != Z_OK && message ? message : "unexpected end of file"));
  }
  return out;
}

std::u16string ReflowDefinition(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  std::size_t base = std::string_view::npos;
  std::size_t senseStart = std::string::npos;
  while (!body.empty()) {
    const auto end = body.find('\n');
    const std::string_view line = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    const std::string_view text = TrimSpaces(line);
    if (text.empty()) continue;
    const std::size_t indent = Indentation(line);
    if (base == std::string_view::npos) base = indent;
    if (indent <= base) {
      if (senseStart != std::string::npos) {
        DropCrossReferenceBraces(out, senseStart);
        out.push_back('\n');
      }
      senseStart = out.size();
    } else if (!JoinedWithoutSpace(std::string_view(out).substr(senseStart), text)) {
      out.push_back(' ');
    }
    out.append(text);
  }
  if (senseStart != std::string::npos) DropCrossReferenceBraces(out, senseStart);
  return ns::Utf8ToUtf16(out);
}

std::vector<wordlist::WordListEntry> ImportDictd(const std::filesystem::path& index,
                                                 const std::filesystem::path& data) {
  const auto entries = ParseDictdIndex(ReadDictdFile(index));
  const std::string text = ReadDictdFile(data);
  std::vector<wordlist::WordListEntry> out;
  out.reserve(entries.size());
  for (const auto& e : entries) {
    if (e.headword.starts_with(kMetaPrefix) || e.headword.starts_with(kOldMetaPrefix)) continue;
    if (e.offset > text.size() || e.length > text.size() - e.offset) {
      throw FormatError("dictd entry " + e.headword + " lies outside the data (" +
                        std::to_string(text.size()) + " bytes)");
    }
    std::string_view entry = std::string_view(text).substr(e.offset, e.length);
    const auto firstLineEnd = entry.find('\n');
    const std::string_view firstLine = TrimSpaces(entry.substr(0, firstLineEnd));
    const std::string_view body =
        firstLineEnd == std::string_view::npos ? std::string_view() : entry.substr(firstLineEnd + 1);
    std::u16string headword = ns::Utf8ToUtf16(e.headword);
    std::u16string spelt = ns::Utf8ToUtf16(firstLine);
    if (ns::CompareOrdinalIgnoreCase(headword, spelt) == 0) headword = std::move(spelt);
    out.push_back({std::move(headword), ReflowDefinition(body)});
  }
  return out;
}

}  // namespace uydict::wordnet
