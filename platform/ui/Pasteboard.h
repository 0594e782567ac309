#pragma once
// The general pasteboard: values by type, the UTF-8 plain-text type read back as the string.
// Values of other types are kept apart from it. Every change is reported as Changed, which the
// desktop window follows to hand the text to the computer's clipboard. The other way, the window
// gives the pasteboard a text source (the clipboard) that String asks first, so that a paste gets
// what was copied last, in this program or in another, also before this one has copied anything.
// What the source gives is kept quietly, without a Changed that would echo it. Whether there is
// a text to paste (the edit menu's question) is asked of the source apart, so that the text is
// read only for a paste.

#include <functional>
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
  // The current text of the clipboard the pasteboard stands for; none when it holds no text.
  using TextSource = std::function<std::optional<std::u16string>()>;
  // Whether the clipboard offers a text, without reading it.
  using HasTextSource = std::function<bool()>;

  // The one pasteboard of the process (fresh in each test scope).
  static std::shared_ptr<Pasteboard> General();

  void SetValue(std::u16string value, std::string_view type);
  // What the pasteboard holds, the text source not asked.
  std::optional<std::u16string> ValueForType(std::string_view type) const;
  // The plain text a paste gets, or none: the text source's when there is one (none when its
  // clipboard holds no text), else the kept one.
  std::optional<std::u16string> String();
  void SetString(std::u16string text, bool report = true);
  // Whether String would give a text: the source's answer to `has` (without one, its text), else
  // whether the pasteboard holds one.
  bool HasStrings();
  // None (in tests, and without a window): the pasteboard's own text only.
  void SetTextSource(TextSource source, HasTextSource has = nullptr) {
    source_ = std::move(source);
    hasText_ = std::move(has);
  }
  // Bumped by every change.
  unsigned long ChangeCount() const { return changeCount_; }
  ChangedEvent& Changed() { return changed_; }

 private:
  std::map<std::string, std::u16string, std::less<>> values_;
  ChangedEvent changed_;
  TextSource source_;
  HasTextSource hasText_;
  unsigned long changeCount_ = 0;
};

}  // namespace ui
