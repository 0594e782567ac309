#pragma once
// How one fuzz input becomes the three files of a dictionary: two little-endian 16-bit lengths,
// then that many index bytes, that many headword bytes, and the rest as the definitions file.
// Lengths larger than what is left are cut to it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace uydict::fuzzing {

struct DictionaryFiles {
  std::string index;
  std::string headwords;
  std::string definitions;
};

inline DictionaryFiles SplitInput(std::string_view in) {
  auto take16 = [&in] {
    if (in.size() < 2) {
      in = {};
      return std::size_t{0};
    }
    const auto n = static_cast<std::size_t>(static_cast<unsigned char>(in[0]) |
                                            (static_cast<unsigned char>(in[1]) << 8));
    in.remove_prefix(2);
    return n;
  };
  const std::size_t indexLength = take16();
  const std::size_t headwordLength = take16();
  DictionaryFiles files;
  files.index = std::string(in.substr(0, indexLength));
  in.remove_prefix(files.index.size());
  files.headwords = std::string(in.substr(0, headwordLength));
  in.remove_prefix(files.headwords.size());
  files.definitions = std::string(in);
  return files;
}

inline std::string JoinInput(const DictionaryFiles& files) {
  std::string out;
  for (const std::size_t n : {files.index.size(), files.headwords.size()}) {
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>((n >> 8) & 0xFF));
  }
  return out + files.index + files.headwords + files.definitions;
}

}  // namespace uydict::fuzzing
