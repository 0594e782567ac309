#pragma once
// One bundled dictionary from its word list and its metadata template: the writer's three data
// files, and the metadata file, written with the catalogue's keys in a fixed order and with the
// number of headwords the writer wrote, so that the count always matches the data beside it.
// The finished metadata is read back as the catalogue reads it at start-up, so that a value the
// catalogue would refuse fails the build instead.

#include <cstdint>
#include <filesystem>
#include <string>

namespace uydict::bundle {

// The metadata text: every value of the template (its one section, read with the catalogue's
// IniFile), in the order of data/DictionaryInfoKeys.h, with Entries set to entries. A required
// value missing from the template is a MissingValueError; an Entries value in it, which only the
// writer's count may give, a FormatError.
std::string MetadataText(const std::filesystem::path& metadataTemplate, std::int32_t entries);

// Writes headwordPath (and the writer's two files beside it) from the word list, then
// metadataPath. metadataPath must lie in a dictionary folder of a bundle folder, as in the bundle,
// and its Id must name headwordPath; otherwise the check fails with Error. Returns the number of
// headwords.
std::int32_t BundleDictionary(const std::filesystem::path& wordList,
                              const std::filesystem::path& metadataTemplate,
                              const std::filesystem::path& headwordPath,
                              const std::filesystem::path& metadataPath);

}  // namespace uydict::bundle
