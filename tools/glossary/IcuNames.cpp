/*
 * Gathers from ICU the names of locale-data items in each locale of kIcuLocales: languages,
 * scripts, regions, locale keys and types, currencies, calendar symbols, time zones and measure
 * units. Each Add function enumerates codes, mostly through TableKeys over the raw resource trees,
 * and hands Collector::Add a lambda that asks ICU for one locale's name by its index. Collector
 * trims each name and keeps it only where IsNameInLanguage accepts it, and drops a thing none of
 * whose names is accepted. CollectIcuNames runs the Add functions in a fixed order and returns the
 * things in the order added.
 */
#include "tools/glossary/IcuNames.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/formattedvalue.h>
#include <unicode/locdspnm.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/reldatefmt.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>
#include <unicode/ucurr.h>
#include <unicode/udata.h>
#include <unicode/ures.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>

#include "platform/ns/Text.h"
#include "script/TextUtil.h"

namespace uydict::glossary {
namespace {

using icu::UnicodeString;

// A bogus string, ICU's failed state, has no buffer to copy and reads as empty, which Collector
// rejects.
std::u16string ToU16(const UnicodeString& s) {
  if (s.isBogus()) return {};
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

void Check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU: ") + what + ": " + u_errorName(status));
}

// Keys of a table in the locale data of one tree (lang, region, curr), over the three locales, so
// that a code any of them names is asked for in all of them. Alternate tables (keys with %) are
// left out: they hold short or variant forms of names already asked for.
std::set<std::string> TableKeys(const char* tree, std::initializer_list<const char*> path) {
  // A set, so a key found in several locales is asked for once and the keys come sorted.
  std::set<std::string> keys;
  const std::string package = std::string(U_ICUDATA_NAME) + U_TREE_SEPARATOR_STRING + tree;
  for (const char* locale : kIcuLocales) {
    UErrorCode status = U_ZERO_ERROR;
    UResourceBundle* table = ures_open(package.c_str(), locale, &status);
    for (const char* key : path) {
      // Walks the path one key at a time, reusing table as ICU's fill-in so each step replaces the
      // same bundle; the first failure stops the walk and the locale adds no keys.
      if (U_FAILURE(status)) break;
      table = ures_getByKey(table, key, table, &status);
    }
    // Only a table has keys; a path ending at any other resource type adds nothing.
    if (U_SUCCESS(status) && ures_getType(table) == URES_TABLE) {
      ures_resetIterator(table);
      while (ures_hasNext(table)) {
        const char* key = nullptr;
        UErrorCode itemStatus = U_ZERO_ERROR;
        // With no fill-in each item is a new resource, closed right after its key is read.
        UResourceBundle* item = ures_getNextResource(table, nullptr, &itemStatus);
        if (U_SUCCESS(itemStatus)) key = ures_getKey(item);
        if (key && std::string_view(key).find('%') == std::string_view::npos) keys.insert(key);
        ures_close(item);
      }
    }
    ures_close(table);
  }
  return keys;
}

class Collector {
 public:
  std::vector<NamedThing> things;

  // One thing: nameOf(language) asks ICU in that language.
  void Add(std::string_view category, std::string key,
           const std::function<UnicodeString(std::size_t)>& nameOf) {
    NamedThing thing{category, std::move(key), {}};
    bool any = false;
    for (std::size_t lang = 0; lang < kIcuLocales.size(); ++lang) {
      // Trimmed before the test, so a name of only whitespace counts as empty.
      std::u16string name(ns::Trim(ToU16(nameOf(lang))));
      // The locale's position in kIcuLocales is passed as the language number.
      if (IsNameInLanguage(static_cast<int>(lang), name)) {
        thing.names[lang] = std::move(name);
        any = true;
      }
    }
    // A thing none of whose locales gave an accepted name is not kept; one with some accepted
    // names keeps empty strings for the others.
    if (any) things.push_back(std::move(thing));
  }
};

// NO_SUBSTITUTE makes ICU answer a code it has no name for with an empty or bogus string instead
// of the code itself; DIALECT_NAMES gives codes with a region or script names of their own.
std::array<std::unique_ptr<icu::LocaleDisplayNames>, 3> DisplayNames() {
  std::array<std::unique_ptr<icu::LocaleDisplayNames>, 3> names;
  UDisplayContext contexts[] = {UDISPCTX_NO_SUBSTITUTE, UDISPCTX_DIALECT_NAMES};
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i].reset(icu::LocaleDisplayNames::createInstance(icu::Locale(kIcuLocales[i]), contexts, 2));
    if (!names[i]) throw std::runtime_error("ICU: no display names for " + std::string(kIcuLocales[i]));
  }
  return names;
}

