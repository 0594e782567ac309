#pragma once
// The fixed facts of the three-file dictionary format, shared by the reader (DictionaryFile) and the
// writer in tools/. A dictionary is named by its headword file; the other two files lie beside it
// with the same name and their own extension:
//   <name>.dic  headwords: blocks of records, word bytes, 0x00, int64 definition offset, int32 length
//   <name>.def  definitions: one key byte, then the UTF-8 text with every byte XORed with the key
//   <name>.idx  block index: per block an int32 offset into .dic and the int32 byte length of the
//               block's first word
// All integers are little-endian two's complement.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace uydict::dictformat {

inline constexpr std::string_view kHeadwordExtension = ".dic";
inline constexpr std::string_view kDefinitionsExtension = ".def";
inline constexpr std::string_view kIndexExtension = ".idx";

// The definitions or index file of the dictionary whose headword file is headwordPath: same folder,
// the headword file's name without its extension, then the given extension.
inline std::filesystem::path SiblingPath(const std::filesystem::path& headwordPath,
                                         std::string_view extension) {
  return std::filesystem::path(headwordPath).replace_extension(extension);
}

// One index record: Offset, then Length.
inline constexpr std::int64_t kIndexRecordSize = 8;
// What follows a headword's bytes in its record: the terminator and the two numbers.
inline constexpr std::int64_t kRecordOverhead = 13;
// The bytes after the terminator.
inline constexpr std::int64_t kRecordNumbersSize = 12;

inline std::int32_t ReadInt32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int32_t>(v);
}

inline std::int64_t ReadInt64(const char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int64_t>(v);
}

template <typename Out>
void AppendInt32(Out& out, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i, v >>= 8) out.push_back(static_cast<char>(v & 0xFF));
}

template <typename Out>
void AppendInt64(Out& out, std::int64_t value) {
  auto v = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, v >>= 8) out.push_back(static_cast<char>(v & 0xFF));
}

}  // namespace uydict::dictformat
