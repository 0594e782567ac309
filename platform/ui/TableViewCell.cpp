/*
 * Builds a table row out of plain views: a content view holding labels made on first request, a
 * selection background, a bottom separator, a delete control and a delete confirmation button,
 * plus an optional drawn chevron. The constructors make only the content view; InstallParts adds
 * the other parts once a shared pointer owns the cell, which it checks on moving to a superview,
 * in the part accessors and before any layout. Setters store a flag and then either refresh the
 * selection background's alpha or lay out again, now or on the next pass, and LayoutSubviews
 * places every part from those flags and the bounds. The delete buttons report taps to the
 * superview when it is a TableView.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimation.h"

namespace ui {

namespace {
constexpr Color kSeparatorColor = Color::Rgba(0.78, 0.78, 0.8);
constexpr Color kSelectionColor = Color::White(0.85);
constexpr Color kDeleteColor = Color::Rgba(1, 0.23, 0.19);
constexpr Color kChevronColor = Color::Rgba(0.78, 0.78, 0.8);
constexpr Size kChevronSize{8, 13};
constexpr double kDeleteDotSize = 22;
// Between the value-1 style's text label and its detail.
constexpr double kValue1Gap = 8;

// Projects the point onto the segment, with t clamped to 0..1 so the nearest point stays between
// the ends. With a=(0,0), b=(10,0) and p=(15,3), t is 1.5, clamped to 1, giving hypot(5, 3) ≈
// 5.83.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// One premultiplied ARGB word of `color` at coverage `alpha`.
std::uint32_t Pixel(const Color& color, double alpha) {
  // Colour channels are multiplied by coverage, so the word is premultiplied. Red 0.78 at coverage
  // 0.5 gives lround(0.39 * 255) = 99.
  const auto channel = [alpha](double value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value * alpha, 0.0, 1.0) * 255));
  };
  // Alpha is the coverage itself, shifted into the top byte.
  return channel(1) << 24 | channel(color.red) << 16 | channel(color.green) << 8 |
         channel(color.blue);
}
}  // namespace

// A delegating constructor can take no other member initializers, so the style is assigned in the
// body. The frame is 320 by kDefaultHeight.
TableViewCell::TableViewCell(TableViewCellStyle style, std::u16string reuseIdentifier)
    : TableViewCell(Rect(0, 0, 320, kDefaultHeight), std::move(reuseIdentifier)) {
  style_ = style;
}

TableViewCell::TableViewCell(const Rect& frame, std::u16string reuseIdentifier)
    : View(frame),
      style_(TableViewCellStyle::Default),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(View::Create<View>(Rect(Point{}, frame.size))) {
  SetBackgroundColor(Color::WhiteColor());
  // Lets the content view follow the cell's size before its first layout.
  contentView_->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
}

TableViewCell::~TableViewCell() = default;

// Subviews need the cell's shared owner, which its constructor does not have yet.
void TableViewCell::InstallParts() {
  // Does nothing until a shared pointer owns the cell, so a later call still installs the parts;
  // partsInstalled_ keeps it to one run.
  if (partsInstalled_ || weak_from_this().expired()) return;
  partsInstalled_ = true;
  selectedBackgroundView_ = View::Create<View>(Bounds());
  selectedBackgroundView_->SetBackgroundColor(kSelectionColor);
  selectedBackgroundView_->SetUserInteractionEnabled(false);
  // The selection background sits at index 0, beneath the content view at index 1.
  InsertSubviewAt(selectedBackgroundView_, 0);
  InsertSubviewAt(contentView_, 1);
  separator_ = View::Create<View>();
  separator_->SetBackgroundColor(kSeparatorColor);
  separator_->SetUserInteractionEnabled(false);
  AddSubview(separator_);

  // The button handlers capture a weak pointer, because the cell owns the buttons and a strong
  // capture would keep the cell alive through its own subviews.
  const std::weak_ptr<TableViewCell> weak =
      std::static_pointer_cast<TableViewCell>(Shared());
  deleteControl_ = Button::WithType(ButtonType::Custom);
  deleteDot_ = View::Create<View>(Rect(8, 0, kDeleteDotSize, kDeleteDotSize));
  const auto& dot = deleteDot_;
  dot->SetBackgroundColor(kDeleteColor);
  dot->Layer().SetCornerRadius(kDeleteDotSize / 2);
  dot->SetUserInteractionEnabled(false);
  // A 12 by 2.5 white bar centred in the 22-point dot: x runs from 5 to 17 and y from 9.75 to
  // 12.25, both centred on 11.
  auto bar = View::Create<View>(Rect(5, kDeleteDotSize / 2 - 1.25, kDeleteDotSize - 10, 2.5));
  bar->SetBackgroundColor(Color::WhiteColor());
  bar->SetUserInteractionEnabled(false);
  dot->AddSubview(bar);
  deleteControl_->AddSubview(dot);
  deleteControl_->SetHidden(true);
  // A tap reaches the table only if the cell still exists and its superview is a TableView;
  // otherwise it does nothing.
  deleteControl_->AddTarget(this, ControlEvent::TouchUpInside, [weak](Control&) {
    const auto cell = weak.lock();
    if (!cell) return;
    if (const auto table = cell->Table()) table->DeleteControlTapped(*cell);
  });
  AddSubview(deleteControl_);

  deleteButton_ = Button::WithType(ButtonType::Custom);
  deleteButton_->SetBackgroundColor(kDeleteColor);
  deleteButton_->SetTitleColor(Color::WhiteColor(), ControlStates::Normal);
  deleteButton_->SetHidden(true);
  deleteButton_->AddTarget(this, ControlEvent::TouchUpInside, [weak](Control&) {
    const auto cell = weak.lock();
    if (!cell) return;
    if (const auto table = cell->Table()) table->DeleteConfirmed(*cell);
  });
  AddSubview(deleteButton_);
  // Applies any selected or highlighted state set before installation, since UpdateSelectionLook
  // returns early while there is no background.
  UpdateSelectionLook();
  SetNeedsLayout();
}

void TableViewCell::DidMoveToSuperview() { InstallParts(); }

std::shared_ptr<View> TableViewCell::ContentView() {
  InstallParts();
  return contentView_;
}

std::shared_ptr<Label> TableViewCell::TextLabel() {
  if (!textLabel_) {
    textLabel_ = View::Create<Label>();
    textLabel_->SetFont(Font::System(18));
    textLabel_->SetBackgroundColor(Color::Clear());
    contentView_->AddSubview(textLabel_);
    SetNeedsLayout();
  }
  return textLabel_;
}

std::shared_ptr<Label> TableViewCell::DetailTextLabel() {
  // The default style never creates a detail label.
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = View::Create<Label>();
    detailTextLabel_->SetFont(Font::System(17));
    detailTextLabel_->SetTextColor(Color::Rgba(0.56, 0.56, 0.58));
    detailTextLabel_->SetTextAlignment(TextAlignment::Right);
    detailTextLabel_->SetBackgroundColor(Color::Clear());
    contentView_->AddSubview(detailTextLabel_);
    SetNeedsLayout();
  }
  return detailTextLabel_;
}

std::shared_ptr<Image> TableViewCell::DisclosureImage() {
  // Drawn once, on first call, and the same image is returned to every caller.
  static const std::shared_ptr<Image> image = [] {
    // At scale 2 the 8 by 13 point chevron is 16 by 26 pixels.
    constexpr int kScale = 2;
    const int width = static_cast<int>(kChevronSize.width) * kScale;
    const int height = static_cast<int>(kChevronSize.height) * kScale;
    // Two strokes meeting at the right, in pixels.
    const double halfStroke = 1.5;
    const double left = 2;
    const double right = width - 2.5;
    const double top = 2;
    const double bottom = height - 2;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Each pixel is sampled at its centre.
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double distance =
            std::min(DistanceToSegment(px, py, left, top, right, height / 2.0),
                     DistanceToSegment(px, py, right, height / 2.0, left, bottom));
        // Full coverage within 1.5 pixels of either stroke, falling linearly to zero at 2.5. A
        // distance of 2 gives 0.5.
        const double coverage = std::clamp(halfStroke + 0.5 - distance, 0.0, 1.0);
        pixels[static_cast<std::size_t>(y * width + x)] = Pixel(kChevronColor, coverage);
      }
    }
    return Image::FromPixels(width, height, kScale, std::move(pixels));
  }();
  return image;
}

void TableViewCell::SetAccessory(TableViewCellAccessory accessory) {
  // Returns early on the same value, so setting DisclosureIndicator twice does not add a second
  // image view.
  if (accessory == accessory_) return;
  accessory_ = accessory;
  if (accessory == TableViewCellAccessory::DisclosureIndicator) {
    accessoryView_ = View::Create<ImageView>(DisclosureImage());
    AddSubview(accessoryView_);
  } else if (accessoryView_) {
    accessoryView_->RemoveFromSuperview();
    accessoryView_.reset();
  }
  SetNeedsLayout();
}

std::shared_ptr<ImageView> TableViewCell::AccessoryView() const { return accessoryView_; }

void TableViewCell::SetSelected(bool selected, bool animated) {
  if (selected == selected_) return;
  selected_ = selected;
  // Inside the animation block, the alpha change runs over kEditingDuration.
  if (animated) {
    ViewAnimation::Animate(kEditingDuration, [this] { UpdateSelectionLook(); });
  } else {
    UpdateSelectionLook();
  }
}

void TableViewCell::SetHighlighted(bool highlighted, bool /*animated*/) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  UpdateSelectionLook();
}