void AddDisplayNames(Collector& out) {
  // The lambdas capture dn and the codes by reference; Add calls them before it returns, so those
  // objects outlive every call.
  auto dn = DisplayNames();
  for (const std::string& code : TableKeys("lang", {"Languages"})) {
    out.Add(kLanguages, code, [&](std::size_t l) {
      UnicodeString s;
      // Codes with a region or script ("en_GB", "zh_Hans") have names of their own.
      if (code.find('_') != std::string::npos) return dn[l]->localeDisplayName(code.c_str(), s);
      return dn[l]->languageDisplayName(code.c_str(), s);
    });
  }
  for (const std::string& code : TableKeys("lang", {"Scripts"})) {
    out.Add(kScripts, code, [&](std::size_t l) {
      UnicodeString s;
      return dn[l]->scriptDisplayName(code.c_str(), s);
    });
  }
  for (const std::string& code : TableKeys("region", {"Countries"})) {
    out.Add(kRegions, code, [&](std::size_t l) {
      UnicodeString s;
      return dn[l]->regionDisplayName(code.c_str(), s);
    });
  }
  for (const std::string& code : TableKeys("lang", {"Variants"})) {
    // The prefixes keep codes from different tables apart in the one kLocaleKeys category.
    out.Add(kLocaleKeys, "variant-" + code, [&](std::size_t l) {
      UnicodeString s;
      return dn[l]->variantDisplayName(code.c_str(), s);
    });
  }
  for (const std::string& key : TableKeys("lang", {"Keys"})) {
    out.Add(kLocaleKeys, "key-" + key, [&](std::size_t l) {
      UnicodeString s;
      return dn[l]->keyDisplayName(key.c_str(), s);
    });
    // Each key's Types subtable lists its values; a key k with value t becomes the thing
    // "type-k-t".
    for (const std::string& type : TableKeys("lang", {"Types", key.c_str()})) {
      out.Add(kLocaleKeys, "type-" + key + "-" + type, [&](std::size_t l) {
        UnicodeString s;
        return dn[l]->keyValueDisplayName(key.c_str(), type.c_str(), s);
      });
    }
  }
}

void AddCurrencies(Collector& out) {
  for (const std::string& code : TableKeys("curr", {"Currencies"})) {
    // Converted once outside the lambda, since ucurr_getName takes a UTF-16 code that must outlive
    // the call.
    const std::u16string ucode = ns::Utf8ToUtf16(code);
    out.Add(kCurrencies, code, [&](std::size_t l) {
      UErrorCode status = U_ZERO_ERROR;
      UBool isChoice = false;
      int32_t length = 0;
      const UChar* name = ucurr_getName(ucode.c_str(), kIcuLocales[l], UCURR_LONG_NAME, &isChoice,
                                        &length, &status);
      // Without a name ICU answers with the code itself and says so.
      if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || !name) return UnicodeString();
      return UnicodeString(name, length);
    });
  }
}

