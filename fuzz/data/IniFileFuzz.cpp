// Metadata files come from outside the program: any bytes must load without a crash, and what
// Save writes must read back as the same sections, keys and values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/IniFile.h"
#include "data/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using uydict::IniFile;
  const std::u16string text =
      uydict::DecodeUtf8Text(std::string_view(reinterpret_cast<const char*>(data), size));
  IniFile ini;
  ini.LoadText(text, false);
  IniFile back;
  back.LoadText(ini.SaveText(), false);
  if (back.Sections().size() != ini.Sections().size()) std::abort();
  for (const auto& section : ini.Sections()) {
    const auto other = back.GetSection(section->Name());
    if (!other || other->Keys().size() != section->Keys().size()) std::abort();
    for (const auto& key : section->Keys()) {
      if (back.GetKeyValue(section->Name(), key->Name()) != key->Value()) std::abort();
    }
  }
  return 0;
}
