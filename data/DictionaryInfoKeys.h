#pragma once
// The names in a dictionary's metadata file, written down once: the catalogue reads them and the
// bundle's metadata files are written with them. One file per dictionary, in the dictionary folder
// beside its three data files:
//
//   Dictionaries/ug_en.ini
//     [Dictionary]
//     Id=ug_en              base name of the data files; begins with the source language's code
//     Name=...              title shown in the dictionary list
//     Description=...
//     Source=ug             two-letter codes of script/LanguageCodes.h (any letter case)
//     Target=en
//     Enabled=true          true or false; true puts it in the first group of the catalogue
//     Version=1.0           decimal number, C locale
//     Note=...              optional
//     Entries=12345         whole numbers, C locale: the count of headwords and the
//     Year=2014             year of the edition
//
// Every value is trimmed. All but Note are required; Entries and Year must be whole numbers.

#include <string_view>

namespace uydict::metadata {

// Metadata files are the files of the dictionary folder whose names end in this.
inline constexpr std::string_view kFileExtension = ".ini";
// The fixed name of the dictionary folder inside the bundle folder.
inline constexpr std::string_view kDictionaryFolderName = "Dictionaries";

inline constexpr std::u16string_view kSection = u"Dictionary";
inline constexpr std::u16string_view kId = u"Id";
inline constexpr std::u16string_view kName = u"Name";
inline constexpr std::u16string_view kDescription = u"Description";
inline constexpr std::u16string_view kSourceLanguage = u"Source";
inline constexpr std::u16string_view kTargetLanguage = u"Target";
inline constexpr std::u16string_view kEnabled = u"Enabled";
inline constexpr std::u16string_view kVersion = u"Version";  // DictionaryInfo::NumberText
inline constexpr std::u16string_view kNote = u"Note";
inline constexpr std::u16string_view kEntries = u"Entries";  // DictionaryInfo::FirstNumber
inline constexpr std::u16string_view kYear = u"Year";        // DictionaryInfo::SecondNumber

}  // namespace uydict::metadata
