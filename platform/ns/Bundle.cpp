/*
 * Locates the folder the application ships and answers for its files and information entries. The
 * main bundle sits in a leaked installable slot, built from DefaultFolder on first use unless one
 * is installed. InfoEntry takes the mutex and, on its first call, has LoadInfo parse Info.json
 * into a text map that later calls only look up.
 */
#include "platform/ns/Bundle.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ns/Console.h"
#include "platform/ns/Installed.h"
#include "platform/ns/Text.h"

namespace ns {

namespace {

Installed<Bundle>& Slot() {
  static auto& slot = Installed<Bundle>::Leaked(
      [] { return std::make_shared<Bundle>(Bundle::DefaultFolder()); });
  return slot;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the executable's link cannot be read, the working directory is taken as its folder.
  if (error) return std::filesystem::current_path(error);
  return exe.parent_path();
}

}  // namespace

// Paths built from it are compared with paths read back from files, so it is made absolute
// once, here, and a later change of the working directory does not move it.
Bundle::Bundle(std::filesystem::path folder) : folder_([&] {
  std::error_code error;
  auto absolute = std::filesystem::absolute(folder, error);
  return error ? std::move(folder) : absolute;
}()) {}

std::filesystem::path Bundle::DefaultFolder() {
  // A set but empty variable counts as unset.
  if (const char* dir = std::getenv("UYDICT_BUNDLE_DIR"); dir && *dir) return dir;
  return ExecutableFolder() / "bundle";
}

std::shared_ptr<Bundle> Bundle::Main() { return Slot().Get(); }

std::shared_ptr<Bundle> Bundle::InstallMain(std::shared_ptr<Bundle> bundle) {
  return Slot().Install(std::move(bundle));
}

std::optional<std::filesystem::path> Bundle::PathForResource(std::u16string_view name,
                                                             std::u16string_view type) const {
  std::string file = Utf16ToUtf8(name);
  if (!type.empty()) file += "." + Utf16ToUtf8(type);
  // For name "logo" and type "png" the file is "logo.png"; both empty give no name, so nothing is
  // looked up.
  if (file.empty()) return std::nullopt;
  std::filesystem::path path = folder_ / file;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

void Bundle::LoadInfo() const {
  // Set first, so a missing or malformed file is reported once, not on every lookup.
  infoLoaded_ = true;
  const std::filesystem::path path = folder_ / kInfoFileName;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    Console::WriteLine("bundle: no information file at " + path.string());
    return;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // With exceptions off, malformed text parses to a discarded value, which fails the object check
  // below.
  const nlohmann::json parsed = nlohmann::json::parse(bytes.str(), nullptr, false);
  if (!parsed.is_object()) {
    Console::WriteLine("bundle: " + path.string() + " is not an information file");
    return;
  }
  for (const auto& [key, value] : parsed.items()) {
    if (value.is_string()) {
      info_[Utf8ToUtf16(key)] = Utf8ToUtf16(value.get_ref<const std::string&>());
    } else if (value.is_number() || value.is_boolean()) {
      // Numbers and booleans keep their JSON text (3 as "3", true as "true"); other kinds are
      // skipped.
      info_[Utf8ToUtf16(key)] = Utf8ToUtf16(value.dump());
    }
  }
}

std::optional<std::u16string> Bundle::InfoEntry(std::u16string_view key) const {
  std::lock_guard lock(mutex_);
  if (!infoLoaded_) LoadInfo();
  auto it = info_.find(std::u16string(key));
  if (it == info_.end()) return std::nullopt;
  return it->second;
}

}  // namespace ns
