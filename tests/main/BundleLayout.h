#pragma once
// An interface file of the built bundle read as data, for tests that click the real window:
// where its views lie, by outlet or by tag, in its first object's coordinates (the frames the
// layout loader gives the views before any resizing), and a view's other values.
//
//   const maintest::BundleLayout search(UYDICT_BUNDLE_DIR, "SearchView");
//   const ui::Rect field = search.Frame("uKeyword");

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Geometry.h"

namespace maintest {

class BundleLayout {
 public:
  // Throws std::runtime_error when the file is missing or holds no object.
  BundleLayout(const std::filesystem::path& bundle, const std::string& name);

  // The first object's own frame.
  ui::Rect RootFrame() const;
  // Throw std::out_of_range naming the file when no view has the outlet or the tag.
  ui::Rect Frame(const std::string& outlet) const;
  ui::Rect FrameOfTag(int tag) const;
  const nlohmann::json& View(const std::string& outlet) const;
  // The tags of the first object's direct subviews, in file order.
  std::vector<int> SubviewTags() const;

 private:
  struct Found {
    const nlohmann::json* view = nullptr;
    ui::Point origin;  // the view's origin in the root's coordinates
  };
  template <typename Match>
  Found Find(const Match& match, const std::string& what) const;

  std::string name_;
  nlohmann::json root_;
};

}  // namespace maintest
