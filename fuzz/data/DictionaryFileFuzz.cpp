// Arbitrary bytes as the three files of a dictionary: opening, lookups and definitions must fail
// only with the dictionary's own errors, never read out of bounds or allocate past the files.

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

void ReadDefinitions(const uydict::DictionaryFile& file, const std::vector<uydict::DictEntry>& found) {
  std::size_t n = 0;
  for (const auto& e : found) {
    if (++n > 16) break;
    try {
      file.GetDefinition(e);
      file.GetDefinitionParts(e);
      file.GetDefinitionBody(e);
    } catch (const uydict::Error&) {
    }
  }
}

void LookUp(const uydict::DictionaryFile& file, const std::u16string& key) {
  std::int32_t block = -2;
  std::int32_t indexInBlock = -2;
  try {
    const auto found = file.Find(key, block, indexInBlock);
    if (block < 0 || block > file.BlockCount() || indexInBlock < 0) abort();
    for (const auto& e : found) {
      if (ns::CompareOrdinalIgnoreCase(e.Word, key) != 0) abort();
    }
    ReadDefinitions(file, found);
  } catch (const uydict::Error&) {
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
    file = std::make_shared<uydict::DictionaryFile>(ns::Utf8ToUtf16(path.string()));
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
  for (const auto& key : keys) LookUp(*file, key);
  try {
    file->SetPreloadIndex(false);
  } catch (const uydict::Error&) {
    return 0;
  }
  LookUp(*file, keys.back());
  return 0;
}
