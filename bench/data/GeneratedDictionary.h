#pragma once
// The generated Uyghur dictionary the bench programs share: words built from syllables with rough
// Uyghur letter shares, their definitions, and the temporary folder the files are written into.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/DictionaryWriter.h"

namespace uydict::bench {

// --- Generated Uyghur words --------------------------------------------------------------------

struct Weighted {
  std::u16string letters;
  std::vector<double> weights;
};

inline const std::u16string kVowels = u"\u0627\u06D5\u0648\u06C7\u06C6\u06C8\u06D0\u0649";
inline constexpr char16_t kHamza = u'\u0626';

// Letter shares are rough figures for Uyghur text: word-initial consonants, consonants inside a
// word, and vowels. A quarter of all words begin with a vowel and so with the hamza in front.
inline const Weighted kInitialConsonants{
    u"\u0628\u0642\u062A\u0633\u0643\u0645\u064A\u06BE\u062C\u0686\u062E\u062F\u0631\u0632\u0634"
    u"\u063A\u0641\u06AF\u0644\u0646\u06CB\u067E\u0698",
    {9, 8, 7, 7, 6, 6, 5, 4, 3, 3, 2, 3, 1, 2, 3, 1.5, 1.5, 2, 2, 2, 2, 3, 0.2}};
inline const Weighted kInnerConsonants{
    u"\u0631\u0644\u0646\u0634\u062A\u0645\u0642\u0643\u064A\u062F\u0633\u0628\u063A\u0632\u06AF"
    u"\u06AD\u0686\u062C\u06CB\u062E\u067E\u0641\u0698\u06BE",
    {9, 9, 9, 4, 6, 6, 5, 5, 5, 5, 5, 4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 0.2, 2}};
inline const Weighted kVowelShares{kVowels, {20, 15, 6, 10, 3, 4, 6, 18}};

class WordMaker {
 public:
  explicit WordMaker(std::uint64_t seed) : random_(seed) {
    for (const Weighted* w : {&kInitialConsonants, &kInnerConsonants, &kVowelShares}) {
      pickers_.emplace_back(w->weights.begin(), w->weights.end());
    }
  }

  std::u16string Word() {
    // Lengths 2 to 16, most words 5 to 9 letters.
    static const std::vector<double> lengthWeights = {0,  0, 2, 5, 9, 13, 15,  15, 13,
                                                      10, 7, 4, 3, 2, 1,  0.5, 0.3};
    std::discrete_distribution<std::size_t> lengthPick(lengthWeights.begin(), lengthWeights.end());
    const std::size_t length = lengthPick(random_);
    std::u16string w;
    bool vowelLast;
    if (Chance(0.25)) {
      w.push_back(kHamza);
      w.push_back(Pick(2));
      vowelLast = true;
    } else {
      w.push_back(Pick(0));
      vowelLast = false;
    }
    bool clustered = false;
    while (w.size() < length) {
      if (vowelLast) {
        // Now and then two vowels meet, with the hamza between them.
        if (Chance(0.03) && w.size() + 2 <= length) {
          w.push_back(kHamza);
          w.push_back(Pick(2));
          continue;
        }
        w.push_back(Pick(1));
        vowelLast = false;
        clustered = false;
      } else if (!clustered && Chance(0.2)) {
        w.push_back(Pick(1));
        clustered = true;
      } else {
        w.push_back(Pick(2));
        vowelLast = true;
      }
    }
    return w;
  }

  // One letter changed, dropped or added, never the first.
  std::u16string Misspell(std::u16string w) {
    if (w.size() < 2) return w + Pick(2);
    std::uniform_int_distribution<std::size_t> at(1, w.size() - 1);
    const std::size_t i = at(random_);
    switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
      case 0:
        w[i] = w[i] == Pick(1) ? Pick(2) : Pick(1);
        break;
      case 1:
        if (w.size() > 2) {
          w.erase(i, 1);
          break;
        }
        [[fallthrough]];
      default:
        w.insert(i, 1, Pick(1));
    }
    return w;
  }

  std::size_t Index(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

 private:
  char16_t Pick(int which) {
    const Weighted& w = which == 0   ? kInitialConsonants
                        : which == 1 ? kInnerConsonants
                                     : kVowelShares;
    return w.letters[pickers_[static_cast<std::size_t>(which)](random_)];
  }

  std::mt19937_64 random_;
  std::vector<std::discrete_distribution<std::size_t>> pickers_;
};

// --- A temporary folder ------------------------------------------------------------------------

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "uydict-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// count distinct headwords with about 150 bytes of definition each (other headwords, with a
// separator now and then), in the order made; the same seed gives the same dictionary.
inline std::vector<WordListEntry> GeneratedEntries(std::size_t count, WordMaker& maker) {
  std::vector<WordListEntry> entries;
  {
    std::unordered_set<std::u16string> seen;
    seen.reserve(count * 2);
    while (entries.size() < count) {
      std::u16string w = maker.Word();
      if (seen.insert(w).second) entries.push_back({std::move(w), {}});
    }
  }
  for (auto& e : entries) {
    std::size_t bytes = 0;
    while (bytes < 140) {
      const auto& other = entries[maker.Index(entries.size())].headword;
      e.definition += other;
      e.definition += maker.Chance(0.15) ? u"\u061B " : u" ";
      bytes += 2 * other.size() + 2;
    }
  }
  return entries;
}

}  // namespace uydict::bench
