#pragma once
// What a text view tells its delegate, before the events of the same name; all defaulted.

namespace ui {

class TextView;

class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  // An edit changed the text (never for text set in code).
  virtual void Changed(TextView& /*textView*/) {}
  virtual void SelectionChanged(TextView& /*textView*/) {}
};

}  // namespace ui
