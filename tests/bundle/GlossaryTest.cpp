/*
 * Tests glossaries built from named things, where names[0], [1] and [2] hold the Uyghur, English
 * and Chinese names. BuildGlossary takes a headword language, a definition language and a category
 * filter, where an empty filter keeps every category. Things that lack either name are skipped,
 * and an identical pair is listed once. Distinct definitions under one headword are joined, with
 * the join mark depending on the target language. IsNameInLanguage turns away names written in the
 * wrong script, and every name from CollectIcuNames must pass it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/glossary/Glossary.h"
#include "tools/glossary/IcuNames.h"

namespace uydict::glossary {
namespace {

using wordlist::WordListEntry;

// Every thing shares the key "key"; only the category and the three names matter here.
NamedThing Thing(std::string_view category, std::u16string ug, std::u16string en, std::u16string zh) {
  return {category, "key", {std::move(ug), std::move(en), std::move(zh)}};
}

std::vector<std::pair<std::u16string, std::u16string>> Pairs(const std::vector<WordListEntry>& list) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  for (const auto& e : list) out.emplace_back(e.headword, e.definition);
  return out;
}

// Georgian is a language and a script: one English name for two Uyghur ones, and each Uyghur
// script name is shared by two English names below.
const std::vector<NamedThing> kThings{
    Thing(kLanguages, u"گرۇزىنچە", u"Georgian", u"格鲁吉亚语"),
    Thing(kScripts, u"گرۇزىن", u"Georgian", u"格鲁吉亚文"),
    Thing(kRegions, u"گرۇزىيە", u"Georgia", u"格鲁吉亚"),
    Thing(kLanguages, u"بىرماچە", u"Burmese", u"缅甸语"),
    Thing(kScripts, u"بىرماچە", u"Myanmar", u"缅甸文"),
    Thing(kScripts, u"بىرماچە", u"Myanmar", u"缅甸文"),  // the same pair twice is listed once
    Thing(kRegions, u"", u"Atlantis", u"亚特兰蒂斯"),    // no Uyghur name: in no glossary
    Thing(kUnits, u"مېتىر", u"meter", u""),             // no Chinese name: only with English
};

// Headwords keep the order in which they first appear. "بىرماچە" is named for Burmese and twice
// for Myanmar, so it gets "Burmese; Myanmar".
TEST(BuildGlossary, NamesOfOneHeadwordShareOneDefinition) {
  EXPECT_EQ(Pairs(BuildGlossary(kThings, 0, 1, {})),
            (std::vector<std::pair<std::u16string, std::u16string>>{
                {u"گرۇزىنچە", u"Georgian"},
                {u"گرۇزىن", u"Georgian"},
                {u"گرۇزىيە", u"Georgia"},
                {u"بىرماچە", u"Burmese; Myanmar"},
                {u"مېتىر", u"meter"},
            }));
  // Uyghur definitions are joined with the Arabic semicolon "؛ ".
  EXPECT_EQ(Pairs(BuildGlossary(kThings, 1, 0, {})),
            (std::vector<std::pair<std::u16string, std::u16string>>{
                {u"Georgian", u"گرۇزىنچە؛ گرۇزىن"},
                {u"Georgia", u"گرۇزىيە"},
                {u"Burmese", u"بىرماچە"},
                {u"Myanmar", u"بىرماچە"},
                {u"meter", u"مېتىر"},
            }));
  // Chinese definitions are joined with a full-width "；". The last pair is Burmese's, because
  // meter has no Chinese name.
  EXPECT_EQ(Pairs(BuildGlossary(kThings, 0, 2, {})).back(),
            (std::pair<std::u16string, std::u16string>{u"بىرماچە", u"缅甸语；缅甸文"}));
}

TEST(BuildGlossary, CategoriesChooseTheThings) {
  EXPECT_EQ(Pairs(BuildGlossary(kThings, 0, 2, {kRegions})),
            (std::vector<std::pair<std::u16string, std::u16string>>{{u"گرۇزىيە", u"格鲁吉亚"}}));
  // The four Chinese headwords are the two Georgian ones, 缅甸语 and 缅甸文; the duplicate Myanmar pair
  // adds nothing.
  EXPECT_EQ(BuildGlossary(kThings, 2, 0, {kLanguages, kScripts}).size(), 4u);
  // Meter lacks a Chinese name, so the units filter leaves nothing.
  EXPECT_TRUE(BuildGlossary(kThings, 0, 2, {kUnits}).empty());
}

// Latin text beside Uyghur letters, or a Latin letter beside Han, is kept. Text written only in
// Latin or as a path is refused outside English, and an empty name is never kept.
TEST(IsNameInLanguage, StandInsOfAnotherScriptAreTurnedAway) {
  struct Case {
    int language;
    std::u16string_view name;
    bool kept;
  } cases[] = {
      {0, u"جۇڭگو", true},   {0, u"RINET فوندى", true}, {0, u"Quarter", false}, {0, u"Urumqi", false},
      {0, u"中国", false},   {0, u"", false},           {1, u"China", true},    {1, u"جۇڭگو", false},
      {2, u"中国", true},    {2, u"B型", true},         {2, u"pt", false},      {2, u"Asia/Urumqi", false},
  };
  for (const auto& c : cases) {
    // Only the size is streamed, since a u16string_view cannot be printed.
    EXPECT_EQ(IsNameInLanguage(c.language, c.name), c.kept) << c.language << " " << c.name.size();
  }
}

// The data itself comes from ICU; these are names any version of its locale data has.
TEST(CollectIcuNames, KnownNamesInAllThreeLanguages) {
  // These names come from the ICU data present at run time.
  const auto things = CollectIcuNames();
  auto find = [&](std::string_view category, std::string_view key) -> const NamedThing* {
    auto it = std::find_if(things.begin(), things.end(), [&](const NamedThing& t) {
      return t.category == category && t.key == key;
    });
    return it == things.end() ? nullptr : &*it;
  };
  // Month keys count from 0, and "weekday-2" is Monday.
  struct Case {
    std::string_view category, key;
    std::u16string_view ug, en, zh;
  } cases[] = {
      {kLanguages, "en", u"ئىنگلىزچە", u"English", u"英语"},
      {kRegions, "CN", u"جۇڭگو", u"China", u"中国"},
      {kScripts, "Arab", u"ئەرەب", u"Arabic", u"阿拉伯文"},
      {kCurrencies, "CNY", u"جۇڭگو يۈەنى", u"Chinese Yuan", u"人民币"},
      {kCalendar, "month-0", u"يانۋار", u"January", u"一月"},
      {kCalendar, "weekday-2", u"دۈشەنبە", u"Monday", u"星期一"},
      {kUnits, "length-meter", u"مېتىر", u"meter", u"米"},
  };
  for (const auto& c : cases) {
    const NamedThing* t = find(c.category, c.key);
    ASSERT_NE(t, nullptr) << c.key;
    EXPECT_EQ(t->names[0], c.ug) << c.key;
    EXPECT_EQ(t->names[1], c.en) << c.key;
    EXPECT_EQ(t->names[2], c.zh) << c.key;
  }
  // Any name that collection keeps must also pass the script filter.
  for (const auto& t : things) {
    for (int lang = 0; lang < 3; ++lang) {
      const auto& name = t.names[static_cast<std::size_t>(lang)];
      EXPECT_TRUE(name.empty() || IsNameInLanguage(lang, name)) << t.key;
    }
  }
}

}  // namespace
}  // namespace uydict::glossary
