#pragma once
// What builds a view controller's view from an interface named by the controller (its layout
// name): the application installs one that reads the interface files of the bundle. It is a
// service of the test scope: none is installed when a scope begins, and what a test installs is
// gone when its scope ends.

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

class BarButtonItem;
class NavigationItem;
class Responder;
class View;
class ViewController;

// One object of an interface: a view, or one of the bar items that bars hold.
using LayoutObject = std::variant<std::shared_ptr<View>, std::shared_ptr<BarButtonItem>,
                                  std::shared_ptr<NavigationItem>>;

class LayoutLoader {
 public:
  virtual ~LayoutLoader() = default;

  // Builds the interface for its owner and sets it as the owner's view; false when it has no
  // interface of that name. A bad interface is an error naming it.
  virtual bool LoadView(ViewController& owner, std::u16string_view name) = 0;

  // Builds the interface's objects, binds its outlets (to the owner, or to the interface's first
  // object when the interface says so) and returns its top-level objects in order. The base
  // loader has no interfaces: it returns none.
  virtual std::vector<LayoutObject> Load(std::u16string_view name, Responder* owner);

  // The first top-level object when it is a T; null when there is none or it is of another class.
  template <class T>
  static std::shared_ptr<T> FirstObjectAs(const std::vector<LayoutObject>& objects) {
    if (objects.empty()) return nullptr;
    if (const auto* view = std::get_if<std::shared_ptr<View>>(&objects.front())) {
      return std::dynamic_pointer_cast<T>(*view);
    }
    return nullptr;
  }

  // The installed loader; null while none is.
  static std::shared_ptr<LayoutLoader> Installed();
  // Installs a loader (null: none); returns the previous one.
  static std::shared_ptr<LayoutLoader> Install(std::shared_ptr<LayoutLoader> loader);
};

}  // namespace ui
