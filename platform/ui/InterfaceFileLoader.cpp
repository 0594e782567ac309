/*
 * Turns a JSON interface file into views and binds its named outlets to an owner. Load reads the
 * file from the interface folder and passes its text to LoadText, which builds each top-level
 * object through Builder. Builder sets properties through the ViewProperties table and records
 * every outlet it meets, while its Reader turns each wrong value into a LayoutError naming the
 * file and a key path such as "objects[0].subviews[2].frame". Outlets are checked against the
 * target class's outlet table only after all views are built, and they are set only after every
 * check passes.
 */
#include "platform/ui/InterfaceFileLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <type_traits>

#include "platform/ns/Bundle.h"
#include "platform/ns/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ui {

namespace {

using Json = nlohmann::json;

// Reads typed values out of the file; every wrong kind is an error naming the key.
class Reader {
 public:
  // Keeps a reference, not a copy, so the file string must outlive the Reader, as LoadText's
  // parameter outlives its Builder.
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    throw LayoutError(file_, key, what);
  }

  // A number too large for a double reads as infinity; no frame or size may be one.
  double Number(const Json& v, const std::string& key) const {
    if (!v.is_number()) Fail(key, "expected a number");
    const double n = v.get<double>();
    if (!std::isfinite(n)) Fail(key, "number out of range");
    return n;
  }
  double NonNegative(const Json& v, const std::string& key) const {
    const double n = Number(v, key);
    if (n < 0) Fail(key, "expected a number of 0 or more");
    return n;
  }
  int Integer(const Json& v, const std::string& key) const {
    // Integers only: 2.0 in the file is a float to the JSON library and fails here.
    if (!v.is_number_integer()) Fail(key, "expected an integer");
    // Above the signed range the value would wrap into a small one.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > INT32_MAX) {
      Fail(key, "integer out of range");
    }
    const auto n = v.get<std::int64_t>();
    // This bound catches large negative values, such as -3000000000.
    if (n < INT32_MIN || n > INT32_MAX) Fail(key, "integer out of range");
    return static_cast<int>(n);
  }
  bool Boolean(const Json& v, const std::string& key) const {
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
  }
  std::u16string Text(const Json& v, const std::string& key) const {
    if (!v.is_string()) Fail(key, "expected a string");
    return ns::Utf8ToUtf16(v.get_ref<const std::string&>());
  }
  const Json& Array(const Json& v, const std::string& key) const {
    if (!v.is_array()) Fail(key, "expected an array");
    // Returns its argument so that a check can be used inline, as BuildView does with subviews.
    return v;
  }
  const Json& Object(const Json& v, const std::string& key) const {
    if (!v.is_object()) Fail(key, "expected an object");
    return v;
  }
  std::vector<double> Numbers(const Json& v, const std::string& key, std::size_t count) const {
    // A wrong kind and a wrong length fail alike, before any element is read.
    if (!v.is_array() || v.size() != count) {
      Fail(key, "expected an array of " + std::to_string(count) + " numbers");
    }
    std::vector<double> out;
    // Each element is checked under its own key path, so a string at index 2 of "frame" fails as
    // "frame[2]".
    for (std::size_t i = 0; i < count; ++i) out.push_back(Number(v[i], Index(key, i)));
    return out;
  }
  Rect Frame(const Json& v, const std::string& key) const {
    const auto n = Numbers(v, key, 4);
    // Only width and height must be 0 or more; the origin may be negative.
    if (n[2] < 0 || n[3] < 0) Fail(key, "a negative width or height");
    return Rect(n[0], n[1], n[2], n[3]);
  }
  ui::Size SizeOf(const Json& v, const std::string& key) const {
    const auto n = Numbers(v, key, 2);
    return ui::Size{n[0], n[1]};
  }
  // "#rrggbb" or "#rrggbbaa".
  Color ColorOf(const Json& v, const std::string& key) const {
    if (!v.is_string()) Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    const auto& s = v.get_ref<const std::string&>();
    // Every character after "#" is checked as hex here, so stoi below cannot fail.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", not \"" + s + "\"");
    }
    // Each pair of hex digits is divided by 255: "#ff8000" gives red 1.0, green 128/255 (about
    // 0.502) and blue 0, with alpha 1.0 because it has only 7 characters.
    const auto part = [&s](std::size_t at) {
      return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0;
    };
    return Color::Rgba(part(1), part(3), part(5), s.size() == 9 ? part(7) : 1.0);
  }
  // {"family": "system" or a family name, "size": points}.
  Font FontOf(const Json& v, const std::string& key) const {
    Object(v, key);
    // Extra keys fail before missing ones are reported.
    CheckKeys(v, key, {"family", "size"});
    if (!v.contains("family")) Fail(Member(key, "family"), "missing");
    if (!v.contains("size")) Fail(Member(key, "size"), "missing");
    const auto family = Text(v["family"], Member(key, "family"));
    const double size = Number(v["size"], Member(key, "size"));
    if (size <= 0) Fail(Member(key, "size"), "expected a positive size");
    return family == u"system" ? Font::System(size) : Font(family, size);
  }
  // Images are the bundle's own, by plain name: a file cannot reach outside the bundle.
  std::shared_ptr<ui::Image> ImageOf(const Json& v, const std::string& key) const {
    const auto name = Text(v, key);
    // Empty names, names starting with a dot, and names with any slash or backslash fail:
    // "../logo" fails at its dot, "icons/logo" at its slash.
    const bool plain = !name.empty() && name.front() != u'.' &&
                       name.find_first_of(u"/\\") == std::u16string::npos;
    if (!plain) Fail(key, "not a plain image name");
    auto image = ui::Image::Named(name);
    if (!image) Fail(key, "no image \"" + ns::Utf16ToUtf8(name) + "\" in the bundle");
    return image;
  }
  void CheckKeys(const Json& v, const std::string& key,
                 std::initializer_list<std::string_view> known) const {
    // Stops at the first key that is not in the list and names it by its full path.
    for (const auto& [name, value] : v.items()) {
      bool found = false;
      for (const auto k : known) found = found || k == name;
      if (!found) Fail(Member(key, name), "unknown key");
    }
  }

  static std::string Member(const std::string& key, std::string_view name) {
    // An empty key is the file's root: Member("", "objects") gives "objects", and
    // Member("objects[0]", "frame") gives "objects[0].frame".
    return key.empty() ? std::string(name) : key + "." + std::string(name);
  }
  static std::string Index(const std::string& key, std::size_t i) {
    return key + "[" + std::to_string(i) + "]";
  }

 private:
  const std::string& file_;
};

