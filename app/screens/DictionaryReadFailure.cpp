#include "app/screens/DictionaryReadFailure.h"

#include <algorithm>
#include <string>

#include "app/Texts.h"
#include "app/views/SimpleAlertView.h"
#include "platform/ns/Console.h"

namespace uydict {

std::vector<std::weak_ptr<const DictionaryFile>>& DictionaryReadFailure::Reported() {
  static std::vector<std::weak_ptr<const DictionaryFile>> reported;
  return reported;
}

void DictionaryReadFailure::Report(const std::shared_ptr<const DictionaryFile>& file,
                                   const std::exception& error) {
  ns::Console::WriteLine(std::string("A dictionary could not be read: ") + error.what());
  auto& reported = Reported();
  std::erase_if(reported, [](const auto& weak) { return weak.expired(); });
  // By owner, not by address: a file closed and another opened at its address is a new one.
  const bool told = std::any_of(reported.begin(), reported.end(), [&](const auto& weak) {
    return !weak.owner_before(file) && !file.owner_before(weak);
  });
  if (told) return;
  if (file) reported.push_back(file);
  std::make_shared<SimpleAlertView>(Texts::SearchOpenFailed)->Show();
}

}  // namespace uydict
