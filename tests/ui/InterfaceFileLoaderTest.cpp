// The interface file loader: what good files build (outlets, tables' heights, text controls,
// segments in the file's order), and its errors: each kind of bad file names the file and the
// key, and leaves the owner's outlets untouched.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ns/Text.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

// Target for the file's outlet: SetUp registers SetTitleLabel under the owner class name, and
// titleLabel stays null unless a load binds it, which the error tests check.
class Owner : public ui::ViewController {
 public:
  void SetTitleLabel(std::shared_ptr<ui::Label> label) { titleLabel = std::move(label); }
  std::shared_ptr<ui::Label> titleLabel;
};

// The valid file every error case is made from: a registered owner class, one root view, and one
// label bound to the titleLabel outlet.
constexpr const char* kGood = R"({"ownerClass": "LoaderTestOwner", "objects": [
  {"class": "View", "frame": [0, 0, 320, 499], "subviews": [
    {"class": "Label", "outlet": "titleLabel", "frame": [0, 0, 100, 20], "text": "سۆز"}]}]})";

struct ErrorCase {
  const char* what;
  std::string from;  // replaced in kGood
  std::string to;
  // Expected key path of the error, indices in brackets and names joined by dots; empty when the
  // file is not JSON at all.
  std::string key;
};

// Replaces only the first occurrence. When the pattern is absent a failure is recorded and the
// text returned unchanged, so a case no longer matching kGood fails rather than quietly loading
// the good file.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class InterfaceFileLoaderTest : public testing::Test {
 protected:
  // Runs before each test, since every load of kGood names this owner class and its outlet.
  void SetUp() override {
    ui::LayoutClasses::AddOutlet<Owner, ui::Label>("LoaderTestOwner", "titleLabel",
                                                   &Owner::SetTitleLabel);
  }
  uitest::UiHarness ui_;
};

TEST_F(InterfaceFileLoaderTest, AGoodFileBindsItsOutlets) {
  auto owner = std::make_shared<Owner>();
  const auto objects = ui::InterfaceFileLoader::LoadText(kGood, "Good.json", owner.get());
  // One top-level object; the bound label is a subview of that root view, nested as in the file.
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_NE(owner->titleLabel, nullptr);
  EXPECT_EQ(owner->titleLabel->Text(), u"سۆز");
  EXPECT_EQ(owner->titleLabel->Superview(), ui::LayoutLoader::FirstObjectAs<ui::View>(objects));
}

// Distinct values 37, 34 and 25, so a key read into the wrong property shows; a file without
// ownerClass loads with a null owner.
TEST_F(InterfaceFileLoaderTest, ATableTakesItsRowAndSectionHeights) {
  const auto objects = ui::InterfaceFileLoader::LoadText(
      R"({"objects": [{"class": "TableView", "frame": [0, 0, 320, 400], "rowHeight": 37,
          "sectionHeaderHeight": 34, "sectionFooterHeight": 25}]})",
      "Table.json", nullptr);
  const auto table = ui::LayoutLoader::FirstObjectAs<ui::TableView>(objects);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowHeight(), 37);
  EXPECT_EQ(table->SectionHeaderHeight(), 34);
  EXPECT_EQ(table->SectionFooterHeight(), 25);
}

TEST_F(InterfaceFileLoaderTest, EachBadFileNamesTheFileAndTheKey) {
  // Each case is kGood after one edit. Removing "]}]}" truncates the JSON, which then has no key.
  // Dropping the outlet leaves the owner's registered outlet unbound, reported at ownerClass.
  // Renaming "objects" reports the unknown top-level key "object". The tag value is the largest
  // unsigned 64-bit integer, beyond any signed 64-bit one.
  const std::vector<ErrorCase> cases{
      {"not JSON", "]}]}", "", ""},
      {"unknown class", R"("class": "Label")", R"("class": "Lable")",
       "objects[0].subviews[0].class"},
      {"unknown key", R"("text")", R"("txt")", "objects[0].subviews[0].txt"},
      {"key of another class", R"("text")", R"("rowHeight")", "objects[0].subviews[0].rowHeight"},
      {"wrong kind", R"("frame": [0, 0, 100, 20])", R"("frame": "0 0 100 20")",
       "objects[0].subviews[0].frame"},
      {"wrong count", R"([0, 0, 100, 20])", R"([0, 0, 100])", "objects[0].subviews[0].frame"},
      {"text as number", R"("text": "سۆز")", R"("text": 5)", "objects[0].subviews[0].text"},
      {"unknown outlet", R"("outlet": "titleLabel")", R"("outlet": "titelLabel")",
       "objects[0].subviews[0].outlet"},
      {"unbound outlet", R"("outlet": "titleLabel", )", "", "ownerClass"},
      {"mistyped outlet", R"("class": "Label", "outlet": "titleLabel", "frame": [0, 0, 100, 20], "text": "سۆز")",
       R"("class": "View", "outlet": "titleLabel")",
       "objects[0].subviews[0].outlet"},
      {"unknown owner", R"("LoaderTestOwner")", R"("NoSuchOwner")", "ownerClass"},
      {"no objects", R"("objects")", R"("object")", "object"},
      {"integer past the signed range", R"("text": "سۆز")", R"("tag": 18446744073709551615)",
       "objects[0].subviews[0].tag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto owner = std::make_shared<Owner>();
    // Only LayoutError is caught; any other exception escapes and fails the test, and a load that
    // returns normally is reported as a failure.
    try {
      ui::InterfaceFileLoader::LoadText(Replace(kGood, c.from, c.to), "Bad.json", owner.get());
      ADD_FAILURE() << "no error";
    } catch (const ui::LayoutError& e) {
      EXPECT_EQ(e.File(), "Bad.json");
      EXPECT_EQ(e.Key(), c.key) << e.what();
      // The message must carry the file name too, not only File().
      EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos);
    }
    // Checked on both paths: a rejected file leaves the owner's outlet null.
    EXPECT_EQ(owner->titleLabel, nullptr);
  }
}

