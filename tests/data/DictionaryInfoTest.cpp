/*
 * Tests the dictionary record type, the metadata value parsers and the binary archive of the saved
 * dictionary order. Records are equal and hashed by Id alone, and the parsers keep one fixed
 * syntax whatever the process and ICU locales are. The archive must round-trip every field, return
 * empty for files of another kind, and throw FormatError for any truncation, changed byte,
 * out-of-range field or unsafe Id. SampleOrder gives the archive tests one fully filled record and
 * one left at its defaults, and ExpectSameRecord compares them field by field.
 */
#include "data/DictionaryInfo.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <unordered_set>

#include "data/DictionaryInfoArchive.h"
#include "data/DictionaryInfoValues.h"
#include "script/Error.h"

namespace uydict {
namespace {

// Builds a record with just an Id and a name; all other fields keep their defaults.
DictionaryInfo Record(std::u16string id, std::u16string name = u"name") {
  DictionaryInfo info;
  info.SetId(std::move(id));
  info.SetName(std::move(name));
  return info;
}

TEST(DictionaryInfo, DefaultsAndIdentityById) {
  const DictionaryInfo fresh;
  EXPECT_TRUE(fresh.Enabled());
  EXPECT_TRUE(fresh.ExtraFlag());
  EXPECT_FALSE(fresh.SplitDefinitions());
  EXPECT_FALSE(fresh.Note() || fresh.Description() || fresh.ExtraText1() || fresh.ExtraText2());
  // The default number text is "0", matching the Number of 0 seen once the text is cleared in the
  // locale test.
  EXPECT_EQ(fresh.NumberText(), u"0");

  DictionaryInfo a = Record(u"ug_en", u"one");
  DictionaryInfo b = Record(u"ug_en", u"two");
  b.SetEnabled(false);
  b.SetSourceLanguage(2);
  // Name, Enabled and SourceLanguage all differ, yet the records are equal and hash alike, because
  // only the Id counts.
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<DictionaryInfo>()(a), std::hash<DictionaryInfo>()(b));
  EXPECT_NE(a, Record(u"UG_EN"));
  EXPECT_EQ(a.DisplayName(), u"one");
  EXPECT_EQ(a.ToString(), u"ug_en");
  // b collapses into a as a duplicate while the upper-case Id stays separate, so the set holds 2.
  std::unordered_set<DictionaryInfo> set{a, b, Record(u"UG_EN")};
  EXPECT_EQ(set.size(), 2u);
}

// Each text parses to its value, or throws FormatError where none is given.
template <typename T, typename Parse>
void ExpectParses(std::initializer_list<std::pair<std::u16string_view, std::optional<T>>> cases, Parse parse) {
  // Each case pairs an input text with its expected value, or with nullopt where FormatError is
  // expected.
  for (const auto& [text, expected] : cases) {
    // Narrows each UTF-16 unit to a char so that a failing case shows its input; the test texts
    // are all ASCII.
    const std::string shown(text.begin(), text.end());
    if (expected) {
      EXPECT_EQ(parse(text), *expected) << shown;
    } else {
      EXPECT_THROW(parse(text), FormatError) << shown;
    }
  }
}

// Floats accept a sign, surrounding spaces, a missing integer or fraction part, comma thousands
// separators and exponents. A leading comma, a bare exponent marker, NaN, inner spaces, a doubled
// sign and 1e50, which is beyond float range, all fail.
TEST(MetadataValues, Numbers) {
  constexpr auto no = std::nullopt;
  ExpectParses<float>({{u"1.5", 1.5f}, {u" -2.25 ", -2.25f}, {u"+3", 3.0f}, {u".5", 0.5f},
                       {u"5.", 5.0f}, {u"1,000.5", 1000.5f}, {u"1e3", 1000.0f}, {u"2.5E-1", 0.25f},
                       {u"", no}, {u"1,5x", no}, {u",5", no}, {u"1e", no}, {u"nan", no},
                       {u"1e50", no}, {u"1 5", no}, {u"--1", no}},
                      metadata::ParseFloat);
  // Both ends of the int32 range parse exactly; 2147483648 is one past the maximum and fails, as
  // do decimals, separators, a lone sign and hex.
  ExpectParses<std::int32_t>({{u"42", 42}, {u" -7\t", -7}, {u"+0", 0}, {u"2147483647", 2147483647},
                              {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
                              {u"2147483648", no}, {u"", no}, {u"1.0", no}, {u"1,000", no},
                              {u"-", no}, {u"0x10", no}},
                             metadata::ParseInt32);
}

TEST(MetadataValues, DoNotFollowTheUserLocale) {
  // A user whose language writes 1,5 and lower-cases I to a dotless i reads the same files.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // German writes 1,5, so a parser that followed the C locale would misread "1.5".
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  const icu::Locale icuBefore = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("tr", "TR"), status);

  DictionaryInfo info;
  info.SetNumberText(u"1.5");
  EXPECT_EQ(info.Number(), 1.5f);
  EXPECT_EQ(info.NumberText(), u"1.5");
  // Clearing the text makes Number read 0.
  info.SetNumberText(std::nullopt);
  EXPECT_EQ(info.Number(), 0.0f);
  EXPECT_THROW(info.SetNumberText(u"one"), FormatError);
  // Under root rules, U+0130 lowers to i followed by a combining dot above, two code units.
  EXPECT_EQ(metadata::ToLowerRoot(u"UIG"), u"uig");
  EXPECT_EQ(metadata::ToLowerRoot(u"\u0130"), u"i\u0307");

  // Restores both locales so that later tests run under the original settings; failed EXPECTs
  // above do not return, so this still runs.
  icu::Locale::setDefault(icuBefore, status);
  std::setlocale(LC_ALL, before.c_str());
}

TEST(MetadataValues, BoolsAndIds) {
  // Matching ignores case, but only the exact words true and false are accepted.
  EXPECT_TRUE(metadata::ParseBool(u"TrUe"));
  EXPECT_FALSE(metadata::ParseBool(u"FALSE"));
  for (std::u16string_view bad : {u"", u"yes", u"1", u"truee"}) {
    EXPECT_THROW(metadata::ParseBool(bad), FormatError);
  }

  // Dots are allowed inside an Id as long as no two are adjacent; a separator of either kind, an
  // empty Id or a NUL makes it unsafe.
  for (std::u16string_view good : {u"ug_en", u"zh.ug", u"a"}) EXPECT_TRUE(metadata::IsSafeId(good));
  const std::u16string_view unsafe[] = {u"", u"/etc/passwd", u"../x", u"a/b", u"a\\b", u"..", u"a..b",
                                  std::u16string_view(u"a\0b", 3)};
  for (std::u16string_view bad : unsafe) {
    EXPECT_FALSE(metadata::IsSafeId(bad)) << std::string(bad.begin(), bad.end());
  }
}

// The first record sets every field, including empty texts that must come back present, a name in
// Arabic script and a description with a character outside the BMP. The second keeps its defaults,
// so its absent texts must come back absent.
SavedOrder SampleOrder() {
  SavedOrder order;
  order.bundleVersion = u"1.2";
  order.metadataFiles = {u"en_ug.ini", u"ug_en.ini"};
  DictionaryInfo full = Record(u"ug_en", u"\u0626\u06C7\u064A\u063A\u06C7\u0631");
  full.SetEnabled(false);
  full.SetExtraText1(u"");  // empty, not absent
  full.SetExtraText2(u"spare");
  full.SetSourceLanguage(0);
  full.SetTargetLanguage(1);
  full.SetNote(u"");
  full.SetExtraFlag(false);
  full.SetSplitDefinitions(true);
  full.SetFirstNumber(-5);
  full.SetDescription(u"desc \U0001F600");
  full.SetNumber(1.5f);
  full.SetSecondNumber(2014);
  full.SetDatabasePath(u"/somewhere/ug_en.dic");
  order.records = {full, Record(u"en_ug")};
  return order;
}

// Compares every field one by one, since operator== checks only the Id.
void ExpectSameRecord(const DictionaryInfo& a, const DictionaryInfo& b) {
  EXPECT_EQ(a.Id(), b.Id());
  EXPECT_EQ(a.Enabled(), b.Enabled());
  EXPECT_EQ(a.Name(), b.Name());
  EXPECT_EQ(a.ExtraText1(), b.ExtraText1());
  EXPECT_EQ(a.ExtraText2(), b.ExtraText2());
  EXPECT_EQ(a.SourceLanguage(), b.SourceLanguage());
  EXPECT_EQ(a.TargetLanguage(), b.TargetLanguage());
  EXPECT_EQ(a.Note(), b.Note());
  EXPECT_EQ(a.ExtraFlag(), b.ExtraFlag());
  EXPECT_EQ(a.SplitDefinitions(), b.SplitDefinitions());
  EXPECT_EQ(a.FirstNumber(), b.FirstNumber());
  EXPECT_EQ(a.Description(), b.Description());
  EXPECT_EQ(a.Number(), b.Number());
  EXPECT_EQ(a.SecondNumber(), b.SecondNumber());
  EXPECT_EQ(a.DatabasePath(), b.DatabasePath());
}

TEST(DictionaryInfoArchive, RoundTripKeepsEveryFieldAndAbsentTexts) {
  const SavedOrder order = SampleOrder();
  const auto back = DictionaryInfoArchive::Decode(DictionaryInfoArchive::Encode(order));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bundleVersion, order.bundleVersion);
  EXPECT_EQ(back->metadataFiles, order.metadataFiles);
  ASSERT_EQ(back->records.size(), 2u);
  ExpectSameRecord(back->records[0], order.records[0]);
  ExpectSameRecord(back->records[1], order.records[1]);
  // Note was set to an empty string in the first record and left unset in the second; the archive
  // must keep that difference.
  EXPECT_FALSE(back->records[1].Note().has_value());
  EXPECT_TRUE(back->records[0].Note().has_value());
}

