#pragma once
// The user's folders: Documents (the "Personal" folder) and Library under one data folder,
// $XDG_DATA_HOME/uydict (default ~/.local/share/uydict; UYDICT_DATA_DIR names it directly, for
// tests and trial runs). User defaults are a file beside Library. Both folders are created when
// first asked for, as the phone always has them.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace ns {

class Folders {
 public:
  explicit Folders(std::filesystem::path root);

  // UYDICT_DATA_DIR, else $XDG_DATA_HOME/uydict, else $HOME/.local/share/uydict.
  static std::filesystem::path DefaultRoot();

  static std::shared_ptr<Folders> Current();
  // Installs folders (null: the default ones again) and returns the previous ones.
  static std::shared_ptr<Folders> Install(std::shared_ptr<Folders> folders);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Documents() const;
  std::filesystem::path Library() const;
  std::filesystem::path UserDefaultsFile() const;

  // The exclude-from-backup attribute. There are no device backups here, so setting it only
  // records the value, for every call; the answer is false, as the phone's, when no such file
  // exists.
  bool SetExcludedFromBackup(const std::filesystem::path& file, bool excluded);
  std::optional<bool> ExcludedFromBackup(const std::filesystem::path& file) const;

 private:
  std::filesystem::path Made(const char* name) const;

  const std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::map<std::filesystem::path, bool> excluded_;
};

// Creates a folder of the user's data that a file is about to be written into, with its
// parents. Throws std::system_error (std::filesystem::filesystem_error, naming the folder) when
// it cannot; the callers report it with the write's own failure.
void CreateFolders(const std::filesystem::path& folder);

}  // namespace ns
