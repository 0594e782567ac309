#include "platform/ns/Observable.h"

#include <algorithm>

#include "platform/ns/Observer.h"

namespace ns {

Observable::~Observable() {
  std::vector<Link> links = std::move(links_);
  links_.clear();
  for (const Link& link : links) {
    const auto& r = link.registration;
    if (!r->active) continue;
    if (link.depth == 0) {
      End(r);  // the observed object itself is gone
    } else {
      Unhook(*r, link.depth);  // the path now ends before this object
    }
  }
}

void Observable::AddObserver(Observer& observer, std::string_view keyPath, unsigned options,
                             void* context) {
  auto r = std::make_shared<Registration>();
  r->observer = &observer;
  r->root = this;
  r->keyPath = std::string(keyPath);
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = keyPath.find('.', start);
    r->keys.emplace_back(keyPath.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  r->options = options;
  r->context = context;
  r->chain.assign(r->keys.size(), nullptr);
  Hook(r, 0);
  observer.registrations_.push_back(std::move(r));
}

void Observable::RemoveObserver(Observer& observer, std::string_view keyPath) {
  auto& regs = observer.registrations_;
  auto it = std::find_if(regs.rbegin(), regs.rend(), [&](const auto& r) {
    return r->root == this && r->keyPath == keyPath;
  });
  if (it != regs.rend()) End(*it);
}

void Observable::Hook(const std::shared_ptr<Registration>& r, std::size_t from) {
  for (std::size_t i = from; i < r->keys.size(); ++i) {
    Observable* object = i == 0 ? r->root
                         : r->chain[i - 1] ? r->chain[i - 1]->ObservableForKey(r->keys[i - 1])
                                           : nullptr;
    r->chain[i] = object;
    if (!object) break;  // the rest of the path stays unlinked until a key on the way changes
    object->links_.push_back({r->keys[i], r, i});
  }
}

void Observable::Unhook(Registration& r, std::size_t from) {
  for (std::size_t i = from; i < r.chain.size(); ++i) {
    if (Observable* object = r.chain[i]) {
      std::erase_if(object->links_, [&](const Link& link) {
        return link.registration.get() == &r && link.depth == i;
      });
    }
    r.chain[i] = nullptr;
  }
}

void Observable::End(const std::shared_ptr<Registration>& r) {
  if (!r->active) return;
  r->active = false;
  Unhook(*r, 0);
  std::erase(r->observer->registrations_, r);
}

void Observable::DidChangeValue(std::string_view key) {
  // Observers may add, remove and change observations while they are told: work on a snapshot.
  std::vector<std::pair<std::shared_ptr<Registration>, std::size_t>> told;
  for (const Link& link : links_) {
    if (link.key == key) told.emplace_back(link.registration, link.depth);
  }
  for (const auto& [r, depth] : told) {
    if (!r->active || r->chain[depth] != this) continue;  // ended or re-linked meanwhile
    if (depth + 1 < r->keys.size()) {
      // A key on the way changed: the rest of the path may now reach other objects.
      Unhook(*r, depth + 1);
      Hook(r, depth + 1);
    }
    ObservedChange change;
    if ((r->options & kObserveNewValue) != 0) {
      if (Observable* last = r->chain.back()) change.newValue = last->ValueForKey(r->keys.back());
    }
    r->observer->ObserveValue(r->keyPath, r->root, change, r->context);
  }
}

Observable* Observable::ObservableForKey(std::string_view) { return nullptr; }
std::any Observable::ValueForKey(std::string_view) const { return {}; }

}  // namespace ns