// One view property: applies it and answers true, or answers false when the view's class has no
// such property.
using Apply = std::function<bool(View&, const Json&, const std::string&, const Reader&)>;

template <class T, class F>
Apply On(F f) {
  // Answers false when the view is no T, so BuildView reports the key as unknown for that class
  // instead of applying it.
  return [f](View& view, const Json& v, const std::string& key, const Reader& r) {
    auto* typed = dynamic_cast<T*>(&view);
    if (!typed) return false;
    f(*typed, v, key, r);
    return true;
  };
}

// The same property on several classes (a label's, a text field's and a text view's text).
template <class... Ts, class F>
Apply OnAny(F f) {
  return [f](View& view, const Json& v, const std::string& key, const Reader& r) {
    // Tries the classes in the listed order and stops at the first one the view casts to, so f is
    // applied once; answers false when none matches.
    return ((dynamic_cast<Ts*>(&view) && (f(*dynamic_cast<Ts*>(&view), v, key, r), true)) || ...);
  };
}

BarButtonItemStyle ItemStyle(const Json& v, const std::string& key, const Reader& r) {
  const auto s = r.Text(v, key);
  if (s == u"plain") return BarButtonItemStyle::Plain;
  if (s == u"bordered") return BarButtonItemStyle::Bordered;
  if (s == u"done") return BarButtonItemStyle::Done;
  // Fail never returns, so no value is needed after it; any other string ends here.
  r.Fail(key, "expected \"plain\", \"bordered\" or \"done\"");
}

TextAlignment Alignment(const Json& v, const std::string& key, const Reader& r) {
  const auto s = r.Text(v, key);
  if (s == u"left") return TextAlignment::Left;
  if (s == u"center") return TextAlignment::Center;
  if (s == u"right") return TextAlignment::Right;
  if (s == u"natural") return TextAlignment::Natural;
  // Matching is exact and case-sensitive: "Center" fails.
  r.Fail(key, "expected \"left\", \"center\", \"right\" or \"natural\"");
}

