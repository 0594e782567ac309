/*
 * Reads whole files, decodes UTF-8 without a byte-order mark, splits text into lines, and converts
 * paths to and from UTF-16 text.
 */
#include "data/TextFile.h"

#include <fstream>
#include <system_error>

#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload turns a stat failure into false, so any unreachable path throws
  // FileNotFoundError.
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw FileNotFoundError("File not found: " + path.string());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError("Cannot open " + path.string());
  std::string bytes;
  char buffer[8192];
  // The final partial read fails the stream yet gcount keeps its count, so those bytes still get
  // appended.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw IoError("Cannot read " + path.string());
  return bytes;
}

std::u16string DecodeUtf8Text(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  return ns::Utf8ToUtf16(bytes);
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u'\n' || c == u'\r') {
      lines.push_back(text.substr(start, i - start));
      // \r\n is one break: "a\r\nb" gives "a" and "b".
      i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2u : 1u;
      start = i;
    } else {
      ++i;
    }
  }
  // A final break adds no trailing empty line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::filesystem::path PathFromText(std::u16string_view text) {
  return std::filesystem::path(ns::Utf16ToUtf8(text));
}

std::u16string PathToText(const std::filesystem::path& path) {
  return ns::Utf8ToUtf16(path.native());
}

}  // namespace uydict
