#pragma once
// File helpers shared by the metadata reader, the catalogue's order file and the history store:
// whole-file reads and line splitting as the stores expect it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace uydict {

// The file's bytes; throws FileNotFoundError when it does not exist, IoError when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// UTF-8 text to UTF-16 with a leading byte-order mark skipped; invalid bytes become U+FFFD.
std::u16string DecodeUtf8Text(std::string_view bytes);

// Lines end at a line feed, a carriage return or both together; a final line break does not start
// an empty last line, so "a\n" is one line and "a\n\n" two.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// A path held as the system's string; both directions go through UTF-8.
std::filesystem::path PathFromText(std::u16string_view text);
std::u16string PathToText(const std::filesystem::path& path);

}  // namespace uydict
