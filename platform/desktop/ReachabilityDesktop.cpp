/*
 * Flags are answered by reading and parsing the route table afresh on each ReadFlags, with each
 * interface's state read from its sysfs files. Host names go through a resolver whose look-up runs
 * on a detached thread under a time limit. Each StartWatching opens its own netlink socket and
 * records a Watch in watches_ under mutex_. It attaches an fd source on the loop's thread, whose
 * callback drains the notices and calls the handler. StopWatching removes the entry and detaches
 * it on that thread, or at once when the loop no longer polls, and the destructor stops every
 * watch left.
 */
#include "platform/desktop/ReachabilityDesktop.h"

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/ns/Console.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/Text.h"
#include "platform/ui/ReachabilityFlags.h"

namespace desktop {

// Shared by watches_ and by the closures posted to the loop, so it outlives either. Its mutex
// orders attach against detach: stopped keeps a still-queued attach from adding a source, and a
// source of 0 means nothing is attached.
struct ReachabilityDesktop::Watch {
  std::mutex mutex;
  std::weak_ptr<ns::RunLoop> loop;
  int fd = -1;
  ns::RunLoop::SourceId source = 0;
  bool stopped = false;
};

namespace {

// None when the file cannot be opened or reading it fails; an empty file gives an empty string.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

// Interface names come from the table's text; only a plain name may become a path.
bool IsInterfaceName(const std::string& name) {
  // IFNAMSIZ counts the terminating NUL, so the longest accepted name is IFNAMSIZ - 1 bytes.
  // Refusing ".", ".." and "/" keeps the path to a single entry under the interfaces folder.
  return !name.empty() && name.size() < IFNAMSIZ && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// True for "invalid" itself or any name whose last label is invalid, in any case, with one
// trailing dot allowed. For example, "host.INVALID." is true, while "notinvalid" is false because
// the unit before the suffix is 't', not '.'.
bool IsReservedInvalidName(std::u16string_view name) {
  if (!name.empty() && name.back() == u'.') name.remove_suffix(1);
  constexpr std::u16string_view kInvalid = u"invalid";
  if (name.size() < kInvalid.size()) return false;
  const std::u16string_view last = name.substr(name.size() - kInvalid.size());
  if (ns::CompareOrdinalIgnoreCase(last, kInvalid) != 0) return false;
  return name.size() == kInvalid.size() || name[name.size() - kInvalid.size() - 1] == u'.';
}

// IPv4 only, in host byte order. Fixing the socket type stops each address from being listed once
// per socket type. A failed look-up gives an empty list, and duplicates are kept in the order
// given.
std::vector<std::uint32_t> GetAddrInfo(const std::string& hostName) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  std::vector<std::uint32_t> addresses;
  if (getaddrinfo(hostName.c_str(), nullptr, &hints, &list) != 0) return addresses;
  for (const addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) continue;
    sockaddr_in in{};
    std::memcpy(&in, a->ai_addr, sizeof in);
    addresses.push_back(ntohl(in.sin_addr.s_addr));
  }
  freeaddrinfo(list);
  return addresses;
}

// The socket is non-blocking so that Drain's loop ends once the queue is empty. errno is restored
// after close so that the caller's strerror reports the bind failure, not the close.
int OpenNetlink() {
  const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) return -1;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Reads every pending notice; what they say does not matter, only that something changed.
void Drain(int fd) {
  // The loop stops when recv returns 0, or -1 with EAGAIN once nothing is pending.
  char buffer[8192];
  while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
  }
}

}  // namespace

ReachabilityDesktop::ReachabilityDesktop(Resolver resolver)
    : ReachabilityDesktop(std::move(resolver), Sources{}) {}

ReachabilityDesktop::ReachabilityDesktop(Resolver resolver, Sources sources)
    : resolver_(std::move(resolver)), sources_(std::move(sources)) {}

// The ids are copied first and stopped outside the lock, because StopWatching takes mutex_ itself
// and std::mutex is not recursive.
ReachabilityDesktop::~ReachabilityDesktop() {
  std::vector<WatchId> ids;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, watch] : watches_) ids.push_back(id);
  }
  for (const WatchId id : ids) StopWatching(id);
}

ReachabilityDesktop::Resolver ReachabilityDesktop::SystemResolver(std::chrono::milliseconds limit,
                                                                  Lookup lookup) {
  if (!lookup) lookup = &GetAddrInfo;
  return [limit, lookup = std::move(lookup)](const std::u16string& hostName) {
    std::vector<std::uint32_t> none;
    // An embedded NUL would cut the UTF-8 name short at c_str, so such names fail at once, like
    // empty and reserved ones.
    if (hostName.empty() || hostName.find(u'\0') != std::u16string::npos ||
        IsReservedInvalidName(hostName)) {
      return none;
    }
    struct Answer {
      std::mutex mutex;
      std::condition_variable done;
      bool ready = false;
      std::vector<std::uint32_t> addresses;
    };
    // Shared with the detached thread, which may finish after this call has returned none, so the
    // Answer must not live on this stack.
    auto answer = std::make_shared<Answer>();
    try {
      // The look-up cannot be interrupted, so a late one finishes on its own and is dropped.
      std::thread([answer, lookup, name = ns::Utf16ToUtf8(hostName)] {
        std::vector<std::uint32_t> addresses = lookup(name);
        std::lock_guard lock(answer->mutex);
        answer->addresses = std::move(addresses);
        answer->ready = true;
        answer->done.notify_all();
      }).detach();
    } catch (const std::system_error&) {
      return none;
    }
    std::unique_lock lock(answer->mutex);
    // With the predicate, wait_for is false only when the limit passed while ready was still
    // unset; a late answer is then dropped.
    if (!answer->done.wait_for(lock, limit, [&] { return answer->ready; })) return none;
    return answer->addresses;
  };
}

