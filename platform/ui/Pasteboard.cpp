/*
 * Keeps values by type in a map beside a change counter. SetValue bumps the counter and raises
 * Changed. String first brings the plain-text entry in line with the text source, and does so
 * quietly: it bumps the counter but raises no event.
 */
#include "platform/ui/Pasteboard.h"

#include <utility>

#include "platform/ns/Installed.h"

namespace ui {

std::shared_ptr<Pasteboard> Pasteboard::General() {
  static auto& slot =
      ns::Installed<Pasteboard>::LeakedPerScope([] { return std::make_shared<Pasteboard>(); });
  return slot.Get();
}

void Pasteboard::SetValue(std::u16string value, std::string_view type) {
  values_[std::string(type)] = std::move(value);
  ++changeCount_;
  changed_.Raise(*this);
}

std::optional<std::u16string> Pasteboard::ValueForType(std::string_view type) const {
  // The map's transparent comparator lets the string_view be looked up without building a
  // std::string.
  const auto it = values_.find(type);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::u16string> Pasteboard::String() {
  if (source_) {
    // The clipboard as it stands now: an emptied one pastes nothing rather than an older text.
    auto text = source_();
    if (!text) {
      if (const auto it = values_.find(kTypeUtf8PlainText); it != values_.end()) {
        values_.erase(it);
        ++changeCount_;
      }
    } else if (ValueForType(kTypeUtf8PlainText) != text) {
      SetString(std::move(*text), false);
    }
  }
  return ValueForType(kTypeUtf8PlainText);
}

bool Pasteboard::HasStrings() {
  // Without hasText_, the source's text is read through String.
  if (source_ && hasText_) return hasText_();
  return String().has_value();
}

void Pasteboard::SetString(std::u16string text, bool report) {
  if (report) {
    SetValue(std::move(text), kTypeUtf8PlainText);
    return;
  }
  values_[std::string(kTypeUtf8PlainText)] = std::move(text);
  ++changeCount_;
}

}  // namespace ui
