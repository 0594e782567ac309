/*
 * Answers the dictionary view's definition questions from one headword file. Definition takes the
 * mutex, then File opens the DictionaryFile on the first call only and returns that same pointer
 * on every later call, or null if the open failed. For the entries Find returns, the non-empty
 * definitions are joined with a blank line between them. A read that throws gives no definition
 * for that term alone.
 */
#include "app/main/EnglishDefinitions.h"

#include <exception>
#include <utility>
#include <vector>

#include "data/DictEntry.h"
#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "data/DictionaryInfoKeys.h"
#include "platform/ns/Bundle.h"
#include "platform/ns/Console.h"
#include "platform/ns/Text.h"

namespace uydict {

namespace {
// Names the headword file inside the bundle's dictionary folder: this id followed by the format's
// headword extension.
constexpr std::string_view kDictionaryId = "en_en";
// Between the definitions of entries that differ only in letter case.
constexpr std::u16string_view kEntrySeparator = u"\n\n";
}  // namespace

EnglishDefinitions::EnglishDefinitions(std::filesystem::path headwordFile)
    : headwordFile_(std::move(headwordFile)) {}

std::filesystem::path EnglishDefinitions::BundledFile() {
  return ns::Bundle::Main()->Folder() / std::string(metadata::kDictionaryFolderName) /
         (std::string(kDictionaryId) + std::string(dictformat::kHeadwordExtension));
}

std::shared_ptr<DictionaryFile> EnglishDefinitions::File() {
  // opened_, not file_, decides this: after a failed open file_ stays null and the open is not
  // tried again.
  if (opened_) return file_;
  opened_ = true;  // a failure is told once, not at every question
  try {
    // The path goes through UTF-8 into the UTF-16 form that DictionaryFile::Create takes.
    file_ = DictionaryFile::Create(ns::Utf8ToUtf16(headwordFile_.string()));
  } catch (const std::exception& e) {
    ns::Console::WriteLine(std::string("English definitions are not available: ") + e.what());
  }
  return file_;
}

std::optional<std::u16string> EnglishDefinitions::Definition(std::u16string_view term) {
  std::lock_guard lock(mutex_);
  const auto file = File();
  // Checked after File(), so even an empty first question opens the dictionary.
  if (!file || term.empty()) return std::nullopt;
  try {
    // Find's out-parameters; only the entries it returns are used here.
    std::int32_t block = -1;
    std::int32_t indexInBlock = -1;
    const std::vector<DictEntry> entries = file->Find(term, block, indexInBlock);
    std::optional<std::u16string> definition;
    for (const auto& entry : entries) {
      const auto text = file->GetDefinition(entry);
      // An empty definition adds neither text nor separator, so entries "", "b" give "b" alone,
      // and all empty leave nullopt.
      if (text.empty()) continue;
      if (definition) {
        definition->append(kEntrySeparator);
        definition->append(text);
      } else {
        definition = text;
      }
    }
    return definition;
  } catch (const std::exception& e) {
    // A damaged record: this term has no definition; the others may still be read.
    ns::Console::WriteLine(std::string("An English definition could not be read: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace uydict
