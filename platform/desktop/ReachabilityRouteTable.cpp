/*
 * Parse splits the kernel's table into lines, finds the columns by the header's names and keeps
 * each row whose numbers read. ParseInterface turns an interface's sysfs texts into up and WWAN
 * flags. RouteTo picks, among routes that are up on an interface that is up (or that reject), the
 * longest prefix, then the lowest metric. FlagsFor turns that route into reachability flags, with
 * 127/8 always answered as direct.
 */
#include "platform/desktop/ReachabilityRouteTable.h"

#include <arpa/inet.h>

#include <bit>
#include <charconv>

#include "platform/ui/ReachabilityFlags.h"

namespace desktop {

namespace {

constexpr std::uint32_t kInterfaceUp = 0x1;  // IFF_UP

// Only trailing newlines and spaces go, so "up\n" compares equal to "up".
std::string_view TrimLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

// Runs of spaces and tabs separate fields, and no field is ever empty.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// A hex "0x" prefix is dropped only when more follows it. Empty text, trailing characters or a
// value beyond 32 bits give none; for example, "0100007F" read in base 16 gives 0x0100007F.
std::optional<std::uint32_t> Number(std::string_view text, int base) {
  if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The table prints each address as the integer that its network-order bytes make in memory.
std::uint32_t AddressField(std::uint32_t printed) { return ntohl(printed); }

// The first column with that name wins.
std::optional<std::size_t> Column(const std::vector<std::string_view>& header, std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReachabilityRouteTable> ReachabilityRouteTable::Parse(std::string_view text) {
  std::vector<std::string_view> lines;
  // A trailing newline adds no empty line, and empty text gives no lines, so it is not a table.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty()) return std::nullopt;
  const auto header = Fields(lines.front());
  const auto iface = Column(header, "Iface");
  const auto destination = Column(header, "Destination");
  const auto gateway = Column(header, "Gateway");
  const auto flags = Column(header, "Flags");
  const auto metric = Column(header, "Metric");
  const auto mask = Column(header, "Mask");
  if (!iface || !destination || !gateway || !flags || !metric || !mask) return std::nullopt;

  ReachabilityRouteTable table;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    const auto fields = Fields(lines[l]);
    // Short rows are skipped, extra fields are ignored, and a row with any unreadable number is
    // left out below.
    if (fields.size() < header.size()) continue;
    const auto d = Number(fields[*destination], 16);
    const auto g = Number(fields[*gateway], 16);
    const auto f = Number(fields[*flags], 16);
    const auto m = Number(fields[*metric], 10);
    const auto k = Number(fields[*mask], 16);
    if (!d || !g || !f || !m || !k) continue;
    table.routes_.push_back(Route{std::string(fields[*iface]), AddressField(*d), AddressField(*g),
                                  AddressField(*k), *f, *m});
  }
  return table;
}

ReachabilityRouteTable::Interface ReachabilityRouteTable::ParseInterface(
    std::string_view flagsText, std::string_view operStateText, std::string_view ueventText) {
  Interface result;
  // The flags file holds the administrative flags only; whether the link works is the
  // operational state, where "unknown" is what links without a carrier of their own (tunnels,
  // dial-up) report while they work.
  const std::string_view operState = TrimLine(operStateText);
  // Unreadable flags leave up false, whatever the operational state says.
  if (const auto flags = Number(TrimLine(flagsText), 16)) {
    result.up = (*flags & kInterfaceUp) != 0 && (operState == "up" || operState == "unknown");
  }
  for (std::size_t start = 0; start < ueventText.size();) {
    std::size_t end = ueventText.find('\n', start);
    if (end == std::string_view::npos) end = ueventText.size();
    // Only an exact line counts; "DEVTYPE=wwan0" does not.
    if (ueventText.substr(start, end - start) == "DEVTYPE=wwan") result.wwan = true;
    start = end + 1;
  }
  return result;
}

std::optional<ReachabilityRouteTable::Route> ReachabilityRouteTable::RouteTo(
    std::uint32_t address, const InterfaceState& state) const {
  std::optional<Route> best;
  int bestLength = -1;
  for (const Route& route : routes_) {
    if ((route.flags & kRouteUp) == 0) continue;
    if ((address & route.mask) != (route.destination & route.mask)) continue;
    // A reject route needs no interface: it answers for its prefix by refusing.
    if ((route.flags & kRouteReject) == 0 && !(state && state(route.interfaceName).up)) continue;
    const int length = std::popcount(route.mask);
    // best is dereferenced only when length equals bestLength, which is at least 0, so a route has
    // already been stored.
    if (length > bestLength || (length == bestLength && route.metric < best->metric)) {
      best = route;
      bestLength = length;
    }
  }
  return best;
}

std::uint32_t ReachabilityRouteTable::FlagsFor(std::uint32_t address,
                                               const InterfaceState& state) const {
  // Any 127.x.x.x address is reachable directly, whatever the table holds.
  if ((address >> 24) == 127) return ui::ReachabilityFlags::kReachable | ui::ReachabilityFlags::kIsDirect;
  const auto route = RouteTo(address, state);
  // A chosen reject route refuses its prefix outright; no shorter route is tried instead.
  if (!route || (route->flags & kRouteReject) != 0) return 0;
  std::uint32_t flags = ui::ReachabilityFlags::kReachable;
  if ((route->flags & kRouteGateway) == 0) flags |= ui::ReachabilityFlags::kIsDirect;
  if (state && state(route->interfaceName).wwan) flags |= ui::ReachabilityFlags::kIsWWAN;
  return flags;
}

}  // namespace desktop
