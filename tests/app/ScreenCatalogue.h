#pragma once
// A small catalogue for screen tests, in the harness's own bundle folder: the built bundle's
// interface files and the metadata files of a few dictionaries (the screens never open their
// data files). The interface-file loader is installed over that bundle.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "data/DictionaryManager.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "tests/support/TempDir.h"

namespace uydict::testing {

struct CatalogueEntry {
  std::string id, source, target, name;
  bool enabled;
};

// The first group: ug_en, en_ug, zh_ug. The second: ug_en_b, ug_en_c (both Uyghur), en_ug_b.
inline std::vector<CatalogueEntry> StandardCatalogue() {
  return {
      {"ug_en", "ug", "en", "ئۇيغۇرچە - ئىنگلىزچە", true},
      {"en_ug", "en", "ug", "ئىنگلىزچە - ئۇيغۇرچە", true},
      {"zh_ug", "zh", "ug", "خەنزۇچە - ئۇيغۇرچە", true},
      {"ug_en_b", "ug", "en", "ئۇيغۇرچە - ئىنگلىزچە ٢", false},
      {"ug_en_c", "ug", "en", "ئۇيغۇرچە - ئىنگلىزچە ٣", false},
      {"en_ug_b", "en", "ug", "ئىنگلىزچە - ئۇيغۇرچە ٢", false},
  };
}

// Writes the bundle under `folder` (the harness's bundle): the built interface files and the
// dictionaries' metadata files; installs the interface-file loader.
inline void WriteCatalogue(const std::filesystem::path& folder,
                           const std::vector<CatalogueEntry>& entries) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::copy(fs::path(UYDICT_BUILT_BUNDLE_DIR) / ui::InterfaceFileLoader::kFolderName,
           folder / ui::InterfaceFileLoader::kFolderName, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const auto& e : entries) {
    testsupport::WriteFile(folder / "Dictionaries" / (e.id + ".ini"),
                           "[Dictionary]\nId = " + e.id + "\nName = " + e.name +
                               "\nDescription = -\nSource = " + e.source + "\nTarget = " +
                               e.target + "\nEnabled = " + (e.enabled ? "true" : "false") +
                               "\nVersion = 1\nEntries = 1\nYear = 2014\n");
  }
  ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
}

// Writes the bundle and makes the catalogue Globals uses; the first dictionary is current.
inline std::shared_ptr<DictionaryManager> InstallCatalogue(
    const std::filesystem::path& folder, const std::vector<CatalogueEntry>& entries) {
  WriteCatalogue(folder, entries);
  auto manager = std::make_shared<DictionaryManager>();
  manager->SetCurrent(manager->Groups().at(0).at(0));
  Globals::SetManager(manager);
  return manager;
}

inline std::vector<std::u16string> GroupIds(const DictionaryGroup& group) {
  std::vector<std::u16string> ids;
  for (const auto& handle : group) ids.push_back(handle->Info()->Id());
  return ids;
}

}  // namespace uydict::testing
