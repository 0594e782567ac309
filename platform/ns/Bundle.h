#pragma once
// The application bundle: the folder of everything the application ships (dictionaries, proverb
// file, images, interface resources) and its information entries, read from Info.json in the
// folder. The folder is `bundle` beside the executable; UYDICT_BUNDLE_DIR names another, and tests
// install a bundle on a folder of their own. Folders that the application finds relative to its
// installation (the dictionary folder) are found from Folder(); nothing changes the working
// directory.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class Bundle {
 public:
  // The names of the two information entries the application reads.
  static constexpr std::u16string_view kNameEntry = u"BundleName";
  static constexpr std::u16string_view kVersionEntry = u"BundleVersion";
  static constexpr const char* kInfoFileName = "Info.json";

  explicit Bundle(std::filesystem::path folder);

  // UYDICT_BUNDLE_DIR, else `bundle` in the executable's folder.
  static std::filesystem::path DefaultFolder();

  static std::shared_ptr<Bundle> Main();
  // Installs a main bundle (null: the default one again) and returns the previous one.
  static std::shared_ptr<Bundle> InstallMain(std::shared_ptr<Bundle> bundle);

  const std::filesystem::path& Folder() const { return folder_; }

  // The file `name.type` (or `name` when type is empty) at the top of the bundle, when it exists.
  std::optional<std::filesystem::path> PathForResource(std::u16string_view name,
                                                       std::u16string_view type) const;

  // An information entry as text (numbers as their text); none when absent. The information file
  // is read on first use; a missing or unreadable one gives no entries and one console line.
  std::optional<std::u16string> InfoEntry(std::u16string_view key) const;

 private:
  void LoadInfo() const;  // under mutex_

  const std::filesystem::path folder_;
  mutable std::mutex mutex_;
  mutable bool infoLoaded_ = false;
  mutable std::map<std::u16string, std::u16string> info_;
};

}  // namespace ns
