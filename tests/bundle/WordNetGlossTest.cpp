// The bundled English dictionary against WordNet's own data files: every headword is there, and
// each of its senses holds WordNet's gloss, unwrapped as WordNet writes it, and its synset's words.
// dictd's copy of WordNet is wrapped at 80 columns; this reads the files it was made from.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ns/Text.h"
#include "tests/support/TempDir.h"
#include "tools/WordList.h"

namespace uydict {
namespace {

namespace fs = std::filesystem;

struct Synset {
  std::string gloss;
  std::vector<std::string> words;  // as the synset spells them, with spaces for underscores
};

// One part of speech: its synsets by offset, and each lemma's synsets in sense order.
struct PartOfSpeech {
  std::string label;  // as the dictionary's senses name it
  std::unordered_map<std::string, Synset> synsets;
  std::unordered_map<std::string, std::vector<std::string>> senses;
};

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::istringstream in{std::string(line)};
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string Spaced(std::string word) {
  for (char& c : word) {
    if (c == '_') c = ' ';
  }
  return word;
}

// The data and index files (wndb(5WN)); the licence at their top is indented by two spaces.
PartOfSpeech Read(const fs::path& folder, const std::string& file, std::string label) {
  PartOfSpeech pos{std::move(label), {}, {}};
  std::istringstream data(testsupport::ReadFile(folder / ("data." + file)));
  for (std::string line; std::getline(data, line);) {
    if (line.starts_with("  ")) continue;
    const auto bar = line.find(" | ");
    const auto f = Fields(std::string_view(line).substr(0, bar));
    Synset synset;
    if (bar != std::string::npos) synset.gloss = Trimmed(std::string_view(line).substr(bar + 3));
    const auto count = static_cast<std::size_t>(std::stoi(f.at(3), nullptr, 16));
    for (std::size_t i = 0; i < count; ++i) synset.words.push_back(Spaced(f.at(4 + 2 * i)));
    pos.synsets.emplace(f.at(0), std::move(synset));
  }
  std::istringstream index(testsupport::ReadFile(folder / ("index." + file)));
  for (std::string line; std::getline(index, line);) {
    if (line.starts_with("  ")) continue;
    const auto f = Fields(line);
    const auto pointers = static_cast<std::ptrdiff_t>(std::stoul(f.at(3)));
    pos.senses.emplace(f.at(0), std::vector<std::string>(f.begin() + 6 + pointers, f.end()));
  }
  return pos;
}

std::string LemmaOf(std::u16string_view headword) {
  std::string lemma = ns::Utf16ToUtf8(headword);
  for (char& c : lemma) {
    if (c == ' ') c = '_';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lemma;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The senses of one part of speech as the dictionary writes them; an antonym list may follow.
std::vector<std::string> Expected(const PartOfSpeech& pos, const std::vector<std::string>& offsets) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < offsets.size(); ++k) {
    const Synset& synset = pos.synsets.at(offsets[k]);
    std::string line = (k == 0 ? pos.label + " " : "") + std::to_string(k + 1) + ": " + synset.gloss;
    if (synset.words.size() > 1) {
      line += " [syn: ";
      for (std::size_t i = 0; i < synset.words.size(); ++i) line += (i ? ", " : "") + synset.words[i];
      line += "]";
    }
    lines.push_back(line);
  }
  return lines;
}

bool Matches(const std::string& line, const std::string& expected) {
  if (!line.starts_with(expected)) return false;
  const std::string_view rest = std::string_view(line).substr(expected.size());
  return rest.empty() || (rest.starts_with(" [ant: ") && rest.ends_with("]") &&
                          rest.find_first_of("{}") == std::string_view::npos);
}

TEST(BundledWordNet, EverySenseIsWordNetsGlossAndSynset) {
  const fs::path folder = UYDICT_WORDNET_DATA_DIR;
  const PartOfSpeech parts[] = {Read(folder, "noun", "n"), Read(folder, "verb", "v"),
                                Read(folder, "adj", "adj"), Read(folder, "adv", "adv")};
  const auto list = ReadWordList(fs::path(UYDICT_BUNDLE_WORDLISTS) / "en_en.tsv");

  std::map<std::string, int> lemmas;  // every lemma of WordNet, and how often a headword names it
  for (const auto& pos : parts) {
    for (const auto& [lemma, offsets] : pos.senses) lemmas[lemma] = 0;
  }
  std::vector<std::string> differences;
  for (const auto& entry : list) {
    const std::string lemma = LemmaOf(entry.headword);
    auto known = lemmas.find(lemma);
    if (known == lemmas.end()) {
      differences.push_back(ns::Utf16ToUtf8(entry.headword) + ": not a lemma of WordNet");
      continue;
    }
    ++known->second;
    const std::size_t before = differences.size();
    // The senses of each part of speech, in the order of the index; the parts in any order.
    const auto got = Lines(ns::Utf16ToUtf8(entry.definition));
    std::size_t matched = 0;
    for (const auto& pos : parts) {
      const auto senses = pos.senses.find(lemma);
      if (senses == pos.senses.end()) continue;
      const auto expected = Expected(pos, senses->second);
      std::size_t start = 0;
      while (start < got.size() && !got[start].starts_with(pos.label + " 1: ")) ++start;
      for (std::size_t k = 0; k < expected.size(); ++k) {
        if (start + k < got.size() && Matches(got[start + k], expected[k])) {
          ++matched;
        } else {
          differences.push_back(ns::Utf16ToUtf8(entry.headword) + ":\n  reads    " +
                                (start + k < got.size() ? got[start + k] : "(nothing)") + "\n  WordNet  " +
                                expected[k]);
          break;
        }
      }
    }
    if (matched != got.size() && differences.size() == before) {
      differences.push_back(ns::Utf16ToUtf8(entry.headword) + ": senses that WordNet does not have");
    }
  }
  for (const auto& [lemma, count] : lemmas) {
    if (count != 1) differences.push_back(lemma + ": " + std::to_string(count) + " headwords");
  }
  std::string shown;
  for (std::size_t i = 0; i < differences.size() && i < 10; ++i) shown += differences[i] + "\n";
  EXPECT_EQ(differences.size(), 0u) << "of " << list.size() << " headwords:\n" << shown;
  EXPECT_EQ(list.size(), lemmas.size());
}

}  // namespace
}  // namespace uydict
