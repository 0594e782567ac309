/*
 * Builds the settings screen from its interface file, whose loaded objects reach the outlet fields
 * through the setters registered in RegisterLayoutClass. ViewDidLoad dereferences those outlets,
 * so they must be set by then. It localizes the bar title and labels, swaps fonts in shaped-Arabic
 * mode, saves the segment titles, selects a segment from the search-all flag, and attaches and
 * reloads the table. A segment change runs OnSegmentChanged, which sets the global flag, persists
 * it to user defaults and passes it to the registered change action. ReleaseDesignerOutlets drops
 * all seven outlet references.
 */
#include "app/screens/SettingViewController.h"

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/views/UiStyleHelper.h"
#include "platform/ns/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "script/DisplayScript.h"
#include "script/TextUtil.h"

namespace uydict {

namespace {
constexpr const char* kClassName = "SettingViewController";
}  // namespace

SettingViewController::SettingViewController()
    : ui::ViewController(std::u16string(Texts::SettingViewLayout)) {
  RegisterLayoutClass();
}

// Each string must match an outlet name in the interface file; the object found under that name is
// handed to the paired setter.
void SettingViewController::RegisterLayoutClass() {
  using S = SettingViewController;
  ui::LayoutClasses::AddOutlet<S, ui::NavigationBar>(kClassName, "uActionBar", &S::SetuActionBar);
  ui::LayoutClasses::AddOutlet<S, ui::Switch>(kClassName, "uSwitch1", &S::SetuSwitch1);
  ui::LayoutClasses::AddOutlet<S, ui::Label>(kClassName, "uOptionLebel1", &S::SetuOptionLebel1);
  ui::LayoutClasses::AddOutlet<S, ui::SegmentedControl>(kClassName, "uSegment1",
                                                        &S::SetuSegment1);
  ui::LayoutClasses::AddOutlet<S, ui::TableView>(kClassName, "uTableView", &S::SetuTableView);
  ui::LayoutClasses::AddOutlet<S, ui::Label>(kClassName, "uCopyRight", &S::SetuCopyRight);
  ui::LayoutClasses::AddOutlet<S, ui::Label>(kClassName, "uCopyRight2", &S::SetuCopyRight2);
}

void SettingViewController::ViewDidLoad() {
  ui::ViewController::ViewDidLoad();
  uSegment1_->AddTarget(this, ui::ControlEvent::ValueChanged,
                        [this](ui::Control& sender) { OnSegmentChanged(sender); });

  // A bar with no items keeps the title the interface file gave it.
  if (!uActionBar_->Items().empty()) {
    uActionBar_->Items().front()->SetTitle(TextUtil::Localize(Globals::SettingsTitle()));
  }
  // Localize is applied in place to each label's current text, so the interface file's text is the
  // input.
  for (const auto& label : {uCopyRight_, uCopyRight2_, uOptionLebel1_}) {
    label->SetText(TextUtil::Localize(label->Text()));
  }
  // Only shaped-Arabic mode replaces fonts; every other mode keeps the interface file's fonts.
  if (Globals::ScriptMode() == DisplayScript::ShapedArabic) {
    ui::TextAttributes title = uActionBar_->TitleTextAttributes();
    title.font = Globals::TitleFont();
    uActionBar_->SetTitleTextAttributes(title);
    uOptionLebel1_->SetFont(Globals::LabelFont());
    uCopyRight_->SetFont(Globals::LabelFont());
    uCopyRight2_->SetFont(Globals::SmallFont());
  }
  UiStyleHelper::StyleLabel(*uCopyRight_);
  UiStyleHelper::StyleLabel(*uCopyRight2_);

  // Cleared first so a repeated load does not append a second set of titles; index i here is
  // paired with segment subview i in ConvertSegmentLabels.
  segmentTitles_.clear();
  for (int i = 0; i < uSegment1_->NumberOfSegments(); ++i) {
    segmentTitles_.push_back(uSegment1_->TitleForSegment(i));
  }
  ConvertSegmentLabels(*uSegment1_);
  // Segment 0 means search all; OnSegmentChanged reads the selection back with the same mapping.
  uSegment1_->SetSelectedSegment(Globals::SearchAllDictionaries() ? 0 : 1);
  ui::Rect frame = uSegment1_->Frame();
  // Only the height changes, to kSegmentHeight (25); origin and width stay as laid out.
  frame.size.height = kSegmentHeight;
  uSegment1_->SetFrame(frame);

  // The delegate keeps a raw pointer to this screen, so it must not be used after the screen is
  // gone.
  uTableView_->SetSource(std::make_shared<SettingSource>(*this));
  uTableView_->SetDelegate(std::make_shared<SettingDelegate>(*this));
  // Our table asks its source only when told to.
  uTableView_->ReloadData();
}

void SettingViewController::ViewWillAppear(bool animated) {
  ui::ViewController::ViewWillAppear(animated);
}

void SettingViewController::ViewDidAppear(bool animated) {
  ui::ViewController::ViewDidAppear(animated);
  // ViewDidAppear runs on every appearance, possibly after ReleaseDesignerOutlets has emptied the
  // outlet, hence the null check.
  if (uSegment1_) ConvertSegmentLabels(*uSegment1_);
}

void SettingViewController::DidReceiveMemoryWarning() {
  ui::ViewController::DidReceiveMemoryWarning();
}

// Walks two levels: subview i of the control is taken as segment i, and each label inside it is
// centred, given localized text and the small font.
void SettingViewController::ConvertSegmentLabels(ui::SegmentedControl& control) {
  const auto& segments = control.Subviews();
  for (std::size_t i = 0; i < segments.size(); ++i) {
    for (const auto& subview : segments[i]->Subviews()) {
      auto* label = dynamic_cast<ui::Label*>(subview.get());
      if (!label) continue;
      label->SetTextAlignment(ui::TextAlignment::Center);
      // Other controls than ours have no kept titles: their current text is the source.
      const bool kept = &control == uSegment1_.get() && i < segmentTitles_.size();
      label->SetText(TextUtil::Localize(kept ? segmentTitles_[i] : label->Text()));
      label->SetFont(Globals::SmallFont());
    }
  }
}

// Relabels, then keeps the in-memory flag, the stored value under SearchAllKey (flushed with
// Synchronize) and the registered action in step with the new selection.
void SettingViewController::OnSegmentChanged(ui::Control& /*sender*/) {
  ConvertSegmentLabels(*uSegment1_);
  const bool searchAll = uSegment1_->SelectedSegment() == 0;
  Globals::SetSearchAllDictionaries(searchAll);
  const auto defaults = ns::UserDefaults::Standard();
  defaults->SetBool(Texts::SearchAllKey, searchAll);
  defaults->Synchronize();
  Globals::SearchAllChangedAction()(searchAll);
}

// Afterwards every outlet accessor returns null.
void SettingViewController::ReleaseDesignerOutlets() {
  uActionBar_.reset();
  uSwitch1_.reset();
  uOptionLebel1_.reset();
  uSegment1_.reset();
  uTableView_.reset();
  uCopyRight_.reset();
  uCopyRight2_.reset();
}

}  // namespace uydict
