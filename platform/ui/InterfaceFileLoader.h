#pragma once
// The layout loader of the application: reads the interface files of the bundle's Layouts folder
// (`<name>.json`), builds their objects from the classes registered in LayoutClasses, gives them
// the file's frames, masks, texts, fonts, colours, images and tags, and binds the outlets by
// name. A file that is missing, is no JSON, names an unknown class or key, gives a value of the
// wrong kind, or leaves an outlet unbound or binds it to an object of another class is a
// LayoutError naming the file and the key; nothing is bound to the owner then.
//
// A file is an object with "objects" (the top-level views, each with "class" and its properties,
// subviews under "subviews") and, when its outlets belong to whoever loads it, "ownerClass": the
// registered class of that owner. Without "ownerClass" the outlets belong to the first object.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/LayoutLoader.h"

namespace ui {

class InterfaceFileLoader : public LayoutLoader {
 public:
  static constexpr const char* kFolderName = "Layouts";
  static constexpr const char* kExtension = ".json";

  // Reads the Layouts folder of the main bundle at each load, or the folder given.
  InterfaceFileLoader() = default;
  explicit InterfaceFileLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Always builds the view or throws: a controller that names an interface expects it to exist.
  bool LoadView(ViewController& owner, std::u16string_view name) override;
  std::vector<LayoutObject> Load(std::u16string_view name, Responder* owner) override;

  // The same from the bytes of a file; `file` names it in errors.
  static std::vector<LayoutObject> LoadText(std::string_view text, const std::string& file,
                                            Responder* owner);

 private:
  std::filesystem::path Folder() const;

  std::optional<std::filesystem::path> folder_;
};

}  // namespace ui
