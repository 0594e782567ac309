/*
 * A process-wide table maps layout class names to entries holding a factory, an awake step and
 * named outlets. The table is filled with the built-in view classes on first use. RegisterView and
 * AddOutlet add to it or change it, Find looks names up, and TypeName gives readable type names.
 */
#include "platform/ui/LayoutClasses.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

namespace ui {

// The table is built once, on the first call, and is never deleted, so it stays usable for the
// rest of the process.
std::map<std::string, LayoutClasses::Class, std::less<>>& LayoutClasses::Table() {
  static auto* table = [] {
    auto* t = new std::map<std::string, Class, std::less<>>;
    // Built-in entries get only a factory: no awake step and no outlets.
    const auto add = [t](const std::string& name, Factory factory) {
      (*t)[name].factory = std::move(factory);
    };
    add("View", [] { return std::make_shared<View>(); });
    add("Label", [] { return std::make_shared<Label>(); });
    add("Button", [] { return std::make_shared<Button>(); });
    add("ImageView", [] { return std::make_shared<ImageView>(); });
    add("ScrollView", [] { return std::make_shared<ScrollView>(); });
    add("TableView", [] { return std::make_shared<TableView>(); });
    // This is built with the default cell style and an empty string.
    add("TableViewCell", [] {
      return std::make_shared<TableViewCell>(TableViewCellStyle::Default, std::u16string());
    });
    add("Toolbar", [] { return std::make_shared<Toolbar>(); });
    add("NavigationBar", [] { return std::make_shared<NavigationBar>(); });
    add("SegmentedControl", [] { return std::make_shared<SegmentedControl>(); });
    add("Switch", [] { return std::make_shared<Switch>(); });
    add("TextField", [] { return std::make_shared<TextField>(); });
    add("TextView", [] { return std::make_shared<TextView>(); });
    return t;
  }();
  return *table;
}

// Registering an existing name, built-in or not, replaces its factory and awake step but keeps the
// outlets already added to it.
void LayoutClasses::RegisterView(const std::string& name, Factory factory, Awake awake) {
  auto& entry = Table()[name];
  entry.factory = std::move(factory);
  entry.awake = std::move(awake);
}

// An outlet added for an unregistered class creates an entry without a factory. Adding the same
// outlet name again replaces the earlier entry.
void LayoutClasses::AddOutlet(const std::string& className, const std::string& outlet,
                              Outlet entry) {
  Table()[className].outlets[outlet] = std::move(entry);
}

// The transparent comparator lets a string_view be looked up without building a string. Map
// entries are never erased, so the returned pointer stays valid.
const LayoutClasses::Class* LayoutClasses::Find(std::string_view name) {
  const auto& table = Table();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

std::string LayoutClasses::TypeName(const std::type_info& type) {
  int status = 0;
  // On failure the status is nonzero and the mangled name is used instead. The demangled buffer is
  // malloc-allocated, hence std::free, which also accepts null.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace ui
