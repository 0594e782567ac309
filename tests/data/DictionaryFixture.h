#pragma once
// Dictionaries for tests, written by the dictionary writer into a test's temporary folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "platform/ns/Text.h"
#include "tests/support/TempDir.h"
#include "tools/DictionaryWriter.h"

namespace uydict::testing {

inline std::u16string PathText(const std::filesystem::path& path) {
  return ns::Utf8ToUtf16(path.string());
}

// Entries whose definition names their word and position in the list ("d:word#i"), so a found
// entry's definition tells which record it is.
inline std::vector<WordListEntry> Numbered(const std::vector<std::u16string>& words) {
  std::vector<WordListEntry> entries;
  for (std::size_t i = 0; i < words.size(); ++i) {
    entries.push_back({words[i], u"d:" + words[i] + u"#" + ns::Utf8ToUtf16(std::to_string(i))});
  }
  return entries;
}

inline std::shared_ptr<DictionaryFile> WriteAndOpen(const testsupport::TempDir& dir,
                                                    std::vector<WordListEntry> entries,
                                                    const DictionaryWriterOptions& options = {},
                                                    DictionaryWriteSummary* summary = nullptr) {
  const auto path = dir / (std::string("dict") + std::string(dictformat::kHeadwordExtension));
  auto written = WriteDictionary(path, std::move(entries), options);
  if (summary) *summary = std::move(written);
  return DictionaryFile::Create(PathText(path));
}

// The three files of a dictionary given byte by byte, for files the writer would never produce.
struct RawDictionary {
  std::string index;
  std::string headwords;
  std::string definitions;

  std::filesystem::path Write(const testsupport::TempDir& dir) const {
    const auto path = dir / (std::string("raw") + std::string(dictformat::kHeadwordExtension));
    testsupport::WriteFile(path, headwords);
    testsupport::WriteFile(dictformat::SiblingPath(path, dictformat::kDefinitionsExtension),
                           definitions);
    testsupport::WriteFile(dictformat::SiblingPath(path, dictformat::kIndexExtension), index);
    return path;
  }
};

inline std::string Int32Bytes(std::int32_t v) {
  std::string s;
  dictformat::AppendInt32(s, v);
  return s;
}

inline std::string IndexRecord(std::int32_t offset, std::int32_t length) {
  return Int32Bytes(offset) + Int32Bytes(length);
}

inline std::string HeadwordRecord(const std::string& word, std::int64_t definitionOffset,
                                  std::int32_t definitionLength) {
  std::string s = word;
  s.push_back('\0');
  dictformat::AppendInt64(s, definitionOffset);
  dictformat::AppendInt32(s, definitionLength);
  return s;
}

}  // namespace uydict::testing
