#include "tools/bundledict/BundleDictionary.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/ns/ReplaceFile.h"
#include "script/Error.h"
#include "tools/DictionaryWriter.h"
#include "tools/WordList.h"

namespace uydict::bundle {

std::string FillMetadataTemplate(std::string_view text, std::int32_t entries) {
  const std::string count = std::to_string(entries);
  std::string out;
  bool filled = false;
  for (;;) {
    const auto at = text.find(kEntriesPlaceholder);
    out += text.substr(0, at);
    if (at == std::string_view::npos) break;
    out += count;
    filled = true;
    text.remove_prefix(at + kEntriesPlaceholder.size());
  }
  if (!filled) throw FormatError("metadata template without " + std::string(kEntriesPlaceholder));
  return out;
}

std::int32_t BundleDictionary(const std::filesystem::path& wordList,
                              const std::filesystem::path& metadataTemplate,
                              const std::filesystem::path& headwordPath,
                              const std::filesystem::path& metadataPath) {
  std::ifstream in(metadataTemplate, std::ios::binary);
  if (!in) throw FileNotFoundError("no metadata template " + metadataTemplate.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  const auto summary = WriteDictionary(headwordPath, ReadWordList(wordList));
  const std::string metadata = FillMetadataTemplate(text, summary.records);

  try {
    ns::ReplaceFile(metadataPath, metadata);
  } catch (const std::system_error& e) {
    throw IoError("cannot write " + metadataPath.string() + ": " + e.what());
  }
  return summary.records;
}

}  // namespace uydict::bundle
