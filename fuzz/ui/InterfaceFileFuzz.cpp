// Interface files come from the bundle, but a damaged or hand-edited one must never do more
// than fail to load: any bytes either build views or raise a LayoutError, for an owner with
// outlets and for none.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

class FuzzOwner : public ui::ViewController {
 public:
  void SetLabel(std::shared_ptr<ui::Label> value) { label = std::move(value); }
  void SetField(std::shared_ptr<ui::TextField> value) { field = std::move(value); }
  void SetItem(std::shared_ptr<ui::BarButtonItem> value) { item = std::move(value); }
  std::shared_ptr<ui::Label> label;
  std::shared_ptr<ui::TextField> field;
  std::shared_ptr<ui::BarButtonItem> item;
};

bool Register() {
  ui::LayoutClasses::AddOutlet<FuzzOwner, ui::Label>("FuzzOwner", "uLabel", &FuzzOwner::SetLabel);
  ui::LayoutClasses::AddOutlet<FuzzOwner, ui::TextField>("FuzzOwner", "uField",
                                                         &FuzzOwner::SetField);
  ui::LayoutClasses::AddOutlet<FuzzOwner, ui::BarButtonItem>("FuzzOwner", "uItem",
                                                             &FuzzOwner::SetItem);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = Register();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const bool withOwner : {true, false}) {
    auto owner = std::make_shared<FuzzOwner>();
    try {
      const auto objects =
          ui::InterfaceFileLoader::LoadText(text, "Fuzz.json", withOwner ? owner.get() : nullptr);
      // What a loaded file's views go through next: layout.
      if (const auto view = ui::LayoutLoader::FirstObjectAs<ui::View>(objects)) {
        view->LayoutIfNeeded();
      }
    } catch (const ui::LayoutError&) {
      // The one way a bad file may fail.
    }
  }
  return 0;
}
