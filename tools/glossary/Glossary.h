#pragma once
// Turns the names of many things into a glossary from one language into another: each name in the
// source language becomes a headword whose definition lists that thing's names in the target
// language, all things of one headword merged into one definition.

#include <string_view>
#include <vector>

#include "tools/glossary/IcuNames.h"
#include "tools/wordlist/WordListFile.h"

namespace uydict::glossary {

// categories empty: every category. Headwords come in the order first met, and each definition
// lists its target names once each, in the order the things came.
std::vector<wordlist::WordListEntry> BuildGlossary(const std::vector<NamedThing>& things, int source,
                                                   int target,
                                                   const std::vector<std::string_view>& categories);

// The separator between the names of one definition, in the target language's punctuation.
std::u16string_view NameSeparator(int language);

}  // namespace uydict::glossary
