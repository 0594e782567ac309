// Arbitrary bytes as the three files of a dictionary: opening, lookups, prefix runs, block scans,
// suggestions and definitions must fail only with the dictionary's own errors, never read out of
// bounds or allocate past the files. A prefix run yields only headwords that begin with its key,
// suggestions are those of the plain ranking of the same candidates, and a definition is its
// record's bytes unscrambled and decoded by the text decoder.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "fuzz/data/DictionaryFileInput.h"
#include "tests/data/PlainSuggestions.h"
#include "platform/ns/Text.h"
#include "script/Error.h"

namespace {

const std::filesystem::path& Folder() {
  // Never destroyed, so the exit handler that removes the folder can still name it.
  static const auto* folder = [] {
    // Three file writes per input: memory-backed files keep the disk's writeback out of the loop.
    std::error_code ec;
    const auto base = std::filesystem::is_directory("/dev/shm", ec)
                          ? std::filesystem::path("/dev/shm")
                          : std::filesystem::temp_directory_path();
    std::string pattern = (base / "uydict-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    return new std::filesystem::path(pattern);
  }();
  static const bool cleanup = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
  }) == 0;
  (void)cleanup;
  return *folder;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The definition of e as the format defines it: bytes past the end of the file read as zeros.
std::u16string PlainDefinition(const std::string& definitions, const uydict::DictEntry& e) {
  std::string record(static_cast<std::size_t>(e.DefinitionLength), '\0');
  const auto offset = static_cast<std::size_t>(e.DefinitionOffset);
  for (std::size_t k = 0; k < record.size() && offset + k < definitions.size(); ++k) {
    record[k] = definitions[offset + k];
  }
  if (record.size() < 2) return {};
  std::string text;
  for (std::size_t k = 1; k < record.size(); ++k) {
    text.push_back(static_cast<char>(record[k] ^ record[0]));
  }
  return ns::Utf8ToUtf16(text);
}

void ReadDefinitions(const uydict::DictionaryFile& file, const std::vector<uydict::DictEntry>& found,
                     const std::string& definitions) {
  std::size_t n = 0;
  for (const auto& e : found) {
    if (++n > 16) break;
    try {
      if (file.GetDefinition(e) != PlainDefinition(definitions, e)) abort();
      file.GetDefinitionParts(e);
      file.GetDefinitionBody(e);
    } catch (const uydict::Error&) {
    }
  }
}

void LookUp(const uydict::DictionaryFile& file, const std::u16string& key,
            const std::string& definitions) {
  std::int32_t block = -2;
  std::int32_t indexInBlock = -2;
  try {
    const auto found = file.Find(key, block, indexInBlock);
    if (block < 0 || block > file.BlockCount() || indexInBlock < 0) abort();
    for (const auto& e : found) {
      if (ns::CompareOrdinalIgnoreCase(e.Word, key) != 0) abort();
    }
    ReadDefinitions(file, found, definitions);
  } catch (const uydict::Error&) {
  }
}

void Enumerate(const uydict::DictionaryFile& file, const std::u16string& key,
               const std::string& definitions) {
  try {
    auto [found, run] = file.FindPrefix(key);
    std::vector<uydict::DictEntry> items;
    for (auto it = run.begin(); it != run.end() && items.size() < 40; ++it) {
      if (it->Position != -1 || !ns::StartsWithOrdinalIgnoreCase(it->Word, key)) abort();
      items.push_back(*it);
    }
    ReadDefinitions(file, items, definitions);
  } catch (const uydict::Error&) {
  }
}

void Suggest(const uydict::DictionaryFile& file, const std::u16string& word) {
  for (const std::int32_t language : {0, 2}) {
    std::vector<std::u16string> ours;
    std::vector<std::u16string> plain;
    bool oursFailed = false;
    bool plainFailed = false;
    try {
      ours = file.SuggestSpellings(word, 15, language);
    } catch (const uydict::Error&) {
      oursFailed = true;
    }
    try {
      plain = uydict::testing::PlainSuggestSpellings(file, word, 15, language);
    } catch (const uydict::Error&) {
      plainFailed = true;
    }
    if (oursFailed != plainFailed || ours != plain) abort();
  }
}

void ScanBlocks(const uydict::DictionaryFile& file) {
  for (std::int32_t b = 0; b < file.BlockCount() && b < 8; ++b) {
    try {
      for (const auto& e : file.EnumerateBlock(b)) {
        if (e.Position < 0) abort();
      }
    } catch (const uydict::Error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto files =
      uydict::fuzzing::SplitInput(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto path = Folder() / "f.dic";
  Write(path, files.headwords);
  Write(uydict::dictformat::SiblingPath(path, uydict::dictformat::kDefinitionsExtension),
        files.definitions);
  Write(uydict::dictformat::SiblingPath(path, uydict::dictformat::kIndexExtension), files.index);

  std::shared_ptr<uydict::DictionaryFile> file;
  try {
    file = uydict::DictionaryFile::Create(ns::Utf8ToUtf16(path.string()));
  } catch (const uydict::Error&) {
    return 0;
  }
  std::vector<std::u16string> keys = {u"", u"a", u"AB", u"\u0626", u"\uFFFF"};
  // The first headwords of some blocks, as they are and upper-cased, reach the exact-hit and the
  // case-only paths.
  for (std::int32_t i = 0; i < file->BlockCount() && i < 6; ++i) {
    try {
      auto word = file->ReadEntry(i).Word;
      keys.push_back(ns::ToUpperInvariant(word));
      keys.push_back(std::move(word));
    } catch (const uydict::Error&) {
    }
  }
  for (const auto& key : keys) {
    LookUp(*file, key, files.definitions);
    Enumerate(*file, key, files.definitions);
    // A letter changed, so that the word itself is rarely the only suggestion.
    std::u16string misspelt = key;
    if (!misspelt.empty()) misspelt.back() = static_cast<char16_t>(misspelt.back() ^ 1);
    Suggest(*file, misspelt);
    Suggest(*file, key);
  }
  // A vowel of the letter set: its candidates come from the prefix letter's headwords.
  Suggest(*file, u"\u0627\u0644\u0645\u0627");
  ScanBlocks(*file);
  try {
    file->SetPreloadIndex(false);
  } catch (const uydict::Error&) {
    return 0;
  }
  LookUp(*file, keys.back(), files.definitions);
  return 0;
}