void AddCalendar(Collector& out) {
  using Symbols = icu::DateFormatSymbols;
  std::array<std::unique_ptr<Symbols>, 3> symbols;
  std::array<std::unique_ptr<icu::DateTimePatternGenerator>, 3> fields;
  std::array<std::unique_ptr<icu::RelativeDateTimeFormatter>, 3> relative;
  for (std::size_t l = 0; l < 3; ++l) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(kIcuLocales[l]);
    symbols[l] = std::make_unique<Symbols>(locale, status);
    fields[l].reset(icu::DateTimePatternGenerator::createInstance(locale, status));
    relative[l] = std::make_unique<icu::RelativeDateTimeFormatter>(locale, status);
    // The three constructors share one status, so a failure of any of them for this locale throws
    // here.
    Check(status, "calendar symbols");
  }
  // One list of symbols per language, paired by position.
  auto addList = [&](const std::string& prefix, int first,
                     const std::function<const UnicodeString*(Symbols&, int32_t&)>& get) {
    // Copied so that the lambdas below can index each locale's list after the symbols call
    // returns.
    std::array<std::vector<UnicodeString>, 3> lists;
    for (std::size_t l = 0; l < 3; ++l) {
      int32_t count = 0;
      const UnicodeString* items = get(*symbols[l], count);
      lists[l].assign(items, items + count);
    }
    // Positions run over the second locale's list; a locale with a shorter list answers empty
    // there. Twelve months in that list give month-0 through month-11.
    for (std::size_t i = static_cast<std::size_t>(first); i < lists[1].size(); ++i) {
      // i is captured by reference; Add calls the lambda within this iteration, while i still
      // holds this position.
      out.Add(kCalendar, prefix + std::to_string(i), [&](std::size_t l) {
        return i < lists[l].size() ? lists[l][i] : UnicodeString();
      });
    }
  };
  addList("month-", 0, [](Symbols& s, int32_t& n) {
    return s.getMonths(n, Symbols::STANDALONE, Symbols::WIDE);
  });
  // Weekdays are numbered from 1 (Sunday); element 0 is empty.
  addList("weekday-", 1, [](Symbols& s, int32_t& n) {
    return s.getWeekdays(n, Symbols::STANDALONE, Symbols::WIDE);
  });
  addList("era-", 0, [](Symbols& s, int32_t& n) { return s.getEraNames(n); });
  addList("quarter-", 0, [](Symbols& s, int32_t& n) {
    return s.getQuarters(n, Symbols::STANDALONE, Symbols::WIDE);
  });
  addList("dayperiod-", 0, [](Symbols& s, int32_t& n) { return s.getAmPmStrings(n); });

  // One thing per pattern field, keyed by the field's number.
  for (int f = 0; f < UDATPG_FIELD_COUNT; ++f) {
    out.Add(kCalendar, "field-" + std::to_string(f), [&](std::size_t l) {
      return fields[l]->getFieldDisplayName(static_cast<UDateTimePatternField>(f), UDATPG_WIDE);
    });
  }
  const std::pair<UDateDirection, const char*> directions[] = {
      {UDAT_DIRECTION_LAST, "last"}, {UDAT_DIRECTION_THIS, "this"}, {UDAT_DIRECTION_NEXT, "next"}};
  const std::pair<UDateAbsoluteUnit, const char*> units[] = {{UDAT_ABSOLUTE_DAY, "day"},
                                                             {UDAT_ABSOLUTE_WEEK, "week"},
                                                             {UDAT_ABSOLUTE_MONTH, "month"},
                                                             {UDAT_ABSOLUTE_YEAR, "year"}};
  // Plain pairs, not structured bindings: older compilers do not let lambdas capture those.
  for (const auto& direction : directions) {
    for (const auto& unit : units) {
      // For example "relative-last-day".
      const std::string key = std::string("relative-") + direction.second + "-" + unit.second;
      out.Add(kCalendar, key, [&](std::size_t l) {
        UnicodeString s;
        UErrorCode status = U_ZERO_ERROR;
        relative[l]->format(direction.first, unit.first, s, status);
        // A failed format answers empty, which Collector rejects.
        return U_SUCCESS(status) ? s : UnicodeString();
      });
    }
  }
  out.Add(kCalendar, "relative-now", [&](std::size_t l) {
    UnicodeString s;
    UErrorCode status = U_ZERO_ERROR;
    relative[l]->format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, s, status);
    return U_SUCCESS(status) ? s : UnicodeString();
  });
}

// Takes ownership of the enumeration, so it is freed on every return, a null one included.
std::vector<std::string> Strings(icu::StringEnumeration* e) {
  std::vector<std::string> out;
  std::unique_ptr<icu::StringEnumeration> owned(e);
  if (!e) return out;
  UErrorCode status = U_ZERO_ERROR;
  // Stops at the end of the enumeration, where next returns null, or on the first failure.
  while (const char* s = e->next(nullptr, status)) {
    if (U_FAILURE(status)) break;
    out.emplace_back(s);
  }
  return out;
}

