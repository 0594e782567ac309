#include "tools/bundledict/BundleDictionary.h"

#include <fstream>
#include <sstream>
#include <system_error>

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
  std::ostringstream text;
  text << in.rdbuf();

  const auto summary = WriteDictionary(headwordPath, ReadWordList(wordList));
  const std::string metadata = FillMetadataTemplate(text.str(), summary.records);

  // Through a temporary file, like the writer's, so that a failed build leaves no half file.
  std::filesystem::path temp = metadataPath;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(metadata.data(), static_cast<std::streamsize>(metadata.size()));
    out.flush();
    if (!out) throw IoError("cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, metadataPath, ec);
  if (ec) throw IoError("cannot replace " + metadataPath.string());
  return summary.records;
}

}  // namespace uydict::bundle
