#pragma once
// An event: handlers added and removed without a lock, from any thread, and raised from a
// snapshot. The handler list is immutable; adding or removing computes a new list from the one
// read and stores it with a compare-and-exchange, retried when another thread changed the list in
// the meantime. Raising reads the list once, so a handler added or removed during a raise takes
// effect from the next raise.
//
// A replaced list may still be in a raiser's hands, so it is retired rather than freed, and the
// retired lists are freed once no thread is reading any list (a count of readers, which the
// updaters join while they read too). Everything shared is a sequentially consistent atomic.

#include <atomic>
#include <cstddef>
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
  ~Event() {
    delete list_.load();
    FreeChain(retired_.load());
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Token Add(Handler handler) {
    const Token token = detail::NextEventToken();
    auto entry = std::make_shared<const Entry>(Entry{token, std::move(handler)});
    Update([&](const Entries& old) {
      auto list = std::make_unique<List>();
      list->entries.reserve(old.size() + 1);
      list->entries = old;
      list->entries.push_back(entry);
      return list;
    });
    return token;
  }

  // False when the token is not (or no longer) one of this event's handlers.
  bool Remove(Token token) {
    bool found = false;
    Update([&](const Entries& old) -> std::unique_ptr<List> {
      found = false;
      auto list = std::make_unique<List>();
      for (const auto& e : old) {
        if (e->token == token) {
          found = true;
        } else {
          list->entries.push_back(e);
        }
      }
      if (!found) return nullptr;  // nothing to store
      return list;
    });
    return found;
  }

  bool HasHandlers() const {
    ReadGuard guard(*this);
    const List* list = list_.load();
    return list && !list->entries.empty();
  }

  // Calls every handler of the snapshot, in the order they were added, on the calling thread.
  void Raise(Args... args) const {
    {
      ReadGuard guard(*this);
      if (const List* list = list_.load()) {
        for (const auto& e : list->entries) {
          if (e->handler) e->handler(args...);
        }
      }
    }
    if (retired_.load() != nullptr) Reclaim();
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  using Entries = std::vector<std::shared_ptr<const Entry>>;
  struct List {
    Entries entries;
    List* nextRetired = nullptr;
  };

  struct ReadGuard {
    explicit ReadGuard(const Event& e) : event(e) { event.readers_.fetch_add(1); }
    ~ReadGuard() { event.readers_.fetch_sub(1); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;
    const Event& event;
  };

  // make: the new list from the old entries, or null to leave the list as it is.
  template <typename Make>
  void Update(Make make) {
    List* old = nullptr;
    {
      // Reading the old list: no list this thread may see is freed meanwhile, which also keeps
      // a freed and reused address from fooling the compare-and-exchange.
      ReadGuard guard(*this);
      old = list_.load();
      for (;;) {
        static const Entries empty;
        std::unique_ptr<List> next = make(old ? old->entries : empty);
        if (!next) return;
        if (list_.compare_exchange_weak(old, next.get())) {
          next.release();
          break;
        }
        // old now holds the list another thread stored; compute again from it.
      }
    }
    if (old) {
      List* head = retired_.load();
      do {
        old->nextRetired = head;
      } while (!retired_.compare_exchange_weak(head, old));
    }
    Reclaim();
  }

  // Frees the retired lists when no thread is reading; otherwise puts them back.
  void Reclaim() const {
    List* chain = retired_.exchange(nullptr);
    if (!chain) return;
    // Every list in the chain was unlinked before it was retired, so a reader that still has one
    // counted itself before that; no reader now means nobody has one.
    if (readers_.load() == 0) {
      FreeChain(chain);
      return;
    }
    List* tail = chain;
    while (tail->nextRetired) tail = tail->nextRetired;
    List* head = retired_.load();
    do {
      tail->nextRetired = head;
    } while (!retired_.compare_exchange_weak(head, chain));
  }

  static void FreeChain(List* chain) {
    while (chain) delete std::exchange(chain, chain->nextRetired);
  }

  std::atomic<List*> list_{nullptr};
  mutable std::atomic<std::size_t> readers_{0};
  mutable std::atomic<List*> retired_{nullptr};
};

}  // namespace ns