const std::map<std::string, Apply, std::less<>>& ViewProperties() {
  // Built once, on the first call, and shared by every later load.
  static const std::map<std::string, Apply, std::less<>> table{
      {"frame", On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetFrame(r.Frame(j, k));
       })},
      {"autoresizingMask",
       On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         const int mask = r.Integer(j, k);
         // The value must fit in six bits: 64 and -1 both fail.
         if (mask < 0 || mask > 63) r.Fail(k, "expected a mask from 0 to 63");
         v.SetAutoresizingMask(static_cast<AutoresizingMask>(mask));
       })},
      {"tag", On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetTag(r.Integer(j, k));
       })},
      {"backgroundColor",
       On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetBackgroundColor(r.ColorOf(j, k));
       })},
      {"hidden", On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetHidden(r.Boolean(j, k));
       })},
      {"alpha", On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetAlpha(r.Number(j, k));
       })},
      {"clipsToBounds",
       On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetClipsToBounds(r.Boolean(j, k));
       })},
      {"userInteractionEnabled",
       On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetUserInteractionEnabled(r.Boolean(j, k));
       })},
      {"borderWidth", On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.Layer().SetBorderWidth(r.NonNegative(j, k));
       })},
      {"borderColor", On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.Layer().SetBorderColor(r.ColorOf(j, k));
       })},
      {"cornerRadius",
       On<View>([](View& v, const Json& j, const std::string& k, const Reader& r) {
         v.Layer().SetCornerRadius(r.NonNegative(j, k));
       })},
      {"text", OnAny<Label, TextField, TextView>(
                   [](auto& v, const Json& j, const std::string& k, const Reader& r) {
                     v.SetText(r.Text(j, k));
                   })},
      {"placeholder",
       On<TextField>([](TextField& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetPlaceholder(r.Text(j, k));
       })},
      {"editable",
       On<TextView>([](TextView& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetEditable(r.Boolean(j, k));
       })},
      {"font", OnAny<Label, TextField, TextView, Button>(
                   [](auto& v, const Json& j, const std::string& k, const Reader& r) {
                     // A button has no font of its own, so the font goes to its title label.
                     if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Button>) {
                       v.TitleLabel()->SetFont(r.FontOf(j, k));
                     } else {
                       v.SetFont(r.FontOf(j, k));
                     }
                   })},
      {"textColor", OnAny<Label, TextField, TextView>(
                        [](auto& v, const Json& j, const std::string& k, const Reader& r) {
                          v.SetTextColor(r.ColorOf(j, k));
                        })},
      {"textAlignment", OnAny<Label, TextField, TextView>(
                            [](auto& v, const Json& j, const std::string& k, const Reader& r) {
                              v.SetTextAlignment(Alignment(j, k, r));
                            })},
      {"numberOfLines",
       On<Label>([](Label& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetNumberOfLines(r.Integer(j, k));
       })},
      {"title", On<Button>([](Button& v, const Json& j, const std::string& k, const Reader& r) {
         // Title and title colour are set for the normal state only.
         v.SetTitle(r.Text(j, k), ControlStates::Normal);
       })},
      {"titleColor",
       On<Button>([](Button& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetTitleColor(r.ColorOf(j, k), ControlStates::Normal);
       })},
      {"image",
       [](View& view, const Json& j, const std::string& k, const Reader& r) {
         // Written out instead of using OnAny because a button's image takes a control state and
         // an image view's does not.
         if (auto* button = dynamic_cast<Button*>(&view)) {
           button->SetImage(r.ImageOf(j, k), ControlStates::Normal);
         } else if (auto* imageView = dynamic_cast<ImageView*>(&view)) {
           imageView->SetImage(r.ImageOf(j, k));
         } else {
           return false;
         }
         return true;
       }},
      {"contentSize",
       On<ScrollView>([](ScrollView& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetContentSize(r.SizeOf(j, k));
       })},
      {"rowHeight",
       On<TableView>([](TableView& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetRowHeight(r.Number(j, k));
       })},
      {"sectionHeaderHeight",
       On<TableView>([](TableView& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetSectionHeaderHeight(r.Number(j, k));
       })},
      {"sectionFooterHeight",
       On<TableView>([](TableView& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetSectionFooterHeight(r.Number(j, k));
       })},
      {"segments", On<SegmentedControl>([](SegmentedControl& v, const Json& j,
                                           const std::string& k, const Reader& r) {
         r.Array(j, k);
         // Segments are inserted at 0, 1, 2 in array order; an element that is no string fails
         // after the earlier ones are already inserted.
         for (std::size_t i = 0; i < j.size(); ++i) {
           v.InsertSegment(r.Text(j[i], Reader::Index(k, i)), static_cast<int>(i));
         }
       })},
      {"selectedSegment", On<SegmentedControl>([](SegmentedControl& v, const Json& j,
                                                  const std::string& k, const Reader& r) {
         const int index = r.Integer(j, k);
         // -1 is accepted, as well as the index of any existing segment. The JSON library gives
         // object keys in sorted order, and "segments" sorts before "selectedSegment", so segments
         // from the same node are already inserted when this count is taken.
         if (index < -1 || index >= v.NumberOfSegments()) r.Fail(k, "no such segment");
         v.SetSelectedSegment(index);
       })},
      {"on", On<Switch>([](Switch& v, const Json& j, const std::string& k, const Reader& r) {
         v.SetOn(r.Boolean(j, k));
       })},
  };
  return table;
}

