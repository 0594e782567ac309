// Writes the glossaries that the bundle builds from ICU's locale data, one word list per request:
//   uydict_glossary SOURCE TARGET CATEGORIES OUT [SOURCE TARGET CATEGORIES OUT ...]
// SOURCE and TARGET are language codes (ug, en, zh); CATEGORIES is "all" or a comma-separated
// list of IcuNames.h's categories.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "script/TextUtil.h"
#include "tools/glossary/Glossary.h"

namespace {

std::vector<std::string_view> ParseCategories(std::string_view text) {
  std::vector<std::string_view> out;
  if (text == "all") return out;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    bool known = false;
    for (std::string_view c : uydict::glossary::kCategories) {
      if (c == name) {
        out.push_back(c);
        known = true;
      }
    }
    if (!known) throw std::invalid_argument("unknown category: " + std::string(name));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  if (out.empty()) throw std::invalid_argument("no category given");
  return out;
}

int Language(const char* code) {
  const int lang = uydict::TextUtil::ParseLanguageCode(ns::Utf8ToUtf16(code));
  if (lang < 0 || lang > 2) throw std::invalid_argument(std::string("no ICU glossary for ") + code);
  return lang;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 1) % 4 != 0) {
    std::cerr << "usage: uydict_glossary SOURCE TARGET CATEGORIES OUT [...]\n";
    return 2;
  }
  try {
    const auto things = uydict::glossary::CollectIcuNames();
    for (int i = 1; i < argc; i += 4) {
      const int source = Language(argv[i]);
      const int target = Language(argv[i + 1]);
      const auto entries =
          uydict::glossary::BuildGlossary(things, source, target, ParseCategories(argv[i + 2]));
      if (entries.empty()) throw std::runtime_error(std::string("empty glossary for ") + argv[i + 3]);
      uydict::wordlist::WriteWordList(argv[i + 3], entries);
      std::cout << argv[i + 3] << ": " << entries.size() << " headwords\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "uydict_glossary: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
