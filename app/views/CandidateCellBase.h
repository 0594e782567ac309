#pragma once
// What the two result cells share: the three label outlets (bound by name when a cell comes from
// its interface file) and their setters, and the loading of a cell from its file. Each direction
// is a class of its own, so that a table's reuse check can tell them apart.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextAlignment.h"

namespace uydict {

class CandidateCellBase : public ui::TableViewCell {
 public:
  CandidateCellBase(const ui::Rect& frame, std::u16string reuseIdentifier);
  ~CandidateCellBase() override;

  // Outlets: the headword, its pronunciation, its definition.
  std::shared_ptr<ui::Label> labelKeyword;
  std::shared_ptr<ui::Label> labelPronounce;
  std::shared_ptr<ui::Label> labelMeaning;

  void SetKeyword(std::u16string text);
  void SetMeaning(std::u16string text);
  void SetPronounce(std::u16string text);
  void SetKeywordAlignment(ui::TextAlignment alignment);
  void SetMeaningAlignment(ui::TextAlignment alignment);
  void SetMeaningFont(ui::Font font);
  void SetKeywordFont(ui::Font font);
  void SetPronounceFont(ui::Font font);
  void SetPronounceHidden(bool hidden);

  // Takes the three labels out of the cell and forgets them.
  void ReleaseDesignerOutlets();

  // The outlets' setters, for the interface file.
  void SetLabelKeyword(std::shared_ptr<ui::Label> label) { labelKeyword = std::move(label); }
  void SetLabelPronounce(std::shared_ptr<ui::Label> label) { labelPronounce = std::move(label); }
  void SetLabelMeaning(std::shared_ptr<ui::Label> label) { labelMeaning = std::move(label); }

 protected:
  // Makes `Cell` known to interface files under its file's name (the cell's reuse identifier
  // too), with the three outlets. Idempotent.
  template <class Cell>
  static void RegisterCell(std::u16string_view name) {
    const std::string className(name.begin(), name.end());
    ui::LayoutClasses::RegisterView(
        className,
        [name] { return ui::View::Create<Cell>(ui::Rect(0, 0, 320, 60), std::u16string(name)); },
        [](ui::View& cell) { static_cast<CandidateCellBase&>(cell).MoveLabelsIntoContent(); });
    ui::LayoutClasses::AddOutlet(className, "labelKeyword", &CandidateCellBase::SetLabelKeyword);
    ui::LayoutClasses::AddOutlet(className, "labelPronounce",
                                 &CandidateCellBase::SetLabelPronounce);
    ui::LayoutClasses::AddOutlet(className, "labelMeaning", &CandidateCellBase::SetLabelMeaning);
  }

  // The first object of the interface file `name`, loaded through the installed loader; a
  // LayoutError when there is no loader or the file gives no such cell.
  template <class Cell>
  static std::shared_ptr<Cell> Load(std::u16string_view name) {
    Cell::RegisterLayoutClass();
    const std::string file = std::string(name.begin(), name.end()) + ".json";
    const auto loader = ui::LayoutLoader::Installed();
    if (!loader) throw ui::LayoutError(file, "", "no interface loader is installed");
    auto cell = ui::LayoutLoader::FirstObjectAs<Cell>(loader->Load(name, nullptr));
    if (!cell) {
      throw ui::LayoutError(file, "objects[0]",
                            "the first object is no " + std::string(name.begin(), name.end()));
    }
    return cell;
  }

 private:
  // The file's labels are the cell's own subviews; they belong in its content view, at the same
  // frames, so that editing and the selection highlight treat them as content.
  void MoveLabelsIntoContent();
};

}  // namespace uydict
