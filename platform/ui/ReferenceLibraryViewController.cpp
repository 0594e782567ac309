/*
 * Looks the term up through the application's definition provider and builds a screen of a bar
 * with Done, a term label and a scrolling definition. LoadView stores the lookup before building.
 * The label then shows either the definition, or kNoDefinitionText in dark gray. The scroll view
 * is fitted below the term label after loading and again at each layout.
 */
#include "platform/ui/ReferenceLibraryViewController.h"

#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenParts.h"
#include "platform/ui/View.h"

namespace ui {

namespace {
constexpr double kMargin = 16;
constexpr double kTermHeight = 36;
}  // namespace

ReferenceLibraryViewController::ReferenceLibraryViewController(std::u16string term)
    : term_(std::move(term)) {}

std::optional<std::u16string> ReferenceLibraryViewController::Lookup(std::u16string_view term) {
  const auto& provider = Application::Shared()->DefinitionProvider();
  if (!provider) return std::nullopt;
  auto definition = provider(term);
  // An empty definition counts as none, so DictionaryHasDefinitionForTerm and the screen treat it
  // as a missing one.
  if (definition && definition->empty()) return std::nullopt;
  return definition;
}

bool ReferenceLibraryViewController::DictionaryHasDefinitionForTerm(std::u16string_view term) {
  return Lookup(term).has_value();
}

void ReferenceLibraryViewController::LoadView() {
  definition_ = Lookup(term_);
  auto root = ScreenParts::Root();
  auto done = std::make_shared<BarButtonItem>(u"Done", BarButtonItemStyle::Done);
  // The handler holds the controller weakly, so the button's handler does not keep the controller
  // alive.
  done->Clicked().Add([weak = std::weak_ptr<ViewController>(Shared())](BarButtonItem&) {
    if (const auto self = weak.lock()) self->DismissViewController(true, nullptr);
  });
  bar_ = ScreenParts::AddBar(*root, u"Dictionary", nullptr, std::move(done));
  // Example: a 320-wide root gives a term label 288 wide at x 16.
  const double width = root->Bounds().Width() - 2 * kMargin;
  double y = ScreenParts::ContentTop() + kMargin;
  termLabel_ = ScreenParts::AddLabel(*root, Rect(kMargin, y, width, kTermHeight), Font::System(24));
  termLabel_->SetText(term_);
  definitionText_ = ScreenParts::AddScrollingText(*root, Font::System(16));
  definitionText_.label->SetText(definition_ ? *definition_ : std::u16string(kNoDefinitionText));
  if (!definition_) definitionText_.label->SetTextColor(Color::DarkGray());
  SetView(root);
  FitDefinition();
}

void ReferenceLibraryViewController::ViewDidLayoutSubviews() { FitDefinition(); }

void ReferenceLibraryViewController::FitDefinition() {
  // Until LoadView has built the scroll view there is nothing to fit.
  if (!definitionText_.scroll) return;
  ScreenParts::FitScrollingText(definitionText_, termLabel_->Frame().MaxY() + kMargin / 2, kMargin);
}

}  // namespace ui
