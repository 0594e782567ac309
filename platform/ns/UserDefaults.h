#pragma once
// User defaults: typed values under text keys, kept in memory and persisted as a JSON object in
// one file (Folders::UserDefaultsFile for the standard store) by Synchronize and at exit. Safe from
// any thread. A missing file gives empty defaults; a file that cannot be read or parsed gives
// empty defaults and one console line, never a failure. Reading a key as another type converts
// as the phone does (numbers and booleans into each other, numeric text into numbers); an absent
// key reads as false, 0, 0.0 or none.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ns {

class UserDefaults {
 public:
  // Reads the file, when there is one.
  explicit UserDefaults(std::filesystem::path file);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The standard store, on the current folders' file; synchronised at exit.
  static std::shared_ptr<UserDefaults> Standard();
  // Installs a standard store (null: a new default one on next use) and returns the previous.
  static std::shared_ptr<UserDefaults> InstallStandard(std::shared_ptr<UserDefaults> defaults);

  // Whether the store holds an object for the key, of any type.
  bool HasKey(std::u16string_view key) const;
  bool BoolForKey(std::u16string_view key) const;
  std::int32_t IntegerForKey(std::u16string_view key) const;
  double DoubleForKey(std::u16string_view key) const;
  // The text of a string value, or of a number; none for an absent key or another type.
  std::optional<std::u16string> StringForKey(std::u16string_view key) const;

  void SetBool(std::u16string_view key, bool value);
  void SetInteger(std::u16string_view key, std::int32_t value);
  void SetDouble(std::u16string_view key, double value);
  void SetString(std::u16string_view key, std::u16string_view value);
  void Remove(std::u16string_view key);

  // Writes the values to the file (temporary file, then rename) when anything changed since the
  // last write. False, with a console line, when the file cannot be written; the values stay in
  // memory and the next call tries again.
  bool Synchronize();

  const std::filesystem::path& File() const { return file_; }

 private:
  const nlohmann::json* Find(std::u16string_view key) const;  // under mutex_
  void Set(std::u16string_view key, nlohmann::json value);

  const std::filesystem::path file_;
  mutable std::mutex mutex_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
};

}  // namespace ns