// Builds the objects of one file and collects its outlets.
class Builder {
 public:
  explicit Builder(const std::string& file) : r_(file) {}

  // One use of an outlet: the outlet name, the object it names, and the key path used in errors
  // about it.
  struct Binding {
    std::string outlet;
    LayoutObject object;
    std::string key;
  };

  // Deeper than any screen needs; the limit keeps a damaged file from exhausting the stack.
  static constexpr int kMaxDepth = 64;

  // Steps run in order: object, depth and class checks; then properties in key order, with outlets
  // noted; then subviews, after all of the view's own properties; and the class's awake hook last,
  // once the whole subtree is attached. depth counts from 0 for each top-level object, so a view
  // at depth 64, the 65th level, fails.
  std::shared_ptr<View> BuildView(const Json& node, const std::string& key, int depth = 0) {
    r_.Object(node, key);
    if (depth >= kMaxDepth) r_.Fail(key, "views nested too deeply");
    if (!node.contains("class")) r_.Fail(Reader::Member(key, "class"), "missing");
    const auto className = ns::Utf16ToUtf8(r_.Text(node["class"], Reader::Member(key, "class")));
    const auto* cls = LayoutClasses::Find(className);
    if (!cls || !cls->factory) {
      r_.Fail(Reader::Member(key, "class"), "unknown class \"" + className + "\"");
    }
    auto view = cls->factory();
    const auto& properties = ViewProperties();
    for (const auto& [name, value] : node.items()) {
      const auto at = Reader::Member(key, name);
      // These two keys are handled elsewhere: class above, and subviews after every property,
      // wherever they appear in the file.
      if (name == "class" || name == "subviews") continue;
      if (name == "outlet") {
        Note(value, at, LayoutObject(view));
      } else if (name == "items") {
        Items(*view, value, at);
      } else if (const auto it = properties.find(name);
                 it == properties.end() || !it->second(*view, value, at, r_)) {
        r_.Fail(at, "unknown key for a " + className);
      }
    }
    if (node.contains("subviews")) {
      const auto at = Reader::Member(key, "subviews");
      const auto& subviews = r_.Array(node["subviews"], at);
      for (std::size_t i = 0; i < subviews.size(); ++i) {
        view->AddSubview(BuildView(subviews[i], Reader::Index(at, i), depth + 1));
      }
    }
    if (cls->awake) cls->awake(*view);
    return view;
  }

  const std::vector<Binding>& Bindings() const { return bindings_; }
  // Lets LoadText check the root and fail with the same file name the builder uses.
  const Reader& Values() const { return r_; }

 private:
  // An outlet name, or several when one object serves as more than one outlet.
  void Note(const Json& value, const std::string& key, const LayoutObject& object) {
    // Takes a single string or an array of strings; each array entry gets its own key path, so
    // "outlet[1]" names the bad one.
    if (!value.is_array()) {
      bindings_.push_back(Binding{ns::Utf16ToUtf8(r_.Text(value, key)), object, key});
      return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      const auto at = Reader::Index(key, i);
      bindings_.push_back(Binding{ns::Utf16ToUtf8(r_.Text(value[i], at)), object, at});
    }
  }

