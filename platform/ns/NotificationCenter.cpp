/*
 * Keeps a process-wide centre in a leaked slot and, per centre, a list of shared entries (one per
 * observer) guarded by mutex_. Post copies the matching entries under the lock and then calls each
 * handler outside it. Before each call it rechecks the removed flag, which RemoveObserver sets
 * before erasing, so a removal made during a delivery stops that observer's later calls.
 */
#include "platform/ns/NotificationCenter.h"

#include <algorithm>

#include "platform/ns/Installed.h"

namespace ns {

namespace {
Installed<NotificationCenter>& Slot() {
  static auto& slot = Installed<NotificationCenter>::Leaked(
      [] { return std::make_shared<NotificationCenter>(); });
  return slot;
}
}  // namespace

std::shared_ptr<NotificationCenter> NotificationCenter::Default() { return Slot().Get(); }

std::shared_ptr<NotificationCenter> NotificationCenter::InstallDefault(
    std::shared_ptr<NotificationCenter> centre) {
  return Slot().Install(std::move(centre));
}

NotificationCenter::Token NotificationCenter::AddObserver(std::string_view name, Handler handler) {
  std::lock_guard lock(mutex_);
  // Tokens start at 1 and only grow, so 0 never names an observer.
  const Token token = nextToken_++;
  entries_.push_back(std::make_shared<Entry>(Entry{token, std::string(name), std::move(handler)}));
  return token;
}

bool NotificationCenter::RemoveObserver(Token token) {
  std::shared_ptr<Entry> removed;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [token](const auto& e) { return e->token == token; });
    if (it == entries_.end()) return false;
    removed = *it;
    removed->removed = true;
    entries_.erase(it);
  }
  return true;
}

void NotificationCenter::Post(std::string_view name, const void* sender) {
  std::vector<std::shared_ptr<Entry>> snapshot;
  {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
      if (e->name == name) snapshot.push_back(e);
    }
  }
  const Notification notification{std::string(name), sender};
  for (const auto& e : snapshot) {
    {
      std::lock_guard lock(mutex_);
      if (e->removed) continue;
    }
    // The handler runs without the lock held, so it may add or remove observers or post again.
    if (e->handler) e->handler(notification);
  }
}

}  // namespace ns
