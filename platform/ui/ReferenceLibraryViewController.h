#pragma once
// The dictionary view for a term: a screen that the caller presents, with the term, its
// definition and a Done button that dismisses it. The definition comes from the application's
// definition provider, which the application installs at start-up; without one, or when it knows
// nothing of the term, the screen says that no definition is available. A definition longer
// than the screen scrolls to its end, as a composer's body does.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ScreenParts.h"
#include "platform/ui/ViewController.h"

namespace ui {

class Label;
class NavigationBar;
class ScrollView;

class ReferenceLibraryViewController : public ViewController {
 public:
  static constexpr std::u16string_view kNoDefinitionText = u"No definition found.";

  explicit ReferenceLibraryViewController(std::u16string term);

  static bool DictionaryHasDefinitionForTerm(std::u16string_view term);

  const std::u16string& Term() const { return term_; }
  // Asked of the provider when the view loads.
  const std::optional<std::u16string>& Definition() const { return definition_; }

  const std::shared_ptr<ui::NavigationBar>& Bar() const { return bar_; }
  const std::shared_ptr<Label>& TermLabel() const { return termLabel_; }
  const std::shared_ptr<Label>& DefinitionLabel() const { return definitionText_.label; }
  const std::shared_ptr<ScrollView>& DefinitionScrollView() const { return definitionText_.scroll; }

  void LoadView() override;
  void ViewDidLayoutSubviews() override;

 private:
  static std::optional<std::u16string> Lookup(std::u16string_view term);
  // The definition's scroll view right below the term, down to the bottom.
  void FitDefinition();

  std::u16string term_;
  std::optional<std::u16string> definition_;
  std::shared_ptr<ui::NavigationBar> bar_;
  std::shared_ptr<Label> termLabel_;
  ScreenParts::ScrollingText definitionText_;
};

}  // namespace ui
