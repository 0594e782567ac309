#pragma once
// Key-value observation of the platform's objects. An object that derives from Observable sends
// a change of a key to every Observer registered for a key path that ends in that key, at once
// and on the thread that made the change, on every setter call (also when the value stays the
// same): its setters call DidChangeValue(key). A key path may be compound ("tabBarItem.title"):
// each key but the last names a to-one property whose object ObservableForKey gives, and the
// observer hears of changes of the last key on the object that the path reaches now, and of every
// change of a key on the way, which re-links the rest of the path. Notifications always name the
// object the observer registered with and the full key path.
//
// Observation is for the main thread, like the objects that use it. An observer may add and
// remove observations, and change observed values, from inside ObserveValue. Removing an
// observation that is not registered does nothing. When an observed object or an observer is
// destroyed, the observations that depend on it end.

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Observer;

// Options of an observation (bits).
enum ObservingOptions : unsigned {
  kObserveNoOptions = 0,
  kObserveNewValue = 1,  // the change carries the new value (ValueForKey of the last key)
};

struct ObservedChange {
  std::any newValue;  // with kObserveNewValue, when the object gives values; otherwise empty
};

class Observable {
 public:
  Observable() = default;
  virtual ~Observable();
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  void AddObserver(Observer& observer, std::string_view keyPath, unsigned options = 0,
                   void* context = nullptr);
  // Ends the newest matching observation; nothing when there is none.
  void RemoveObserver(Observer& observer, std::string_view keyPath);

  // Tells the observers of key that it changed. Public, because a change can come from outside
  // the object's own setters (a view's bounds change when its superview resizes it).
  void DidChangeValue(std::string_view key);

  // The object at a to-one key, for compound key paths; null when there is none.
  virtual Observable* ObservableForKey(std::string_view key);
  // The value of a key for kObserveNewValue; empty when the object does not give one.
  virtual std::any ValueForKey(std::string_view key) const;

 private:
  friend class Observer;
  struct Registration {
    Observer* observer;
    Observable* root;
    std::string keyPath;
    std::vector<std::string> keys;
    unsigned options;
    void* context;
    std::vector<Observable*> chain;  // chain[i]: the object now observed for keys[i], or null
    bool active = true;
  };
  struct Link {
    std::string key;
    std::shared_ptr<Registration> registration;
    std::size_t depth;  // which key of the path this object stands for
  };

  static void Hook(const std::shared_ptr<Registration>& r, std::size_t from);
  static void Unhook(Registration& r, std::size_t from);
  static void End(const std::shared_ptr<Registration>& r);

  std::vector<Link> links_;
};

}  // namespace ns
