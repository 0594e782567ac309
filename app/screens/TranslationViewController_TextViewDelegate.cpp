/*
 * On each selection change, tells its callback whether the selected text holds anything but
 * whitespace. A missing range, or one that runs past the end of the text, reports false.
 */
#include "app/screens/TranslationViewController.h"
#include "platform/ns/Text.h"

namespace uydict {

void TranslationViewController::TextViewDelegate::SelectionChanged(ui::TextView& textView) {
  if (!callback_) return;
  const auto range = textView.SelectedTextRange();
  if (!range || range->End() > textView.Text().size()) {
    callback_(false);
    return;
  }
  callback_(!ns::Trim(std::u16string_view(textView.Text()).substr(range->location, range->length))
                 .empty());
}

}  // namespace uydict
