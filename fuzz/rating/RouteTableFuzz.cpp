// The routing table and interface files are read as the kernel writes them, but nothing stops a
// damaged or unexpected text; reading one must never fail other than by answering none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/desktop/ReachabilityRouteTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto table = desktop::ReachabilityRouteTable::Parse(text)) {
    const auto state = [&](const std::string& name) {
      return desktop::ReachabilityRouteTable::ParseInterface(name, text, text);
    };
    for (const std::uint32_t address : {0u, 0xA9FE0000u, 0x7F000001u, 0xC0A80001u}) {
      table->FlagsFor(address, state);
    }
  }
  return 0;
}
