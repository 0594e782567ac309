/*
 * Checks the dictd import from its smallest pieces up: base-64 numbers, index lines made of them,
 * definition bodies reflowed to one line per sense, and then whole imports that read an index file
 * against gzip-compressed or plain data. The DictdFiles fixture writes real files through zlib
 * into a temporary folder, so ImportDictd and ReadDictdFile run on real files. Bad numbers,
 * entries reaching past the data, and cut or altered gzip streams must raise FormatError; an
 * absent path or a folder raises FileNotFoundError.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "script/Error.h"
#include "tests/support/TempDir.h"
#include "tools/wordnet/DictdImport.h"

namespace uydict::wordnet {
namespace {

TEST(DecodeDictdNumber, BaseSixtyFourDigitsMostSignificantFirst) {
  // Worked case "IowD": the digits are I=8, o=40, w=48 and D=3, so the value is 8·64³ + 40·64² +
  // 48·64 + 3, where 64³ = 262144. Eight '/' digits hold 8×6 = 48 set bits.
  const std::pair<std::string_view, std::uint64_t> cases[] = {
      {"A", 0}, {"B", 1}, {"Z", 25}, {"a", 26}, {"z", 51}, {"0", 52}, {"9", 61}, {"+", 62},
      {"/", 63}, {"BA", 64}, {"BAA", 4096}, {"IowD", 8 * 262144 + 40 * 4096 + 48 * 64 + 3},
      {"////////", (std::uint64_t{1} << 48) - 1},
  };
  for (auto [digits, value] : cases) EXPECT_EQ(DecodeDictdNumber(digits), value) << digits;
  // Each of these is refused: the empty string, '=' padding, a sign, a leading blank, and nine
  // digits, which is one more than the longest accepted case.
  for (std::string_view bad : {"", "A=", "-1", " B", "BAAAAAAAA"}) {
    EXPECT_THROW(DecodeDictdNumber(bad), FormatError) << bad;
  }
}

TEST(ParseDictdIndex, LinesOfThreeFields) {
  // Offsets and lengths are decoded: "B"=1, "m"=38, "EF"=4·64+5 and "kO"=36·64+14. A CRLF ending
  // is accepted, the blank line yields no entry, and a fourth field is tolerated.
  const auto entries = ParseDictdIndex("'hood\tB\tm\n.22 caliber\tJD\tEF\r\n\nbank\tIowD\tkO\tBank\n");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].headword, "'hood");
  EXPECT_EQ(entries[0].offset, 1u);
  EXPECT_EQ(entries[0].length, 38u);
  EXPECT_EQ(entries[1].headword, ".22 caliber");
  EXPECT_EQ(entries[1].length, 4 * 64 + 5u);
  EXPECT_EQ(entries[2].length, 36 * 64 + 14u);

  // The bad cases are a missing field, a short second line, an empty headword, an empty length,
  // and a character that is not a digit.
  for (std::string_view bad : {"a\tB\n", "ok\tA\tB\nb\tB\n", "\tA\tB\n", "a\tA\t\n", "a\t?\tB\n"}) {
    EXPECT_THROW(ParseDictdIndex(bad), FormatError) << bad;
  }
  // The message counts lines from 1 and names the one that failed.
  try {
    ParseDictdIndex("ok\tA\tB\nbad\tA\n");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

TEST(ReflowDefinition, OneLinePerSense) {
  // Indentation is dropped, wrapped lines are joined, and each sense ends up on its own line;
  // trailing blank lines leave nothing behind.
  const std::pair<std::string_view, std::u16string_view> cases[] = {
      {"    n 1: (slang) a neighborhood\n", u"n 1: (slang) a neighborhood"},
      {"    n 1: sloping land; \"they pulled\n         the canoe\"\n    2: a firm [syn:\n"
       "       {depository}, {bank}]\n    v 1: tip laterally\n\n",
       u"n 1: sloping land; \"they pulled the canoe\"\n2: a firm [syn: depository, bank]\nv 1: tip laterally"},
      // The wrap split "twelve-tone" and "cock-a-hoop" after a hyphen; a hyphen after a quote
      // or a digit ended a word, so the break stood at a space.
      {"    n 1: \"grief\"-\n         Liam [syn: {twelve-\n         tone system}]\n",
       u"n 1: \"grief\"- Liam [syn: twelve-tone system]"},
      {"    n 1: cock-a-\n       hoop; \"1-4-7-13-\n       is\"\n", u"n 1: cock-a-hoop; \"1-4-7-13- is\""},
      // A dash between words may end a line or start the next; one after a space is a word.
      {"    v 1: \"every day--\n         what\"; \"breaking\n         --he\"; \"judgment\" --\n"
       "         Shakespeare\n",
       u"v 1: \"every day--what\"; \"breaking--he\"; \"judgment\" -- Shakespeare"},
      // Only the cross-references lose their braces: the gloss's own stay.
      {"    4: marks ({ or }) used [syn: {brace},\n       {curly bracket}] [ant: {un-\n       brace}]\n",
       u"4: marks ({ or }) used [syn: brace, curly bracket] [ant: un-brace]"},
      {"", u""},
      {"\n\n", u""},
  };
  for (auto [body, expected] : cases) EXPECT_EQ(ReflowDefinition(body), expected) << body;
}

class DictdFiles : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  // The ASSERTs return only from this helper. gzclose must report Z_OK, or the gzip trailer may
  // not have been written.
  void WriteGzip(const std::filesystem::path& path, const std::string& bytes) {
    gzFile f = gzopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
    ASSERT_EQ(gzclose(f), Z_OK);
  }
};

// Entries: "'s Gravenhage" at 0 (A), 49 bytes (x); "00-database-short" at 49 (x), 24 bytes (Y);
// "hood" at 73 (BJ), 43 bytes (r), the end of the data.
const std::string kData =
    "'s Gravenhage\n    n 1: seat [syn: {government}]\n\n"
    "00-database-short\n  WN\n\n"
    "hood\n    n 1: a cover\n    2: a gang member\n";

TEST_F(DictdFiles, ImportSkipsMetaEntriesAndSpellsHeadwordsAsTheEntryDoes) {
  // The index spells the headword in lower case, but the result takes the entry's own first line.
  // The "00-database-short" meta entry is left out.
  testsupport::WriteFile(dir / "wn.index", "'s gravenhage\tA\tx\n00-database-short\tx\tY\nhood\tBJ\tr\n");
  WriteGzip(dir / "wn.dict.dz", kData);
  const auto list = ImportDictd(dir / "wn.index", dir / "wn.dict.dz");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].headword, u"'s Gravenhage");
  EXPECT_EQ(list[0].definition, u"n 1: seat [syn: government]");
  EXPECT_EQ(list[1].headword, u"hood");
  EXPECT_EQ(list[1].definition, u"n 1: a cover\n2: a gang member");
}

TEST_F(DictdFiles, UncompressedDataReadsTheSame) {
  testsupport::WriteFile(dir / "wn.index", "hood\tBJ\tr\n");
  testsupport::WriteFile(dir / "wn.dict", kData);
  const auto list = ImportDictd(dir / "wn.index", dir / "wn.dict");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].definition, u"n 1: a cover\n2: a gang member");
}

TEST_F(DictdFiles, EntryOutsideTheDataIsAFormatError) {
  WriteGzip(dir / "wn.dict.dz", kData);
  // kData is 116 bytes. "BJ"=73 plus "r"=43 ends exactly at 116, while "s"=44 or "BK"=74 reaches
  // 117, and "//"=4095 starts past the end.
  for (std::string index : {"hood\tBJ\ts\n", "hood\tBK\tr\n", "hood\t//\tA\n"}) {
    testsupport::WriteFile(dir / "wn.index", index);
    EXPECT_THROW(ImportDictd(dir / "wn.index", dir / "wn.dict.dz"), FormatError) << index;
  }
}

TEST_F(DictdFiles, MissingOrDamagedFiles) {
  EXPECT_THROW(ReadDictdFile(dir / "none.dz"), FileNotFoundError);
  // A folder in place of the file counts as not found.
  EXPECT_THROW(ReadDictdFile(dir.path()), FileNotFoundError);

  WriteGzip(dir / "whole.dz", kData);
  const std::string gz = testsupport::ReadFile(dir / "whole.dz");
  // Cutting 12 bytes removes the 8-byte gzip trailer and part of the compressed data.
  testsupport::WriteFile(dir / "cut.dz", gz.substr(0, gz.size() - 12));
  EXPECT_THROW(ReadDictdFile(dir / "cut.dz"), FormatError);
  std::string flipped = gz;
  // Flipping a byte in the middle must fail either the inflate step or the CRC check.
  flipped[gz.size() / 2] = static_cast<char>(flipped[gz.size() / 2] ^ 0x55);
  testsupport::WriteFile(dir / "flipped.dz", flipped);
  EXPECT_THROW(ReadDictdFile(dir / "flipped.dz"), FormatError);
}

}  // namespace
}  // namespace uydict::wordnet
