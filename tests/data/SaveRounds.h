#pragma once
// What each round of the save-rounds program (SaveRoundsApp.cpp) writes, so that the kill test can
// tell a whole file of some round from a torn one.

#include <string>

namespace savetest {

// The catalogue: one enabled dictionary and the rest disabled with the same languages, so that
// the second group can be rearranged freely.
inline constexpr int kDictionaries = 13;
inline constexpr int kHistoryEntries = 50;  // the history's capacity
inline constexpr char16_t kRoundKey[] = u"SaveRound";
inline constexpr char16_t kPayloadKey[] = u"SavePayload";

inline std::string DictionaryId(int i) { return "ug_en_" + std::to_string(i); }

// "r<round>-<index>" and a padding that makes the file take a few writes' time.
inline std::string HistoryWord(int round, int index) {
  return "r" + std::to_string(round) + "-" + std::to_string(index) + std::string(200, 'w');
}

inline std::string Payload(int round) {
  return std::string(64 * 1024, static_cast<char>('a' + round % 26)) + std::to_string(round);
}

}  // namespace savetest