TEST_F(InterfaceFileLoaderTest, ImagesByPathAndViewsNestedWithoutEndAreErrors) {
  std::string nested = R"({"class": "View"})";
  // Wrapped 100 times, giving 101 nested views.
  for (int i = 0; i < 100; ++i) nested = R"({"class": "View", "subviews": [)" + nested + "]}";
  const struct {
    std::string file;
    std::string key;  // or how it begins
  } cases[] = {
      {R"({"objects": [{"class": "ImageView", "image": "../../Outside"}]})", "objects[0].image"},
      {R"({"objects": [{"class": "ImageView", "image": "/tmp/x.png"}]})", "objects[0].image"},
      {R"({"objects": [)" + nested + "]}", "objects[0].subviews[0].subviews[0]"},
  };
  // Relative paths climbing out and absolute paths are both rejected at the image key; for the
  // nesting only the key's start is fixed, so any depth at or below
  // objects[0].subviews[0].subviews[0] passes.
  for (const auto& c : cases) {
    try {
      ui::InterfaceFileLoader::LoadText(c.file, "Odd.json", nullptr);
      ADD_FAILURE() << "no error: " << c.file.substr(0, 60);
    } catch (const ui::LayoutError& e) {
      // For the image cases the prefix is the whole key.
      EXPECT_EQ(e.Key().substr(0, c.key.size()), c.key);
      EXPECT_EQ(e.File(), "Odd.json");
    }
  }
}

// Hex colors become components from 0 to 1, so "#ff0000" is Rgba(1, 0, 0); font sizes and border
// values come out as given.
TEST_F(InterfaceFileLoaderTest, TextFieldsAndTextViewsTakeTheirTextStyleAndBorder) {
  constexpr const char* kText = R"({"objects": [{"class": "View", "subviews": [
    {"class": "TextField", "frame": [0, 0, 200, 31], "placeholder": "سۆز", "text": "ئا",
     "font": {"family": "system", "size": 17}, "textAlignment": "right", "textColor": "#ff0000",
     "borderWidth": 1, "borderColor": "#00ff00", "cornerRadius": 5},
    {"class": "TextView", "frame": [0, 40, 200, 100], "text": "قۇر", "editable": false,
     "font": {"family": "system", "size": 13}, "textAlignment": "center",
     "textColor": "#0000ff"}]}]})";
  const auto root = ui::LayoutLoader::FirstObjectAs<ui::View>(
      ui::InterfaceFileLoader::LoadText(kText, "Text.json", nullptr));
  ASSERT_NE(root, nullptr);
  // Subviews keep the file's order, field at index 0 and text view at index 1; at() throws if
  // either is missing.
  const auto field = std::dynamic_pointer_cast<ui::TextField>(root->Subviews().at(0));
  const auto view = std::dynamic_pointer_cast<ui::TextView>(root->Subviews().at(1));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(field->Text(), u"ئا");
  EXPECT_EQ(field->Placeholder(), u"سۆز");
  EXPECT_EQ(field->Font().PointSize(), 17);
  EXPECT_EQ(field->TextAlignment(), ui::TextAlignment::Right);
  EXPECT_EQ(field->TextColor(), ui::Color::Rgba(1, 0, 0));
  EXPECT_EQ(field->Layer().BorderWidth(), 1);
  EXPECT_EQ(field->Layer().BorderColor(), ui::Color::Rgba(0, 1, 0));
  EXPECT_EQ(field->Layer().CornerRadius(), 5);
  EXPECT_EQ(view->Text(), u"قۇر");
  EXPECT_FALSE(view->Editable());
  EXPECT_EQ(view->Font().PointSize(), 13);
  EXPECT_EQ(view->TextAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(view->TextColor(), ui::Color::Rgba(0, 0, 1));

  // A property of the other text control is no property of this one.
  try {
    // Turning the text view's "editable" into "placeholder" must fail at subviews[1]: keys are
    // checked per class, not against every text control.
    ui::InterfaceFileLoader::LoadText(Replace(kText, R"("editable")", R"("placeholder")"),
                                      "Text.json", nullptr);
    ADD_FAILURE() << "no error";
  } catch (const ui::LayoutError& e) {
    EXPECT_EQ(e.Key(), "objects[0].subviews[1].placeholder");
  }
}

