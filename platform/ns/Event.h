#pragma once
// An event: handlers added and removed without a lock, from any thread, and raised from a
// snapshot. The handler list is immutable; adding or removing computes a new list from the one
// read and stores it with a compare-and-exchange, retried when another thread changed the list in
// the meantime. Raising reads the list once, so a handler added or removed during a raise takes
// effect from the next raise.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ns {

namespace detail {
std::uint64_t NextEventToken();  // unique across all events of the process
}  // namespace detail

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;  // 0 is never a token

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Token Add(Handler handler) {
    const Token token = detail::NextEventToken();
    auto entry = std::make_shared<const Entry>(Entry{token, std::move(handler)});
    Update([&](const List& old) {
      auto list = std::make_shared<List>(old);
      list->push_back(entry);
      return list;
    });
    return token;
  }

  // False when the token is not (or no longer) one of this event's handlers.
  bool Remove(Token token) {
    bool found = false;
    Update([&](const List& old) -> std::shared_ptr<List> {
      found = false;
      auto list = std::make_shared<List>();
      for (const auto& e : old) {
        if (e->token == token) {
          found = true;
        } else {
          list->push_back(e);
        }
      }
      return found ? list : nullptr;  // nothing to store
    });
    return found;
  }

  bool HasHandlers() const {
    auto list = list_.load();
    return list && !list->empty();
  }

  // Calls every handler of the snapshot, in the order they were added, on the calling thread.
  void Raise(Args... args) const {
    const auto list = list_.load();
    if (!list) return;
    for (const auto& e : *list) {
      if (e->handler) e->handler(args...);
    }
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  using List = std::vector<std::shared_ptr<const Entry>>;

  // make: the new list from the old one, or null to leave the list as it is.
  template <typename Make>
  void Update(Make make) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
      static const List empty;
      std::shared_ptr<const List> next = make(old ? *old : empty);
      if (!next) return;
      if (list_.compare_exchange_weak(old, next)) return;
      // old now holds the list another thread stored; compute again from it.
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace ns