std::shared_ptr<View> TableViewCell::SelectedBackgroundView() {
  InstallParts();
  return selectedBackgroundView_;
}

void TableViewCell::UpdateSelectionLook() {
  if (!selectedBackgroundView_) return;
  // The background is fully visible when either flag is set and transparent otherwise.
  selectedBackgroundView_->SetAlpha(selected_ || highlighted_ ? 1 : 0);
}

void TableViewCell::SetEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  editing_ = editing;
  // Leaving editing also drops the delete confirmation.
  if (!editing) showingDeleteConfirmation_ = false;
  Relayout(animated);
}

void TableViewCell::SetShowingDeleteConfirmation(bool showing, bool animated) {
  if (showing == showingDeleteConfirmation_) return;
  showingDeleteConfirmation_ = showing;
  Relayout(animated);
}

void TableViewCell::SetSeparatorShown(bool shown) {
  if (shown == separatorShown_) return;
  separatorShown_ = shown;
  SetNeedsLayout();
}

// Lays out at once rather than marking for layout, so the frame changes fall inside the animation
// block.
void TableViewCell::Relayout(bool animated) {
  InstallParts();
  if (animated) {
    ViewAnimation::Animate(kEditingDuration, [this] { LayoutSubviews(); });
  } else {
    LayoutSubviews();
  }
}