TEST(DictionaryInfoArchive, OtherKindsAndDamage) {
  const std::string good = DictionaryInfoArchive::Encode(SampleOrder());
  // Another kind of file: no magic number, or another format version.
  EXPECT_FALSE(DictionaryInfoArchive::Decode(""));
  EXPECT_FALSE(DictionaryInfoArchive::Decode("plain text, not an order file"));
  std::string otherVersion = good;
  // Layout: the magic, one endianness byte, then the version, so this overwrites the version.
  otherVersion[DictionaryInfoArchive::kMagic.size() + 1] = 3;  // after the endianness byte
  EXPECT_FALSE(DictionaryInfoArchive::Decode(otherVersion));

  // Every truncation is damage, never a crash or a short list.
  for (std::size_t n = DictionaryInfoArchive::kMagic.size(); n < good.size(); ++n) {
    // Each prefix at least as long as the magic is recognized as this kind, so when it is cut
    // short it must throw instead of returning a shorter list.
    EXPECT_THROW(DictionaryInfoArchive::Decode(good.substr(0, n)), FormatError) << n;
  }
  // A trailing extra byte counts as damage too.
  EXPECT_THROW(DictionaryInfoArchive::Decode(good + "x"), FormatError);

  // A huge length is refused before anything is allocated.
  std::string hugeLength = good;
  // Offset of the first length field: the magic, then the endianness byte, then the 4-byte
  // version.
  const std::size_t bundleLength = DictionaryInfoArchive::kMagic.size() + 1 + 4;
  // Eight 0xFF bytes give a length far beyond the size of the file.
  for (std::size_t i = 0; i < 8; ++i) hugeLength[bundleLength + i] = '\xFF';
  EXPECT_THROW(DictionaryInfoArchive::Decode(hugeLength), FormatError);
}

