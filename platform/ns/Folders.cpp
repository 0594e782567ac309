#include "platform/ns/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/ns/Console.h"
#include "platform/ns/Installed.h"

namespace ns {

namespace {

Installed<Folders>& Slot() {
  static auto& slot = Installed<Folders>::Leaked(
      [] { return std::make_shared<Folders>(Folders::DefaultRoot()); });
  return slot;
}

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

// Paths built from it are compared with paths read back from files, so it is made absolute
// once, here, and a later change of the working directory does not move it.
Folders::Folders(std::filesystem::path root) : root_([&] {
  std::error_code error;
  auto absolute = std::filesystem::absolute(root, error);
  return error ? std::move(root) : absolute;
}()) {}

std::filesystem::path Folders::DefaultRoot() {
  if (const char* dir = NonEmptyEnv("UYDICT_DATA_DIR")) return dir;
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "uydict";
  std::filesystem::path home;
  if (const char* h = NonEmptyEnv("HOME")) {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    std::error_code error;  // a TMPDIR that is not a folder: the system's own
    home = std::filesystem::temp_directory_path(error);
    if (error) home = "/tmp";
  }
  return home / ".local" / "share" / "uydict";
}

std::shared_ptr<Folders> Folders::Current() { return Slot().Get(); }

std::shared_ptr<Folders> Folders::Install(std::shared_ptr<Folders> folders) {
  return Slot().Install(std::move(folders));
}

std::filesystem::path Folders::Made(const char* name) const {
  std::filesystem::path folder = root_ / name;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Whoever writes into it meets the failure again and reports it in its own words.
  if (error) Console::WriteLine("cannot create " + folder.string() + ": " + error.message());
  return folder;
}

void CreateFolders(const std::filesystem::path& folder) { std::filesystem::create_directories(folder); }

std::filesystem::path Folders::Documents() const { return Made("Documents"); }
std::filesystem::path Folders::Library() const { return Made("Library"); }
std::filesystem::path Folders::UserDefaultsFile() const { return root_ / "UserDefaults.json"; }

bool Folders::SetExcludedFromBackup(const std::filesystem::path& file, bool excluded) {
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  std::lock_guard lock(mutex_);
  excluded_[std::filesystem::absolute(file, error).lexically_normal()] = excluded;
  return exists;
}

std::optional<bool> Folders::ExcludedFromBackup(const std::filesystem::path& file) const {
  std::error_code error;
  const auto key = std::filesystem::absolute(file, error).lexically_normal();
  std::lock_guard lock(mutex_);
  auto it = excluded_.find(key);
  if (it == excluded_.end()) return std::nullopt;
  return it->second;
}

}  // namespace ns
