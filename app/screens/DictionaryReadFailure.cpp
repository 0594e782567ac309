/*
 * Keeps one record for each live dictionary file, listing the failure texts already told for it.
 * Report first drops the records of expired files. It writes a failure text to the console only
 * when that text is new for the file. It shows the open-failed alert only for a file that has no
 * record yet.
 */
#include "app/screens/DictionaryReadFailure.h"

#include <algorithm>
#include <string>

#include "app/Texts.h"
#include "app/views/SimpleAlertView.h"
#include "platform/ns/Console.h"

namespace uydict {

std::vector<DictionaryReadFailure::Reported>& DictionaryReadFailure::Told() {
  static std::vector<Reported> told;
  return told;
}

void DictionaryReadFailure::Report(const std::shared_ptr<const DictionaryFile>& file,
                                   const Error& error) {
  auto& told = Told();
  std::erase_if(told, [](const auto& reported) { return reported.file.expired(); });
  // By owner, not by address: a file closed and another opened at its address is a new one.
  const auto known = std::find_if(told.begin(), told.end(), [&](const auto& reported) {
    // The same owner: neither pointer orders before the other.
    return !reported.file.owner_before(file) && !file.owner_before(reported.file);
  });
  const std::string failure = error.what();
  const bool alerted = known != told.end();
  if (alerted) {
    auto& failures = known->failures;
    if (std::find(failures.begin(), failures.end(), failure) != failures.end()) return;
    failures.push_back(failure);
  }
  ns::Console::WriteLine("A dictionary could not be read: " + failure);
  if (alerted) return;
  // A null file gets no record, so it is alerted again on every report.
  if (file) told.push_back({file, {failure}});
  std::make_shared<SimpleAlertView>(Texts::SearchOpenFailed)->Show();
}

}  // namespace uydict
