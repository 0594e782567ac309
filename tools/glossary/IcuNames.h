#pragma once
// The names that the Unicode locale data carried by ICU gives for one thing (a language, a
// country, a month ...) in Uyghur, English and Chinese: the raw material of the bundled glossaries.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace uydict::glossary {

// Indexed by language number: 0 Uyghur, 1 English, 2 Chinese (script/LanguageCodes.h).
inline constexpr std::array<const char*, 3> kIcuLocales{"ug", "en", "zh"};

// The kinds of names, as the generator's command line names them.
inline constexpr std::string_view kLanguages = "languages";
inline constexpr std::string_view kScripts = "scripts";
inline constexpr std::string_view kRegions = "regions";
inline constexpr std::string_view kCurrencies = "currencies";
inline constexpr std::string_view kCalendar = "calendar";  // months, days, eras, quarters, fields
inline constexpr std::string_view kLocaleKeys = "keys";    // calendar, collation, number system names
inline constexpr std::string_view kTimeZones = "timezones";
inline constexpr std::string_view kUnits = "units";
inline constexpr std::array<std::string_view, 8> kCategories{
    kLanguages, kScripts, kRegions, kCurrencies, kCalendar, kLocaleKeys, kTimeZones, kUnits};

struct NamedThing {
  std::string_view category;
  std::string key;                       // ICU's code for the thing, e.g. "en", "CN", "month-1"
  std::array<std::u16string, 3> names;   // empty where ICU has no name in that language
};

// Keeps a name only when it is plainly written in its language: the locale data falls back to the
// root locale or to a code where a language lacks a name, and those stand-ins are Latin text. The
// test is the application's own keyword detection, so that every headword kept is one the search
// screen sends to a dictionary of that language.
bool IsNameInLanguage(int language, std::u16string_view name);

// Asks ICU for every name of every category in the three languages. Names are trimmed; a name
// that fails IsNameInLanguage is left empty.
std::vector<NamedThing> CollectIcuNames();

}  // namespace uydict::glossary
