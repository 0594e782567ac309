#pragma once
// What builds a view controller's view from an interface named by the controller (its layout
// name): the application installs one that reads the interface files of the bundle. It is a
// service of the test scope: none is installed when a scope begins, and what a test installs is
// gone when its scope ends.

#include <memory>
#include <string_view>

namespace ui {

class ViewController;

class LayoutLoader {
 public:
  virtual ~LayoutLoader() = default;

  // Builds the interface for its owner and sets it as the owner's view; false when it has no
  // interface of that name. A bad interface is an error naming it.
  virtual bool LoadView(ViewController& owner, std::u16string_view name) = 0;

  // The installed loader; null while none is.
  static std::shared_ptr<LayoutLoader> Installed();
  // Installs a loader (null: none); returns the previous one.
  static std::shared_ptr<LayoutLoader> Install(std::shared_ptr<LayoutLoader> loader);
};

}  // namespace ui
