#pragma once
// The classes that interface files may name, by name: how to make each one, what to do once it
// and its subviews are built, and the outlets of a class that owns a file's objects, each an
// outlet name with a setter of its type. The toolkit's own view classes are registered from the
// start; the application registers its screens, cells and views before it loads their files.
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/View.h"

namespace ui {

class LayoutClasses {
 public:
  using Factory = std::function<std::shared_ptr<View>()>;
  // Runs when the object's properties and subviews are in place.
  using Awake = std::function<void(View&)>;

  // One outlet: whether an owner and an object are of its classes, and its setter, called only
  // when both are.
  struct Outlet {
    std::function<bool(Responder& owner)> ownerMatches;
    std::function<bool(const LayoutObject& object)> objectMatches;
    std::function<void(Responder& owner, const LayoutObject& object)> set;
    std::string typeName;
  };
  struct Class {
    Factory factory;  // empty for a class that only owns files (a screen)
    Awake awake;
    std::map<std::string, Outlet, std::less<>> outlets;
  };

  // Makes the class available to files; a second registration replaces the first's factory.
  static void RegisterView(const std::string& name, Factory factory, Awake awake = {});
  template <class T>
  static void RegisterView(const std::string& name) {
    RegisterView(name, [] { return std::make_shared<T>(); });
  }

  // An outlet of the owner class `className`, set through `setter` with an object of type T.
  template <class Owner, class T>
  static void AddOutlet(const std::string& className, const std::string& outlet,
                        void (Owner::*setter)(std::shared_ptr<T>)) {
    Outlet entry;
    entry.ownerMatches = [](Responder& owner) { return dynamic_cast<Owner*>(&owner) != nullptr; };
    entry.objectMatches = [](const LayoutObject& object) { return Cast<T>(object) != nullptr; };
    entry.set = [setter](Responder& owner, const LayoutObject& object) {
      (dynamic_cast<Owner&>(owner).*setter)(Cast<T>(object));
    };
    entry.typeName = TypeName(typeid(T));
    AddOutlet(className, outlet, std::move(entry));
  }
  static void AddOutlet(const std::string& className, const std::string& outlet, Outlet entry);

  // Null when no class of that name is registered.
  static const Class* Find(std::string_view name);

  // The readable name of a C++ type, for messages.
  static std::string TypeName(const std::type_info& type);

 private:
  template <class T>
  static std::shared_ptr<T> Cast(const LayoutObject& object) {
    if constexpr (std::is_base_of_v<View, T>) {
      if (const auto* view = std::get_if<std::shared_ptr<View>>(&object)) {
        return std::dynamic_pointer_cast<T>(*view);
      }
    } else if (const auto* other = std::get_if<std::shared_ptr<T>>(&object)) {
      return *other;
    }
    return nullptr;
  }

  static std::map<std::string, Class, std::less<>>& Table();
};

}  // namespace ui
