/*
 * Keeps user defaults as one JSON object, read from the file once at construction and written back
 * by Synchronize only after a change. Each accessor takes the mutex and looks the key up as UTF-8.
 * Getters convert leniently between booleans, numbers and text, and give false, 0 or nothing for a
 * missing or null key. The standard store sits in a leaked slot that makes one from the current
 * folders on first use and saves it at normal exit.
 */
#include "platform/ns/UserDefaults.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/ns/Console.h"
#include "platform/ns/Folders.h"
#include "platform/ns/Installed.h"
#include "platform/ns/ReplaceFile.h"
#include "platform/ns/Text.h"

namespace ns {

namespace {

Installed<UserDefaults>& Slot() {
  // The lambda runs once, so the exit handler is registered just once, together with the slot.
  static auto& slot = []() -> Installed<UserDefaults>& {
    auto& made = Installed<UserDefaults>::Leaked(
        [] { return std::make_shared<UserDefaults>(Folders::Current()->UserDefaultsFile()); });
    // Values set since the last Synchronize are kept when the process ends normally.
    std::atexit([] {
      // Saves only when the slot holds a store; a store without changes writes nothing.
      if (auto defaults = Slot().Peek()) defaults->Synchronize();
    });
    return made;
  }();
  return slot;
}

std::string_view TrimAscii(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Numeric text, as the phone reads it: leading white space, an optional sign, digits; the rest
// of the text is ignored. Text that does not start with a number reads as 0.
double NumberFromText(const std::string& text) {
  std::string_view t = TrimAscii(text);
  // from_chars rejects a leading '+', so it is stripped here; "+3.5 cm" reads as 3.5 and "cm" as
  // 0.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // Out-of-range values and "inf" or "nan" text also read as 0.
  if (error != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

double NumberOf(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return NumberFromText(value.get_ref<const std::string&>());
  return 0;
}

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code error;
  // With an error_code, exists does not throw; an error means the path could not be examined,
  // unlike a plain missing file.
  if (!std::filesystem::exists(file_, error)) {
    // No file is the first start; a folder that cannot be read starts empty too, but says so.
    if (error) {
      Console::WriteLine("user defaults: cannot read " + file_.string() + ": " + error.message() +
                         "; starting empty");
    }
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  std::ostringstream bytes;
  if (in.is_open()) bytes << in.rdbuf();
  // A file that opens but fails while being read also starts empty, rather than parsing partial
  // content.
  if (!in.is_open() || in.bad()) {
    Console::WriteLine("user defaults: cannot read " + file_.string() + "; starting empty");
    return;
  }
  // Without exceptions, bad JSON parses to a discarded value, which fails is_object; valid JSON
  // that is not an object is rejected as well.
  nlohmann::json parsed = nlohmann::json::parse(bytes.str(), nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    Console::WriteLine("user defaults: " + file_.string() + " is not a defaults file; starting empty");
    return;
  }
  values_ = std::move(parsed);
}

std::shared_ptr<UserDefaults> UserDefaults::Standard() { return Slot().Get(); }

std::shared_ptr<UserDefaults> UserDefaults::InstallStandard(std::shared_ptr<UserDefaults> defaults) {
  return Slot().Install(std::move(defaults));
}

const nlohmann::json* UserDefaults::Find(std::u16string_view key) const {
  auto it = values_.find(Utf16ToUtf8(key));
  // A stored null counts as absent for every getter and for HasKey.
  if (it == values_.end() || it->is_null()) return nullptr;
  return &*it;
}

bool UserDefaults::HasKey(std::u16string_view key) const {
  std::lock_guard lock(mutex_);
  return Find(key) != nullptr;
}

bool UserDefaults::BoolForKey(std::u16string_view key) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json* value = Find(key);
  if (!value) return false;
  if (value->is_string()) {
    // "YES", "true" and non-zero numbers read as true.
    std::string_view text = TrimAscii(value->get_ref<const std::string&>());
    // Only the first character matters, so "yes" and " True" are true; other text falls through to
    // the numeric reading, where "2" is true.
    if (!text.empty() && std::string_view("YyTt").find(text.front()) != std::string_view::npos) {
      return true;
    }
  }
  return NumberOf(*value) != 0;
}

std::int32_t UserDefaults::IntegerForKey(std::u16string_view key) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json* value = Find(key);
  if (!value) return 0;
  // Widened to long double so that large 64-bit values clamp instead of wrapping: 5000000000 gives
  // 2147483647.
  if (value->is_number_integer()) {
    const auto wide = value->is_number_unsigned()
                          ? static_cast<long double>(value->get<std::uint64_t>())
                          : static_cast<long double>(value->get<std::int64_t>());
    return static_cast<std::int32_t>(std::clamp<long double>(
        wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  }
  // Fractions truncate toward zero: "-2.9" gives -2.
  const double number = std::trunc(NumberOf(*value));
  if (std::isnan(number)) return 0;
  return static_cast<std::int32_t>(std::clamp<double>(
      number, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double UserDefaults::DoubleForKey(std::u16string_view key) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json* value = Find(key);
  return value ? NumberOf(*value) : 0;
}

std::optional<std::u16string> UserDefaults::StringForKey(std::u16string_view key) const {
  std::lock_guard lock(mutex_);
  const nlohmann::json* value = Find(key);
  if (!value) return std::nullopt;
  if (value->is_string()) return Utf8ToUtf16(value->get_ref<const std::string&>());
  // Booleans read as "1" or "0" and numbers as their JSON text; arrays and objects give nothing.
  if (value->is_boolean()) return value->get<bool>() ? u"1" : u"0";
  if (value->is_number()) return Utf8ToUtf16(value->dump());
  return std::nullopt;
}

void UserDefaults::Set(std::u16string_view key, nlohmann::json value) {
  std::lock_guard lock(mutex_);
  // Any JSON value may replace any key; the store becomes dirty even when the value is unchanged.
  values_[Utf16ToUtf8(key)] = std::move(value);
  dirty_ = true;
}

void UserDefaults::SetBool(std::u16string_view key, bool value) { Set(key, value); }
void UserDefaults::SetInteger(std::u16string_view key, std::int32_t value) { Set(key, value); }
void UserDefaults::SetString(std::u16string_view key, std::u16string_view value) {
  Set(key, Utf16ToUtf8(value));
}

void UserDefaults::SetDouble(std::u16string_view key, double value) {
  // JSON has no infinities or NaN; they are stored as 0 rather than as an unreadable file.
  Set(key, std::isfinite(value) ? value : 0.0);
}

void UserDefaults::Remove(std::u16string_view key) {
  std::lock_guard lock(mutex_);
  if (values_.erase(Utf16ToUtf8(key)) > 0) dirty_ = true;
}

bool UserDefaults::Synchronize() {
  std::lock_guard lock(mutex_);
  // An unchanged store writes nothing and counts as saved.
  if (!dirty_) return true;
  try {
    CreateFolders(file_.parent_path());
    // Invalid UTF-8 cannot come from our own setters; replacing it keeps any stray byte from
    // making the whole file unwritable.
    ReplaceFile(file_, values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  } catch (const std::exception& e) {
    Console::WriteLine("user defaults: cannot save " + file_.string() + ": " + e.what());
    return false;
  }
  // After a failure dirty_ stays set, so the next Synchronize, including the one at exit, tries
  // again.
  dirty_ = false;
  return true;
}

}  // namespace ns
