#include "platform/ns/Observer.h"

namespace ns {

Observer::~Observer() {
  const auto registrations = registrations_;  // End removes from the list
  for (const auto& r : registrations) Observable::End(r);
}

}  // namespace ns