void AddTimeZones(Collector& out) {
  std::array<std::unique_ptr<icu::TimeZoneNames>, 3> names;
  for (std::size_t l = 0; l < 3; ++l) {
    UErrorCode status = U_ZERO_ERROR;
    names[l].reset(icu::TimeZoneNames::createInstance(icu::Locale(kIcuLocales[l]), status));
    Check(status, "time zone names");
  }
  UErrorCode status = U_ZERO_ERROR;
  // The metazone list comes from the second locale's instance; each id is then asked for in all
  // three.
  const auto metazones = Strings(names[1]->getAvailableMetaZoneIDs(status));
  const std::pair<UTimeZoneNameType, const char*> types[] = {{UTZNM_LONG_GENERIC, "generic"},
                                                             {UTZNM_LONG_STANDARD, "standard"},
                                                             {UTZNM_LONG_DAYLIGHT, "daylight"}};
  for (const std::string& id : metazones) {
    const UnicodeString uid = UnicodeString::fromUTF8(id);
    for (const auto& type : types) {
      // Three things per metazone, e.g. "metazone-ID-generic" for the generic long name.
      out.Add(kTimeZones, "metazone-" + id + "-" + type.second, [&](std::size_t l) {
        UnicodeString s;
        return names[l]->getMetaZoneDisplayName(uid, type.first, s);
      });
    }
  }
  status = U_ZERO_ERROR;
  // Canonical location zones of every region and offset, as the two null filters select.
  const auto zones = Strings(
      icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
  for (const std::string& id : zones) {
    const UnicodeString uid = UnicodeString::fromUTF8(id);
    // Where a language has no city name ICU makes one from the zone's id, in Latin letters, which
    // IsNameInLanguage turns away for Uyghur and Chinese.
    out.Add(kTimeZones, "city-" + id, [&](std::size_t l) {
      UnicodeString s;
      return names[l]->getExemplarLocationName(uid, s);
    });
  }
}

// A unit's name is the unit part of its long form of one ("1 meter", "1 مېتىر", "1米"): unlike a
// display name it is in the singular, and it has data in all three locales.
UnicodeString UnitName(const icu::MeasureUnit& unit, const char* locale) {
  // Formats the number 1 with the full unit name, then cuts the unit field out of the text: "1
  // meter" has the field at offset 2 with length 5, giving "meter".
  UErrorCode status = U_ZERO_ERROR;
  auto formatted = icu::number::NumberFormatter::withLocale(icu::Locale(locale))
                       .unit(unit)
                       .unitWidth(UNUM_UNIT_WIDTH_FULL_NAME)
                       .formatDouble(1, status);
  const UnicodeString text = formatted.toString(status);
  icu::ConstrainedFieldPosition position;
  position.constrainField(UFIELD_CATEGORY_NUMBER, UNUM_MEASURE_UNIT_FIELD);
  // A failed format, or a text with no unit field, answers empty, which Collector rejects.
  if (U_FAILURE(status) || !formatted.nextPosition(position, status) || U_FAILURE(status)) return {};
  return UnicodeString(text, position.getStart(), position.getLimit() - position.getStart());
}

void AddUnits(Collector& out) {
  UErrorCode status = U_ZERO_ERROR;
  // Called first with no buffer only to learn the count; that call sets status to a buffer error,
  // hence the reset before the real call.
  const int32_t count = icu::MeasureUnit::getAvailable(nullptr, 0, status);
  std::vector<icu::MeasureUnit> units(static_cast<std::size_t>(count));
  status = U_ZERO_ERROR;
  icu::MeasureUnit::getAvailable(units.data(), count, status);
  Check(status, "measure units");
  for (const auto& unit : units) {
    if (std::string_view(unit.getType()) == "none") continue;
    // Keyed as type and subtype, e.g. "length-meter".
    out.Add(kUnits, std::string(unit.getType()) + "-" + unit.getSubtype(),
            [&](std::size_t l) { return UnitName(unit, kIcuLocales[l]); });
  }
}

}  // namespace

bool IsNameInLanguage(int language, std::u16string_view name) {
  // An empty name fails before language detection runs.
  if (name.empty()) return false;
  // A name counts only when detection returns the same number as the locale's position in
  // kIcuLocales.
  return TextUtil::DetectLanguage(name) == language;
}

std::vector<NamedThing> CollectIcuNames() {
  Collector out;
  AddDisplayNames(out);
  AddCurrencies(out);
  AddCalendar(out);
  AddTimeZones(out);
  AddUnits(out);
  // Moved out, since the collector ends with this function.
  return std::move(out.things);
}

}  // namespace uydict::glossary
