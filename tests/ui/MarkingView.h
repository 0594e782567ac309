#pragma once
// A view whose Draw converts its label's text for display, as the application's alerts and
// sheets do; the stand-in conversion prepends a mark each time it runs, so a Draw that ran more
// than once shows in the text.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace uitest {

class MarkingView : public ui::View {
 public:
  static constexpr char16_t kMark = u'*';

  using ui::View::View;

  static std::shared_ptr<MarkingView> Make(const ui::Rect& frame, std::u16string text) {
    auto view = ui::View::Create<MarkingView>(frame);
    view->label = ui::View::Create<ui::Label>(ui::Rect(0, 0, frame.Width(), 20));
    view->label->SetText(std::move(text));
    view->AddSubview(view->label);
    return view;
  }

  void Draw(const ui::Rect& rect) override {
    ++draws;
    label->SetText(kMark + label->Text());
    ui::View::Draw(rect);
  }

  std::shared_ptr<ui::Label> label;
  int draws = 0;
};

}  // namespace uitest
