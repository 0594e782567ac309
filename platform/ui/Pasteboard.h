#pragma once
// The general pasteboard: values by type, the UTF-8 plain-text type read back as the string.
// Values of other types are kept apart from it. Every change is reported as Changed, which the
// desktop window follows to hand the text to the computer's clipboard; the window puts the
// clipboard's text back with SetString(..., false) so that it does not echo it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/Event.h"

namespace ui {

class Pasteboard {
 public:
  static constexpr std::string_view kTypeUtf8PlainText = "text/plain;charset=utf-8";
  using ChangedEvent = ns::Event<Pasteboard&>;

  // The one pasteboard of the process (fresh in each test scope).
  static std::shared_ptr<Pasteboard> General();

  void SetValue(std::u16string value, std::string_view type);
  std::optional<std::u16string> ValueForType(std::string_view type) const;
  // The plain text, or none.
  std::optional<std::u16string> String() const { return ValueForType(kTypeUtf8PlainText); }
  void SetString(std::u16string text, bool report = true);
  // Bumped by every change.
  unsigned long ChangeCount() const { return changeCount_; }
  ChangedEvent& Changed() { return changed_; }

 private:
  std::map<std::string, std::u16string, std::less<>> values_;
  ChangedEvent changed_;
  unsigned long changeCount_ = 0;
};

}  // namespace ui
