#pragma once
// The slots of services that belong to one test scope but live in layers above this one (the
// toolkit's layout loader, for one), which ServiceScope cannot name. Such a slot registers here
// when it is made (Installed::LeakedPerScope); every ServiceScope empties each registered slot
// when it begins and puts back what it held when it ends, so that what one test installed is
// gone in the next.

#include <cstddef>
#include <functional>
#include <vector>

namespace ns {

class ScopedSlots {
 public:
  // Empties its slot and returns what puts the old content back.
  using Emptier = std::function<std::function<void()>()>;

  // What a scope must put back: the emptied slots' contents, and how many slots there were.
  struct Saved {
    std::vector<std::function<void()>> restores;
    std::size_t known = 0;
  };

  static void Register(Emptier emptier);
  // Empties every registered slot.
  static Saved Begin();
  // Empties the slots registered since Begin (they held nothing before), then puts back the
  // others' contents.
  static void End(Saved saved);
};

}  // namespace ns
