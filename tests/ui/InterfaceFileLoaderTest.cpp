// The interface file loader's errors: each kind of bad file names the file and the key, and
// leaves the owner's outlets untouched.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ns/Text.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

class Owner : public ui::ViewController {
 public:
  void SetTitleLabel(std::shared_ptr<ui::Label> label) { titleLabel = std::move(label); }
  std::shared_ptr<ui::Label> titleLabel;
};

constexpr const char* kGood = R"({"ownerClass": "LoaderTestOwner", "objects": [
  {"class": "View", "frame": [0, 0, 320, 499], "subviews": [
    {"class": "Label", "outlet": "titleLabel", "frame": [0, 0, 100, 20], "text": "سۆز"}]}]})";

struct ErrorCase {
  const char* what;
  std::string from;  // replaced in kGood
  std::string to;
  std::string key;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class InterfaceFileLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::LayoutClasses::AddOutlet<Owner, ui::Label>("LoaderTestOwner", "titleLabel",
                                                   &Owner::SetTitleLabel);
  }
  uitest::UiHarness ui_;
};

TEST_F(InterfaceFileLoaderTest, AGoodFileBindsItsOutlets) {
  auto owner = std::make_shared<Owner>();
  const auto objects = ui::InterfaceFileLoader::LoadText(kGood, "Good.json", owner.get());
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_NE(owner->titleLabel, nullptr);
  EXPECT_EQ(owner->titleLabel->Text(), u"سۆز");
  EXPECT_EQ(owner->titleLabel->Superview(), ui::LayoutLoader::FirstObjectAs<ui::View>(objects));
}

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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto owner = std::make_shared<Owner>();
    try {
      ui::InterfaceFileLoader::LoadText(Replace(kGood, c.from, c.to), "Bad.json", owner.get());
      ADD_FAILURE() << "no error";
    } catch (const ui::LayoutError& e) {
      EXPECT_EQ(e.File(), "Bad.json");
      EXPECT_EQ(e.Key(), c.key) << e.what();
      EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos);
    }
    EXPECT_EQ(owner->titleLabel, nullptr);
  }
}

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
