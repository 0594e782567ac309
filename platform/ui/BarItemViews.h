#pragma once
// The buttons a bar shows for its bar button items: one plain button per item that is not a
// flexible space, a subview of the bar, restyled whenever its item changes (title, image,
// enabled, style, title text attributes) and after a change of the bar's tint. A tap on a button
// clicks its item. Toolbars and navigation bars share it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ns/Observer.h"
#include "platform/ui/Color.h"

namespace ui {

class BarButtonItem;
class Button;
class View;

class BarItemViews : private ns::Observer {
 public:
  // The bar holds this object, so it outlives it. onChange runs after an item changed.
  BarItemViews(View& bar, std::function<void()> onChange);
  ~BarItemViews() override;
  BarItemViews(const BarItemViews&) = delete;
  BarItemViews& operator=(const BarItemViews&) = delete;

  // Buttons for these items, in order; the buttons of items no longer shown leave the bar.
  void SetItems(const std::vector<std::shared_ptr<BarButtonItem>>& items);
  // Null for a flexible space or an item that is not shown.
  std::shared_ptr<Button> ButtonAt(std::size_t index) const;
  std::shared_ptr<Button> ButtonFor(const BarButtonItem& item) const;

  // The colour of titles and borders when an item's attributes give none, and of the items'
  // images' shapes (none set: the images keep their own colours).
  void SetTint(std::optional<Color> tint);
  const std::optional<Color>& Tint() const { return tint_; }

 private:
  struct Entry {
    std::shared_ptr<BarButtonItem> item;
    std::shared_ptr<Button> button;
  };
  void ObserveValue(std::string_view keyPath, ns::Observable* object,
                    const ns::ObservedChange& change, void* context) override;
  void Restyle(const Entry& entry) const;
  void Unobserve();

  View& bar_;
  std::function<void()> onChange_;
  std::vector<Entry> entries_;
  std::optional<Color> tint_;
};

}  // namespace ui
