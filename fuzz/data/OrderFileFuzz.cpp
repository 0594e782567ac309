// The saved catalogue order is read back from disk: any bytes must give a list, "another kind" or a
// FormatError, never a crash or an unbounded allocation; a list that reads must write back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/DictionaryInfoArchive.h"
#include "script/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using uydict::DictionaryInfoArchive;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto order = DictionaryInfoArchive::Decode(bytes);
    if (!order) return 0;
    const std::string again = DictionaryInfoArchive::Encode(*order);
    const auto back = DictionaryInfoArchive::Decode(again);
    if (!back || DictionaryInfoArchive::Encode(*back) != again) std::abort();
  } catch (const uydict::FormatError&) {
  }
  return 0;
}
