#pragma once
// One headword record as the screens see it. A request for a word carries only the word, with -1 in
// the three numbers.

#include <cstdint>
#include <string>
#include <utility>

namespace uydict {

struct DictEntry {
  std::u16string Word;
  // The block's file offset for a block's first record, the record's offset inside its block for
  // records met while scanning a block, -1 for prefix-enumeration records and requests.
  std::int32_t Position = -1;
  std::int64_t DefinitionOffset = -1;
  std::int32_t DefinitionLength = -1;

  DictEntry() = default;
  DictEntry(std::u16string word, std::int32_t position, std::int64_t definitionOffset,
            std::int32_t definitionLength)
      : Word(std::move(word)),
        Position(position),
        DefinitionOffset(definitionOffset),
        DefinitionLength(definitionLength) {}

  const std::u16string& ToString() const { return Word; }
};

}  // namespace uydict