// An unusable name or an unreadable flags file gives the default Interface (down, not WWAN), so
// routes on it are skipped unless they are reject routes. A missing operstate reads as empty,
// which also leaves the interface down.
ReachabilityRouteTable::Interface ReachabilityDesktop::InterfaceState(const std::string& name) const {
  if (!IsInterfaceName(name)) return {};
  const std::filesystem::path folder = sources_.interfaces / name;
  const auto flags = ReadText(folder / "flags");
  if (!flags) return {};
  return ReachabilityRouteTable::ParseInterface(*flags, ReadText(folder / "operstate").value_or(""),
                                                ReadText(folder / "uevent").value_or(""));
}

// For a host name, the first resolved address whose flags include kReachable decides. With no
// addresses, no resolver or an empty name, the answer is 0, not none; none is kept for an
// unreadable or unparsable table.
std::optional<std::uint32_t> ReachabilityDesktop::ReadFlags(const Target& target) {
  const auto text = ReadText(sources_.routeTable);
  if (!text) return std::nullopt;
  const auto table = ReachabilityRouteTable::Parse(*text);
  if (!table) return std::nullopt;
  const auto state = [this](const std::string& name) { return InterfaceState(name); };
  if (target.kind == Target::Kind::Address) return table->FlagsFor(target.address, state);
  if (target.hostName.empty() || !resolver_) return 0u;
  for (const std::uint32_t address : resolver_(target.hostName)) {
    const std::uint32_t flags = table->FlagsFor(address, state);
    if ((flags & ui::ReachabilityFlags::kReachable) != 0) return flags;
  }
  return 0u;
}

// An id is handed out and recorded even when the socket failed or the loop is null, so the caller
// can always pass it to StopWatching.
ReachabilityDesktop::WatchId ReachabilityDesktop::StartWatching(
    const std::shared_ptr<ns::RunLoop>& loop, ChangeHandler changed) {
  auto watch = std::make_shared<Watch>();
  watch->loop = loop;
  watch->fd = OpenNetlink();
  if (watch->fd < 0) {
    ns::Console::WriteLine("reachability: no change notices, the netlink socket failed: " +
                           std::string(std::strerror(errno)));
  }
  WatchId id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextWatch_++;
    watches_.emplace(id, watch);
  }
  if (watch->fd < 0 || !loop) return id;
  // Sources belong to the loop's thread, so a watch started elsewhere is attached there.
  auto attach = [watch, changed = std::move(changed)] {
    std::lock_guard lock(watch->mutex);
    const auto target = watch->loop.lock();
    if (watch->stopped || !target) return;
    const int fd = watch->fd;
    watch->source = target->AddFdSource(fd, [fd, changed] {
      Drain(fd);
      if (changed) changed();
    });
  };
  if (loop->ThreadId() == std::this_thread::get_id()) {
    attach();
  } else {
    loop->Post(std::move(attach));
  }
  return id;
}

// The entry is erased under mutex_, so a second stop of the same id, or an unknown id, returns
// here.
void ReachabilityDesktop::StopWatching(WatchId id) {
  std::shared_ptr<Watch> watch;
  {
    std::lock_guard lock(mutex_);
    const auto it = watches_.find(id);
    if (it == watches_.end()) return;
    watch = it->second;
    watches_.erase(it);
  }
  // RemoveFdSource is called only on the loop's thread. The fd is closed only after the source is
  // gone, so the loop never polls a closed or reused descriptor.
  const auto detach = [watch] {
    std::lock_guard lock(watch->mutex);
    watch->stopped = true;
    const auto loop = watch->loop.lock();
    if (loop && watch->source != 0 && loop->ThreadId() == std::this_thread::get_id()) {
      loop->RemoveFdSource(watch->source);
    }
    watch->source = 0;
    if (watch->fd >= 0) close(watch->fd);
    watch->fd = -1;
  };
  const auto loop = watch->loop.lock();
  // A loop that is gone or shut down polls nothing any more, so the socket can go at once.
  if (!loop || loop->IsShutDown() || loop->ThreadId() == std::this_thread::get_id()) {
    detach();
  } else {
    {
      std::lock_guard lock(watch->mutex);
      watch->stopped = true;  // not attached after this, should the attach still be queued
    }
    loop->Post(detach);
  }
}

}  // namespace desktop