std::shared_ptr<Button> TableViewCell::DeleteControl() {
  InstallParts();
  return deleteControl_;
}

std::shared_ptr<Button> TableViewCell::DeleteConfirmationButton() {
  InstallParts();
  return deleteButton_;
}

std::shared_ptr<View> TableViewCell::Separator() {
  InstallParts();
  return separator_;
}

// Writes the editing flags directly instead of calling SetEditing, so nothing is laid out until
// the next pass. Accessory and label text are left as they were.
void TableViewCell::PrepareForReuse() {
  SetSelected(false);
  SetHighlighted(false);
  editing_ = false;
  showingDeleteConfirmation_ = false;
  SetNeedsLayout();
}

// Null when the cell has no superview or the superview is not a TableView.
TableView* TableViewCell::Table() const { return dynamic_cast<TableView*>(Superview().get()); }

void TableViewCell::LayoutSubviews() {
  InstallParts();
  const Rect bounds = Bounds();
  const double w = bounds.Width();
  const double h = bounds.Height();
  const double indent = editing_ ? kEditingIndent : 0;
  // The chevron hides during editing or delete confirmation. Its width is still reserved during
  // confirmation, so the content does not move.
  const bool accessoryShown = accessoryView_ && !editing_ && !showingDeleteConfirmation_;
  const double accessory = accessoryView_ && !editing_ ? kAccessoryWidth : 0;
  // With w = 320, not editing, and a chevron, the content view spans 0..287. While editing it
  // spans 38..320.
  contentView_->SetFrame(Rect(indent, 0, w - indent - accessory, h));
  const double cw = contentView_->Frame().Width();
  if (style_ == TableViewCellStyle::Value1 && detailTextLabel_) {
    // The detail shows whole on the right, as wide as its text; the text label has the rest.
    const double room = std::max(0.0, cw - 2 * kContentMargin);
    // Natural width of the detail, rounded up and capped to the room. With cw = 287, room is 257,
    // and a 60.3-wide detail gets 61, at x = 287 − 15 − 61 = 211. The text label is then 211 − 8 −
    // 15 = 188 wide.
    const double detail = std::min(room, std::ceil(detailTextLabel_->SizeThatFits(Size{0, 0}).width));
    const double x = cw - kContentMargin - detail;
    if (textLabel_) {
      textLabel_->SetFrame(Rect(kContentMargin, 0, std::max(0.0, x - kValue1Gap - kContentMargin), h));
    }
    detailTextLabel_->SetFrame(Rect(x, 0, detail, h));
  } else if (textLabel_) {
    textLabel_->SetFrame(Rect(kContentMargin, 0, cw - 2 * kContentMargin, h));
  }
  if (accessoryView_) {
    // For a 320 by 44 cell the chevron sits at x = 297 and y = round(15.5) = 16.
    accessoryView_->SetFrame(Rect(w - kContentMargin - kChevronSize.width,
                                  std::round((h - kChevronSize.height) / 2), kChevronSize.width,
                                  kChevronSize.height));
    // Hidden by alpha rather than removed, so it fades when the layout runs inside an animation.
    accessoryView_->SetAlpha(accessoryShown ? 1 : 0);
  }
  selectedBackgroundView_->SetFrame(bounds);
  separator_->SetFrame(
      Rect(kContentMargin, h - kSeparatorThickness, w - kContentMargin, kSeparatorThickness));
  separator_->SetHidden(!separatorShown_);
  deleteControl_->SetFrame(Rect(0, 0, kEditingIndent, h));
  deleteControl_->SetHidden(!editing_);
  deleteDot_->SetFrame(
      Rect(8, std::round((h - kDeleteDotSize) / 2), kDeleteDotSize, kDeleteDotSize));
  deleteButton_->SetFrame(Rect(w - kDeleteButtonWidth, 0, kDeleteButtonWidth, h));
  deleteButton_->SetHidden(!showingDeleteConfirmation_);
  if (const auto table = Table()) {
    deleteButton_->SetTitle(table->DeleteConfirmationTitle(), ControlStates::Normal);
  }
  // Brought to the front on every layout so they stay above views added later, such as an
  // accessory. The delete button goes last, so it is topmost.
  BringSubviewToFront(separator_.get());
  BringSubviewToFront(deleteButton_.get());
}

}  // namespace ui
