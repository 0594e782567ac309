/*
 * Holds plain fields behind getter and setter pairs that check nothing; Enabled and ExtraFlag
 * start true, every other field empty, absent or zero. DisplayName reads the same field as Name,
 * and ToString returns Id. Equality and the std::hash specialization both use Id alone, so records
 * that differ in every other field still count as the same dictionary, in hashed containers too.
 */
#pragma once
// The metadata record of one installed dictionary. Records are compared and hashed by Id alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace uydict {

class DictionaryInfo {
 public:
  // Yields an empty Id, so any two default records compare equal.
  DictionaryInfo() = default;

  // Also the base name of the dictionary's data files in the dictionary folder.
  const std::u16string& Id() const { return id_; }
  // No check here; the order archive's reader rejects an Id that metadata::IsSafeId refuses.
  void SetId(std::u16string value) { id_ = std::move(value); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  const std::u16string& Name() const { return name_; }
  void SetName(std::u16string value) { name_ = std::move(value); }
  const std::optional<std::u16string>& ExtraText1() const { return extraText1_; }
  void SetExtraText1(std::optional<std::u16string> value) { extraText1_ = std::move(value); }
  const std::optional<std::u16string>& ExtraText2() const { return extraText2_; }
  void SetExtraText2(std::optional<std::u16string> value) { extraText2_ = std::move(value); }
  // Has no field of its own: it returns the same string as Name.
  const std::u16string& DisplayName() const { return name_; }
  std::int32_t SourceLanguage() const { return sourceLanguage_; }
  void SetSourceLanguage(std::int32_t value) { sourceLanguage_ = value; }
  std::int32_t TargetLanguage() const { return targetLanguage_; }
  void SetTargetLanguage(std::int32_t value) { targetLanguage_ = value; }
  const std::optional<std::u16string>& Note() const { return note_; }
  void SetNote(std::optional<std::u16string> value) { note_ = std::move(value); }
  bool ExtraFlag() const { return extraFlag_; }
  void SetExtraFlag(bool value) { extraFlag_ = value; }
  bool SplitDefinitions() const { return splitDefinitions_; }
  void SetSplitDefinitions(bool value) { splitDefinitions_ = value; }
  std::int32_t FirstNumber() const { return firstNumber_; }
  void SetFirstNumber(std::int32_t value) { firstNumber_ = value; }
  const std::optional<std::u16string>& Description() const { return description_; }
  void SetDescription(std::optional<std::u16string> value) { description_ = std::move(value); }
  float Number() const { return number_; }
  // Takes any float; the order archive rejects a non-finite value when it reads one back.
  void SetNumber(float value) { number_ = value; }
  // The number as text and back, the same on every machine (C locale, shortest round trip).
  // Setting absent text gives 0; text that is not a number throws FormatError.
  std::u16string NumberText() const;
  void SetNumberText(const std::optional<std::u16string>& text);
  std::int32_t SecondNumber() const { return secondNumber_; }
  void SetSecondNumber(std::int32_t value) { secondNumber_ = value; }
  // Full path of the headword file.
  const std::u16string& DatabasePath() const { return databasePath_; }
  // GetDatabase opens the dictionary from this path, so it must name the headword file.
  void SetDatabasePath(std::u16string value) { databasePath_ = std::move(value); }

  const std::u16string& ToString() const { return id_; }

  // Compares Id alone, in step with the std::hash specialization below.
  friend bool operator==(const DictionaryInfo& a, const DictionaryInfo& b) { return a.id_ == b.id_; }

 private:
  std::u16string id_;
  bool enabled_ = true;
  std::u16string name_;
  std::optional<std::u16string> extraText1_;
  std::optional<std::u16string> extraText2_;
  std::int32_t sourceLanguage_ = 0;
  std::int32_t targetLanguage_ = 0;
  std::optional<std::u16string> note_;
  bool extraFlag_ = true;
  bool splitDefinitions_ = false;
  std::int32_t firstNumber_ = 0;
  std::optional<std::u16string> description_;
  // The float behind NumberText; stays 0 when SetNumberText gets absent text.
  float number_ = 0;
  std::int32_t secondNumber_ = 0;
  std::u16string databasePath_;
};

}  // namespace uydict

template <>
struct std::hash<uydict::DictionaryInfo> {
  std::size_t operator()(const uydict::DictionaryInfo& info) const noexcept {
    // Hashes the same Id that operator== compares, so equal records hash equally.
    return std::hash<std::u16string>()(info.Id());
  }
};
