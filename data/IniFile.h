#pragma once
// Reader (and writer) of the section-and-key text files that describe each installed dictionary.
// Section and key names are looked up ignoring case; a file's sections and a section's keys keep
// no order of their own.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ns/Text.h"

namespace uydict {

class IniFile;
class IniSection;

namespace detail {

// Unicode default case folding, the same on every machine.
std::u16string FoldIniName(std::u16string_view trimmedName);

// Sections of a file or keys of a section, held by name ignoring case; no order of its own.
template <typename T>
class IniNameTable {
 public:
  // The item of that trimmed name, made by make() when there is none.
  template <typename Make>
  std::shared_ptr<T> Add(const std::u16string& trimmed, Make make) {
    auto& slot = items_[FoldIniName(trimmed)];
    if (!slot) slot = make();
    return slot;
  }
  std::shared_ptr<T> Get(std::u16string_view name) const {
    const auto it = items_.find(FoldIniName(ns::Trim(name)));
    return it == items_.end() ? nullptr : it->second;
  }
  bool Remove(std::u16string_view name) { return items_.erase(FoldIniName(ns::Trim(name))) > 0; }
  bool Remove(const std::shared_ptr<T>& item) {
    if (!item) return false;
    const auto it = items_.find(FoldIniName(item->Name()));
    if (it == items_.end() || it->second != item) return false;
    items_.erase(it);
    return true;
  }
  bool Clear() {
    items_.clear();
    return items_.empty();
  }
  std::vector<std::shared_ptr<T>> Values() const {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(items_.size());
    for (const auto& entry : items_) out.push_back(entry.second);
    return out;
  }
  // Refused for an empty name or one another item has. Only the entry that really is this item
  // moves to the new name.
  bool Rename(T& item, std::u16string& itemName, std::u16string_view newName) {
    const std::u16string trimmed(ns::Trim(newName));
    if (trimmed.empty()) return false;
    const std::u16string folded = FoldIniName(trimmed);
    const auto other = items_.find(folded);
    if (other != items_.end() && other->second.get() != &item) return false;
    std::shared_ptr<T> held;
    const auto old = items_.find(FoldIniName(itemName));
    if (old != items_.end() && old->second.get() == &item) {
      held = old->second;
      items_.erase(old);
    }
    itemName = trimmed;
    if (held) items_[folded] = std::move(held);
    return true;
  }

 private:
  std::unordered_map<std::u16string, std::shared_ptr<T>> items_;  // by folded name
};

}  // namespace detail

class IniKey {
 public:
  IniKey(IniSection* section, std::u16string_view name);

  const std::u16string& Name() const { return name_; }
  // Absent for a line inside a section that is neither a header, a comment nor name=value.
  const std::optional<std::u16string>& Value() const { return value_; }
  void SetValue(std::optional<std::u16string> value) { value_ = std::move(value); }
  IniSection* Section() const { return section_; }

  // False for a name that trims to nothing or that another key of the section already has.
  bool SetName(std::u16string_view newName);

 private:
  friend class IniSection;
  IniSection* section_;
  std::u16string name_;
  std::optional<std::u16string> value_;
};

class IniSection {
 public:
  IniSection(IniFile* owner, std::u16string_view name);

  IniFile* Owner() const { return owner_; }
  const std::u16string& Name() const { return name_; }

  // The key of that name, made when there is none; null when the name trims to nothing.
  std::shared_ptr<IniKey> AddKey(std::u16string_view name);
  std::shared_ptr<IniKey> GetKey(std::u16string_view name) const;
  bool RemoveKey(std::u16string_view name);
  bool RemoveKey(const std::shared_ptr<IniKey>& key);
  bool RemoveAllKeys();
  bool SetName(std::u16string_view newName);
  std::vector<std::shared_ptr<IniKey>> Keys() const;

 private:
  friend class IniKey;
  friend class IniFile;
  bool RenameKey(IniKey& key, std::u16string_view newName);

  IniFile* owner_;
  std::u16string name_;
  detail::IniNameTable<IniKey> keys_;
};

class IniFile {
 public:
  IniFile() = default;
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Throws FileNotFoundError or IoError; what was read before a failure stays.
  void Load(const std::filesystem::path& path, bool merge);
  void LoadFile(const std::filesystem::path& path) { Load(path, false); }
  // The same rules over text already in memory (the fuzz target's entry).
  void LoadText(std::u16string_view text, bool merge);

  // Empty text for a missing section or key; absent for a key without a value.
  std::optional<std::u16string> GetKeyValue(std::u16string_view section, std::u16string_view key) const;

  void Save(const std::filesystem::path& path) const;
  std::u16string SaveText() const;

  std::shared_ptr<IniSection> AddSection(std::u16string_view name);
  std::shared_ptr<IniSection> GetSection(std::u16string_view name) const;
  bool RemoveSection(std::u16string_view name);
  bool RemoveSection(const std::shared_ptr<IniSection>& section);
  bool RemoveAllSections();
  bool SetKeyValue(std::u16string_view section, std::u16string_view key,
                   std::optional<std::u16string> value);
  bool RenameSection(std::u16string_view section, std::u16string_view newName);
  bool RenameKey(std::u16string_view section, std::u16string_view key, std::u16string_view newName);
  std::vector<std::shared_ptr<IniSection>> Sections() const;

 private:
  friend class IniSection;
  bool RenameSection(IniSection& section, std::u16string_view newName);

  detail::IniNameTable<IniSection> sections_;
};

}  // namespace uydict