  void Items(View& view, const Json& value, const std::string& key) {
    r_.Array(value, key);
    // Only toolbars and navigation bars take items; each gets all its items in one SetItems call
    // after they are built.
    if (auto* toolbar = dynamic_cast<Toolbar*>(&view)) {
      std::vector<std::shared_ptr<BarButtonItem>> items;
      for (std::size_t i = 0; i < value.size(); ++i) {
        items.push_back(BuildItem(value[i], Reader::Index(key, i)));
      }
      toolbar->SetItems(std::move(items));
    } else if (auto* bar = dynamic_cast<NavigationBar*>(&view)) {
      std::vector<std::shared_ptr<NavigationItem>> items;
      for (std::size_t i = 0; i < value.size(); ++i) {
        items.push_back(BuildNavigationItem(value[i], Reader::Index(key, i)));
      }
      bar->SetItems(std::move(items));
    } else {
      r_.Fail(key, "unknown key for this class");
    }
  }

  // {"title", "image", "style", "tag", "enabled", "outlet"} or {"system": "flexibleSpace"}.
  std::shared_ptr<BarButtonItem> BuildItem(const Json& node, const std::string& key) {
    r_.Object(node, key);
    // "system" must stand alone: {"system": "flexibleSpace", "title": "x"} fails on "title" as an
    // unknown key.
    if (node.contains("system")) {
      r_.CheckKeys(node, key, {"system"});
      const auto at = Reader::Member(key, "system");
      if (r_.Text(node["system"], at) != u"flexibleSpace") r_.Fail(at, "expected \"flexibleSpace\"");
      return BarButtonItem::FlexibleSpace();
    }
    r_.CheckKeys(node, key, {"title", "image", "style", "tag", "enabled", "outlet"});
    auto item = std::make_shared<BarButtonItem>();
    // The keys are checked above, so each known name meets exactly one of these tests.
    for (const auto& [name, value] : node.items()) {
      const auto at = Reader::Member(key, name);
      if (name == "title") item->SetTitle(r_.Text(value, at));
      if (name == "image") item->SetImage(r_.ImageOf(value, at));
      if (name == "style") item->SetStyle(ItemStyle(value, at, r_));
      if (name == "tag") item->SetTag(r_.Integer(value, at));
      if (name == "enabled") item->SetEnabled(r_.Boolean(value, at));
      if (name == "outlet") Note(value, at, LayoutObject(item));
    }
    return item;
  }

  // {"title", "leftItem", "rightItem", "outlet"}.
  std::shared_ptr<NavigationItem> BuildNavigationItem(const Json& node, const std::string& key) {
    r_.Object(node, key);
    r_.CheckKeys(node, key, {"title", "leftItem", "rightItem", "outlet"});
    auto item = std::make_shared<NavigationItem>();
    for (const auto& [name, value] : node.items()) {
      const auto at = Reader::Member(key, name);
      if (name == "title") item->SetTitle(r_.Text(value, at));
      // Bar button items inside a navigation item are built through BuildItem, so their outlets
      // are recorded too.
      if (name == "leftItem") item->SetLeftBarButtonItem(BuildItem(value, at));
      if (name == "rightItem") item->SetRightBarButtonItem(BuildItem(value, at));
      if (name == "outlet") Note(value, at, LayoutObject(item));
    }
    return item;
  }

  Reader r_;
  std::vector<Binding> bindings_;
};