// The placeholder label is hidden while committed or marked text is present, shown again when both
// are empty, and hidden whenever the placeholder itself is empty, even with no text.
TEST_F(InterfaceFileLoaderTest, AFieldShowsItsPlaceholderOnlyWhileEmpty) {
  auto field = ui::View::Create<ui::TextField>(ui::Rect(0, 0, 200, 31));
  field->SetPlaceholder(u"سۆز");
  const auto placeholder = field->PlaceholderLabel();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_FALSE(placeholder->Hidden());
  field->InsertText(u"ا");  // typing
  EXPECT_TRUE(placeholder->Hidden());
  field->DeleteBackward();
  EXPECT_FALSE(placeholder->Hidden());
  field->SetMarkedText(u"n", {1, 0});  // composing, nothing committed yet
  EXPECT_TRUE(placeholder->Hidden());
  // Empty marked text cancels the composition, leaving the field empty again.
  field->SetMarkedText(u"", {0, 0});
  EXPECT_FALSE(placeholder->Hidden());
  field->SetText(u"ب");  // in code
  EXPECT_TRUE(placeholder->Hidden());
  field->SetText(u"");
  field->SetPlaceholder(u"");
  EXPECT_TRUE(placeholder->Hidden());
}

// Each segment gets an equal share of the frame width, 300 / 3 = 100, so segment i starts at 100 *
// i in file order, whatever script its title uses.
TEST_F(InterfaceFileLoaderTest, ASegmentedControlKeepsTheFilesOrderOfSegments) {
  const auto control = ui::LayoutLoader::FirstObjectAs<ui::SegmentedControl>(
      ui::InterfaceFileLoader::LoadText(
          R"({"objects": [{"class": "SegmentedControl", "frame": [0, 0, 300, 29],
              "segments": ["ئۇيغۇرچە", "Latin", "Кирил"], "selectedSegment": 1}]})",
          "Segments.json", nullptr));
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->NumberOfSegments(), 3);
  // Frames are read only after layout has run.
  control->LayoutIfNeeded();
  const std::u16string titles[] = {u"ئۇيغۇرچە", u"Latin", u"Кирил"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(control->TitleForSegment(i), titles[i]);
    EXPECT_EQ(control->SegmentView(i)->Frame().X(), 100 * i) << "left to right in the file's";
  }
  EXPECT_EQ(control->SelectedSegment(), 1);
  // The selected segment is filled with the tint and titled in white; the others keep tint-colored
  // titles.
  EXPECT_EQ(control->SegmentView(1)->BackgroundColor(), control->TintColor());
  EXPECT_EQ(control->SegmentLabel(1)->TextColor(), ui::Color::WhiteColor());
  EXPECT_EQ(control->SegmentLabel(0)->TextColor(), control->TintColor());
}

// A valid file is written one level above the loader's folder, so "../Outside" would bind the
// outlet if the path were followed; the final null check shows it was not. Each name reports
// itself plus ".json" as the file, ".json" alone for the empty name.
TEST_F(InterfaceFileLoaderTest, AMissingFileOrAPathIsAnErrorNamingIt) {
  const auto folder = ui_.Folder() / "Layouts";
  std::filesystem::create_directories(folder);
  std::ofstream(ui_.Folder() / "Outside.json") << kGood;
  ui::InterfaceFileLoader loader(folder);
  auto owner = std::make_shared<Owner>();
  for (const auto* name : {u"Missing", u"../Outside", u"", u"a/b"}) {
    try {
      loader.Load(name, owner.get());
      ADD_FAILURE() << "no error";
    } catch (const ui::LayoutError& e) {
      EXPECT_EQ(e.File(), ns::Utf16ToUtf8(name) + ".json");
    }
  }
  EXPECT_EQ(owner->titleLabel, nullptr);
}

}  // namespace