TEST(DictionaryInfoArchive, EveryChangedByteIsFound) {
  const std::string good = DictionaryInfoArchive::Encode(SampleOrder());
  // The endianness byte and the version: another kind of file, or damage.
  const std::size_t payload = DictionaryInfoArchive::kMagic.size() + 1 + 4;
  for (std::size_t i = DictionaryInfoArchive::kMagic.size(); i < good.size(); ++i) {
    for (const char bit : {'\x01', '\x80'}) {
      std::string changed = good;
      changed[i] = static_cast<char>(changed[i] ^ bit);
      try {
        // A flipped bit may make the file read as another kind only inside the endianness byte or
        // the version; from payload onward Decode must throw, so returning there fails the second
        // check.
        EXPECT_FALSE(DictionaryInfoArchive::Decode(changed)) << i;
        EXPECT_LT(i, payload) << "a changed byte of the payload read as other data";
      } catch (const FormatError&) {
      }
    }
  }
}

TEST(DictionaryInfoArchive, FieldsOutOfRangeAreDamage) {
  // Each spoiler puts one field outside what the decoder accepts: a language index of 6 or -1, or
  // a non-finite Number. Encode writes the value anyway, and Decode must refuse it.
  const std::function<void(DictionaryInfo&)> spoil[] = {
      [](DictionaryInfo& r) { r.SetSourceLanguage(6); },
      [](DictionaryInfo& r) { r.SetTargetLanguage(-1); },
      [](DictionaryInfo& r) { r.SetNumber(std::numeric_limits<float>::quiet_NaN()); },
      [](DictionaryInfo& r) { r.SetNumber(std::numeric_limits<float>::infinity()); },
  };
  for (std::size_t i = 0; i < std::size(spoil); ++i) {
    SavedOrder order = SampleOrder();
    // Only the second record is spoiled, so the damage is found after a good record has been read.
    spoil[i](order.records[1]);
    EXPECT_THROW(DictionaryInfoArchive::Decode(DictionaryInfoArchive::Encode(order)), FormatError) << i;
  }
}

