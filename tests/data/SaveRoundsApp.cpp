// The program the kill test starts and kills: round after round it saves the history, the
// catalogue order and the user defaults under a folder, each round's content its own, and says on
// standard output which file it is about to save, so the test can kill it there.
//
//   data_save_rounds ROOT ROUNDS     ROUNDS 0: until killed
// ROOT holds the bundle (ROOT/bundle/Dictionaries, written by the test) and the data folders
// (ROOT/data). Prints "history N", "order N", "defaults N" before each save of round N and
// "saved N" after the round.

#include <cstdlib>
#include <iostream>
#include <string>

#include "data/DictionaryManager.h"
#include "data/HistoryStore.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "tests/data/SaveRounds.h"

namespace {

void Say(const std::string& what, int round) {
  std::cout << what << ' ' << round << std::endl;  // flushed: the test acts on it at once
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: data_save_rounds ROOT ROUNDS\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const int rounds = std::atoi(argv[2]);
  ns::ServiceScope services(root, root / "bundle");
  uydict::DictionaryManager catalogue;
  uydict::HistoryStore history;
  for (int round = 1; rounds == 0 || round <= rounds; ++round) {
    Say("history", round);
    history.Clear();
    for (int i = 0; i < savetest::kHistoryEntries; ++i) {
      history.Add(ns::Utf8ToUtf16(savetest::HistoryWord(round, i)), u"ug_en");
    }
    history.Save();
    Say("order", round);
    catalogue.MoveUp(1 + round % (savetest::kDictionaries - 2));
    catalogue.SaveOrder();
    Say("defaults", round);
    services.Defaults().SetInteger(savetest::kRoundKey, round);
    services.Defaults().SetString(savetest::kPayloadKey, ns::Utf8ToUtf16(savetest::Payload(round)));
    if (!services.Defaults().Synchronize()) return 1;
    Say("saved", round);
  }
  return 0;
}
