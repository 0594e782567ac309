#pragma once
// One bundled dictionary from its word list: the writer's three data files, and the metadata file
// made from its template with the number of headwords the writer wrote, so that the count in the
// metadata is always that of the data beside it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace uydict::bundle {

// The placeholder of a metadata template that takes the number of headwords.
inline constexpr std::string_view kEntriesPlaceholder = "@ENTRIES@";

// The template with every placeholder replaced by the count; a template without the placeholder
// is a FormatError, since its metadata would carry no count.
std::string FillMetadataTemplate(std::string_view text, std::int32_t entries);

// Writes headwordPath (and the writer's two files beside it) from the word list, then
// metadataPath from the template. Returns the number of headwords.
std::int32_t BundleDictionary(const std::filesystem::path& wordList,
                              const std::filesystem::path& metadataTemplate,
                              const std::filesystem::path& headwordPath,
                              const std::filesystem::path& metadataPath);

}  // namespace uydict::bundle