TEST(DictionaryInfoArchive, TheEarlierFormatIsStillRead) {
  const SavedOrder order = SampleOrder();
  std::string earlier = DictionaryInfoArchive::Encode(order);
  // Format 1 is the current layout without the trailing 4-byte checksum, so dropping it and
  // writing version 1 rebuilds such a file.
  earlier.resize(earlier.size() - 4);  // format 1 had no checksum
  earlier[DictionaryInfoArchive::kMagic.size() + 1] = 1;
  const auto back = DictionaryInfoArchive::Decode(earlier);
  ASSERT_TRUE(back);
  // The flag marks a file decoded from format 1; a fresh encoding never sets it.
  EXPECT_TRUE(back->earlierFormat);
  ASSERT_EQ(back->records.size(), 2u);
  ExpectSameRecord(back->records[0], order.records[0]);
  EXPECT_FALSE(DictionaryInfoArchive::Decode(DictionaryInfoArchive::Encode(order))->earlierFormat);
}

TEST(DictionaryInfoArchive, UnsafeIdMakesTheFileUnreadable) {
  // Encode accepts each of these Ids, but Decode must refuse a file holding any of them, whether
  // it is empty, absolute, has a separator or climbs out of the folder.
  for (std::u16string id : {u"", u"../../etc/x", u"/abs", u"a/b"}) {
    SavedOrder order = SampleOrder();
    order.records[1].SetId(id);
    EXPECT_THROW(DictionaryInfoArchive::Decode(DictionaryInfoArchive::Encode(order)), FormatError);
  }
}

}  // namespace
}  // namespace uydict
