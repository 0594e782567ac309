#pragma once
// An item of the edit menu: a title and the selector of the action it sends.

#include <string>

namespace ui {

class MenuItem {
 public:
  MenuItem(std::u16string title, std::string action)
      : title_(std::move(title)), action_(std::move(action)) {}

  const std::u16string& Title() const { return title_; }
  void SetTitle(std::u16string title) { title_ = std::move(title); }
  const std::string& Action() const { return action_; }

 private:
  std::u16string title_;
  std::string action_;
};

}  // namespace ui
