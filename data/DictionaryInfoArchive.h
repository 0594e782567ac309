#pragma once
// The byte format of the catalogue's saved order: a magic number and a format version, then a
// cereal portable binary archive of the bundle's version, the sorted names of the metadata files
// present when it was written, and the list of records with every field, then the CRC-32 (zlib)
// of every byte before it, so that any changed byte is found. Format 1, written before the
// checksum, is still read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DictionaryInfo.h"

namespace uydict {

struct SavedOrder {
  std::u16string bundleVersion;
  std::vector<std::u16string> metadataFiles;
  std::vector<DictionaryInfo> records;
  // Read from an order file of an earlier format, which is to be written again in this one.
  bool earlierFormat = false;
};

class DictionaryInfoArchive {
 public:
  static constexpr std::string_view kMagic = "UYDCORDR";
  static constexpr std::uint32_t kFormatVersion = 2;
  static constexpr std::uint32_t kEarlierFormatVersion = 1;

  static std::string Encode(const SavedOrder& order);
  // Absent for bytes of another kind (another magic number or format version). Damaged bytes (a
  // checksum that does not match, a field out of its range), or a record whose Id is not a safe
  // file name, throw FormatError.
  static std::optional<SavedOrder> Decode(std::string_view bytes);
};

}  // namespace uydict