// Interface names are plain file names: nothing that could reach outside the folder.
bool IsPlainName(std::u16string_view name) {
  // For example, "main-menu" and "Settings_2" pass, while "../x", "a.b" and a 129-character name
  // fail.
  if (name.empty() || name.size() > 128) return false;
  for (const char16_t c : name) {
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                    (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path InterfaceFileLoader::Folder() const {
  // An explicit folder_ takes the place of the main bundle's folder.
  return folder_ ? *folder_ : ns::Bundle::Main()->Folder() / kFolderName;
}

bool InterfaceFileLoader::LoadView(ViewController& owner, std::u16string_view name) {
  const auto objects = Load(name, &owner);
  // When the first object is no view this throws instead of answering false, so true is returned
  // only when a view has been set.
  auto view = FirstObjectAs<View>(objects);
  if (!view) {
    throw LayoutError(ns::Utf16ToUtf8(name) + kExtension, "objects",
                      "the first object is no view");
  }
  owner.SetView(view);
  return true;
}

std::vector<LayoutObject> InterfaceFileLoader::Load(std::u16string_view name, Responder* owner) {
  // The file name is made before the name is checked so that the error can name it.
  const std::string file = ns::Utf16ToUtf8(name) + kExtension;
  if (!IsPlainName(name)) throw LayoutError(file, "", "not a plain interface name");
  const auto path = Folder() / file;
  std::ifstream in(path, std::ios::binary);
  // Any failure to open the file reports the folder that was searched.
  if (!in) throw LayoutError(file, "", "no such interface file in " + Folder().string());
  std::ostringstream bytes;
  // Reads the whole file into memory before parsing.
  bytes << in.rdbuf();
  return LoadText(bytes.str(), file, owner);
}

std::vector<LayoutObject> InterfaceFileLoader::LoadText(std::string_view text,
                                                        const std::string& file,
                                                        Responder* owner) {
  Json root;
  try {
    // Parse errors from the JSON library become LayoutErrors with an empty key, like every other
    // failure here.
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    throw LayoutError(file, "", std::string("not JSON: ") + e.what());
  }
  Builder builder(file);
  const auto& r = builder.Values();
  r.Object(root, "");
  r.CheckKeys(root, "", {"ownerClass", "objects"});
  if (!root.contains("objects")) r.Fail("objects", "missing");
  const auto& nodes = r.Array(root["objects"], "objects");
  // An empty objects array fails, so objects.front() and nodes[0] below always exist.
  if (nodes.empty()) r.Fail("objects", "expected at least one object");

  std::vector<LayoutObject> objects;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Every view is built, and its outlets noted, before any outlet is checked.
    objects.emplace_back(builder.BuildView(nodes[i], Reader::Index("objects", i)));
  }

  // Whose outlets: the owner's, of the class the file names, or the first object's own.
  Responder* target = nullptr;
  std::string targetClass;
  std::string targetKey = "ownerClass";
  // With ownerClass, the caller's owner is the target and must be given; its class is checked
  // below through each outlet's ownerMatches.
  if (root.contains("ownerClass")) {
    targetClass = ns::Utf16ToUtf8(r.Text(root["ownerClass"], "ownerClass"));
    if (!LayoutClasses::Find(targetClass)) {
      r.Fail("ownerClass", "unknown class \"" + targetClass + "\"");
    }
    if (!owner) r.Fail("ownerClass", "loaded without an owner");
    target = owner;
  } else {
    // Without ownerClass, the first view is its own owner; its class key exists and was read as
    // text, since BuildView succeeded on it.
    targetClass = ns::Utf16ToUtf8(r.Text(nodes[0]["class"], "objects[0].class"));
    targetKey = "objects[0].class";
    target = std::get<std::shared_ptr<View>>(objects.front()).get();
  }
  // Find cannot return null here: ownerClass was checked above, and the first object's class was
  // found when that object was built.
  const auto& outlets = LayoutClasses::Find(targetClass)->outlets;

  // Checked in full before anything is bound, so that a bad file leaves the owner untouched.
  std::map<std::string, const Builder::Binding*, std::less<>> given;
  // For example, if the class has outlets "title" and "list" and the file binds "title" twice, the
  // second binding fails here under its own key path; if the file binds only "title", the next
  // loop fails for "list".
  for (const auto& binding : builder.Bindings()) {
    const auto it = outlets.find(binding.outlet);
    if (it == outlets.end()) {
      r.Fail(binding.key, "\"" + binding.outlet + "\" is no outlet of " + targetClass);
    }
    if (!given.emplace(binding.outlet, &binding).second) {
      r.Fail(binding.key, "outlet \"" + binding.outlet + "\" is bound twice");
    }
  }
  for (const auto& [outlet, entry] : outlets) {
    if (!given.count(outlet)) {
      r.Fail(targetKey, "outlet \"" + outlet + "\" of " + targetClass + " is not bound");
    }
  }
  for (const auto& [outlet, binding] : given) {
    const auto& entry = outlets.find(outlet)->second;
    // The owner check runs once for each bound outlet, against that outlet's own entry.
    if (!entry.ownerMatches(*target)) {
      r.Fail(targetKey, "the owner is no " + targetClass);
    }
    if (!entry.objectMatches(binding->object)) {
      r.Fail(binding->key, "outlet \"" + outlet + "\" wants a " + entry.typeName);
    }
  }
  // Outlets are set in outlet-name order, since given is a sorted map.
  for (const auto& [outlet, binding] : given) outlets.find(outlet)->second.set(*target, binding->object);
  return objects;
}

}  // namespace ui
