#pragma once
// The dictionary view's definitions on the desktop: the bundled English-English dictionary
// (Dictionaries/en_en in the bundle), opened on the first question and kept open. A term it has
// no entry for has no definition. A dictionary that is missing or cannot be read gives no
// definitions and one console line, the first time it is asked for.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace uydict {

class DictionaryFile;

class EnglishDefinitions {
 public:
  // `headwordFile`: the dictionary's headword file; its two sibling files lie beside it.
  explicit EnglishDefinitions(std::filesystem::path headwordFile);

  // The bundled dictionary's headword file in the main bundle.
  static std::filesystem::path BundledFile();

  // Every entry of the term (its letter case ignored, as a lookup does), their definitions one
  // after another; none when there is no entry or no readable dictionary.
  std::optional<std::u16string> Definition(std::u16string_view term);

 private:
  std::shared_ptr<DictionaryFile> File();  // under mutex_

  const std::filesystem::path headwordFile_;
  std::mutex mutex_;
  bool opened_ = false;
  std::shared_ptr<DictionaryFile> file_;
};

}  // namespace uydict
