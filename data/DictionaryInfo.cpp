/*
 * Converts the record's float field to and from text through the metadata helpers; absent text
 * sets 0.
 */
#include "data/DictionaryInfo.h"

#include "data/DictionaryInfoValues.h"

namespace uydict {

std::u16string DictionaryInfo::NumberText() const { return metadata::FormatFloat(number_); }

void DictionaryInfo::SetNumberText(const std::optional<std::u16string>& text) {
  number_ = text ? metadata::ParseFloat(*text) : 0.0f;
}

}  // namespace uydict
