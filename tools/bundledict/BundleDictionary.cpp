/*
 * Produces one bundled dictionary: the data files through WriteDictionary and a metadata file
 * rebuilt from a template with its keys in kKeys's order. BundleDictionary checks the template
 * first, writes the data, then writes the metadata with the real headword count. Finally it
 * installs the bundle folder as the main bundle for a moment, reads the metadata back through
 * DictionaryManager and checks that it names the headword file; the previous main bundle comes
 * back on every exit from that check, throws included.
 */
#include "tools/bundledict/BundleDictionary.h"

#include <array>
#include <memory>
#include <system_error>

#include "data/DictionaryInfoKeys.h"
#include "data/DictionaryManager.h"
#include "data/IniFile.h"
#include "data/TextFile.h"
#include "platform/ns/Bundle.h"
#include "platform/ns/ReplaceFile.h"
#include "platform/ns/Text.h"
#include "script/Error.h"
#include "tools/DictionaryWriter.h"
#include "tools/WordList.h"

namespace uydict::bundle {
namespace {

// required makes an empty or absent value an error instead of an empty line.
struct Key {
  std::u16string_view name;
  bool required;
};

// The order the bundle's metadata files are written in.
constexpr std::array<Key, 10> kKeys{{
    {metadata::kId, true},
    {metadata::kName, true},
    {metadata::kDescription, true},
    {metadata::kSourceLanguage, true},
    {metadata::kTargetLanguage, true},
    {metadata::kEnabled, true},
    {metadata::kVersion, true},
    {metadata::kNote, false},
    {metadata::kEntries, true},
    {metadata::kYear, true},
}};

}  // namespace

// Only the keys of kKeys are written; any other key of the template is dropped. Values are
// trimmed, so a Note absent or blank gives the line "Note=", while a blank Name throws.
std::string MetadataText(const std::filesystem::path& metadataTemplate, std::int32_t entries) {
  IniFile ini;
  ini.Load(metadataTemplate, false);
  std::u16string text = u"[" + std::u16string(metadata::kSection) + u"]\n";
  for (const Key& key : kKeys) {
    const std::u16string value(ns::Trim(ini.GetKeyValue(metadata::kSection, key.name).value_or(u"")));
    std::u16string line = std::u16string(key.name) + u"=";
    // Entries comes only from the count argument, even in the trial run with 0.
    if (key.name == metadata::kEntries) {
      if (!value.empty()) {
        throw FormatError(metadataTemplate.string() + ": the writer gives Entries; leave it out");
      }
      line += ns::Utf8ToUtf16(std::to_string(entries));
    } else if (value.empty() && key.required) {
      throw MissingValueError(metadataTemplate.string() + " lacks " + ns::Utf16ToUtf8(key.name));
    } else {
      line += value;
    }
    text += line + u"\n";
  }
  return ns::Utf16ToUtf8(text);
}

std::int32_t BundleDictionary(const std::filesystem::path& wordList,
                              const std::filesystem::path& metadataTemplate,
                              const std::filesystem::path& headwordPath,
                              const std::filesystem::path& metadataPath) {
  // The template first: a faulty one should fail before any data is written.
  MetadataText(metadataTemplate, 0);
  // The data files are staged and renamed by the writer before the metadata is touched.
  const auto summary = WriteDictionary(headwordPath, ReadWordList(wordList));
  try {
    // ReplaceFile's system_error is rethrown as IoError naming the path, the type the writer's own
    // failures use.
    ns::ReplaceFile(metadataPath, MetadataText(metadataTemplate, summary.records), ns::kReadableByAll);
  } catch (const std::system_error& e) {
    throw IoError("cannot write " + metadataPath.string() + ": " + e.what());
  }

  // Read back as the catalogue reads it, from the bundle folder above the dictionary folder.
  const auto bundleFolder = metadataPath.parent_path().parent_path();
  const auto previous = ns::Bundle::InstallMain(std::make_shared<ns::Bundle>(bundleFolder));
  // The destructor reinstalls the previous bundle even when CreateInfo or the check below throws.
  struct Restore {
    std::shared_ptr<ns::Bundle> bundle;
    ~Restore() { ns::Bundle::InstallMain(bundle); }
  } restore{previous};
  const DictionaryInfo info = DictionaryManager::CreateInfo(metadataPath);
  std::error_code ec;
  // The error_code overload returns false instead of throwing when a path cannot be checked, which
  // also ends in this Error.
  if (!std::filesystem::equivalent(PathFromText(info.DatabasePath()), headwordPath, ec)) {
    throw Error(metadataPath.string() + ": its Id " + ns::Utf16ToUtf8(info.Id()) + " does not name " +
                headwordPath.string());
  }
  return summary.records;
}

}  // namespace uydict::bundle
