/*
 * Merges named things into glossary entries keyed by their source-language name. BuildGlossary
 * filters by category, skips things lacking either name, and keeps a vector for first-met order
 * beside a map from headword to its slot; each definition then joins its distinct target names
 * with the target language's NameSeparator.
 */
#include "tools/glossary/Glossary.h"

#include <algorithm>
#include <unordered_map>

namespace uydict::glossary {

// Any language index without a case of its own gets a semicolon and a space.
std::u16string_view NameSeparator(int language) {
  switch (language) {
    case 0: return u"؛ ";  // Arabic semicolon
    case 2: return u"；";
    default: return u"; ";
  }
}

std::vector<wordlist::WordListEntry> BuildGlossary(const std::vector<NamedThing>& things, int source,
                                                   int target,
                                                   const std::vector<std::string_view>& categories) {
  const auto src = static_cast<std::size_t>(source);
  const auto tgt = static_cast<std::size_t>(target);
  // Headwords in the order first met, each with its target names in the order first met.
  std::vector<std::pair<std::u16string, std::vector<std::u16string>>> merged;
  std::unordered_map<std::u16string, std::size_t> position;
  for (const NamedThing& thing : things) {
    if (!categories.empty() &&
        std::find(categories.begin(), categories.end(), thing.category) == categories.end()) {
      continue;
    }
    // at() throws std::out_of_range for an index past the names; a negative language, cast to
    // size_t, ends there too.
    const std::u16string& head = thing.names.at(src);
    const std::u16string& name = thing.names.at(tgt);
    if (head.empty() || name.empty()) continue;
    // For a known headword try_emplace leaves the map alone; for a new one its slot is
    // merged.size() before the push below.
    auto [it, inserted] = position.try_emplace(head, merged.size());
    if (inserted) merged.push_back({head, {}});
    auto& names = merged[it->second].second;
    // Later duplicates are dropped, so names B, A, B give the definition "B; A" in the default
    // punctuation.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }

  std::vector<wordlist::WordListEntry> entries;
  entries.reserve(merged.size());
  for (auto& [head, names] : merged) {
    std::u16string definition;
    for (const auto& n : names) {
      // The separator goes only between names, never before the first.
      if (!definition.empty()) definition += NameSeparator(target);
      definition += n;
    }
    entries.push_back({std::move(head), std::move(definition)});
  }
  return entries;
}

}  // namespace uydict::glossary
