/*
 * Reads one interface file of the bundle, `Layouts/<name>.json`, and keeps its first object as the
 * root view. `Frame`, `FrameOfTag` and `View` all go through `Find`, a depth-first walk over
 * nested `subviews`. The walk adds up each ancestor's frame origin, so a view's origin comes out
 * in root coordinates. The root's own origin is not added, and `RootFrame` alone reports it.
 */
#include "tests/main/BundleLayout.h"

#include <fstream>
#include <stdexcept>

namespace maintest {

namespace {

// "frame" is read as four numbers: x, y, width and height. `at` throws when the key or an element
// is missing.
ui::Rect FrameOf(const nlohmann::json& view) {
  const auto& f = view.at("frame");
  return ui::Rect(f.at(0).get<double>(), f.at(1).get<double>(), f.at(2).get<double>(),
                  f.at(3).get<double>());
}

// An outlet may be one string or an array of names; any other type matches nothing.
bool HasOutlet(const nlohmann::json& view, const std::string& outlet) {
  const auto it = view.find("outlet");
  if (it == view.end()) return false;
  if (it->is_string()) return *it == outlet;
  if (it->is_array()) {
    for (const auto& name : *it) {
      if (name == outlet) return true;
    }
  }
  return false;
}

}  // namespace

BundleLayout::BundleLayout(const std::filesystem::path& bundle, const std::string& name) : name_(name) {
  const auto path = bundle / "Layouts" / (name + ".json");
  std::ifstream in(path);
  if (!in) throw std::runtime_error("no interface file " + path.string());
  const auto file = nlohmann::json::parse(in);
  const auto objects = file.find("objects");
  // An empty or non-array "objects" fails here, so `root_` is always a JSON object afterwards.
  if (objects == file.end() || !objects->is_array() || objects->empty()) {
    throw std::runtime_error(path.string() + " holds no object");
  }
  root_ = objects->front();
}

ui::Rect BundleLayout::RootFrame() const { return FrameOf(root_); }

template <typename Match>
BundleLayout::Found BundleLayout::Find(const Match& match, const std::string& what) const {
  // Depth first, each subview's frame in its parent's coordinates.
  std::vector<Found> pending{{&root_, ui::Point{0, 0}}};
  while (!pending.empty()) {
    const Found here = pending.back();
    pending.pop_back();
    const auto subviews = here.view->find("subviews");
    if (subviews == here.view->end()) continue;
    for (const auto& view : *subviews) {
      // A view without a frame adds no offset. Example: a parent at (10, 20) with a child framed
      // at (5, 5) gives the child the origin (15, 25).
      const ui::Rect frame = view.contains("frame") ? FrameOf(view) : ui::Rect();
      const Found found{&view, ui::Point{here.origin.x + frame.origin.x, here.origin.y + frame.origin.y}};
      // A parent's subviews are all tested before any deeper view. With duplicate outlets or tags,
      // the first hit in this order wins.
      if (match(view)) return found;
      pending.push_back(found);
    }
  }
  throw std::out_of_range(name_ + ": no view with " + what);
}

ui::Rect BundleLayout::Frame(const std::string& outlet) const {
  const auto found = Find([&](const nlohmann::json& v) { return HasOutlet(v, outlet); }, "outlet " + outlet);
  // The summed origin replaces the view's own x and y; only its size is kept.
  return ui::Rect(found.origin, FrameOf(*found.view).size);
}

ui::Rect BundleLayout::FrameOfTag(int tag) const {
  // Untagged views read as -1, so `FrameOfTag(-1)` finds the first untagged view.
  const auto found = Find([&](const nlohmann::json& v) { return v.value("tag", -1) == tag; },
                          "tag " + std::to_string(tag));
  return ui::Rect(found.origin, FrameOf(*found.view).size);
}

const nlohmann::json& BundleLayout::View(const std::string& outlet) const {
  return *Find([&](const nlohmann::json& v) { return HasOutlet(v, outlet); }, "outlet " + outlet).view;
}

std::vector<int> BundleLayout::SubviewTags() const {
  std::vector<int> tags;
  if (const auto subviews = root_.find("subviews"); subviews != root_.end()) {
    for (const auto& view : *subviews) {
      // `get<int>` throws when a tag is not a number.
      if (view.contains("tag")) tags.push_back(view.at("tag").get<int>());
    }
  }
  return tags;
}

}  // namespace maintest
