/*
 * Runs the search screen: each edit of the keyword field rebuilds a prefix list from the current
 * dictionary, and the return key walks a fallback chain that ends at spelling suggestions or a
 * not-found row. UpdateResults fills the shared Results vector through a SearchReultDelegate and
 * records in the table's tag whether the keyword itself is a headword; Search reads that tag to
 * decide whether to open the first row. SelectDictionary is reached from the global actions
 * registered in the constructor as well as from the screen itself, and it picks the keyboard for
 * the source language. An empty keyword instead brings the proverb panel forward, which shows a
 * random proverb when pulled far enough.
 */
#include "app/screens/SearchViewController.h"

#include <chrono>
#include <exception>
#include <random>
#include <utility>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/DictionaryReadFailure.h"
#include "app/views/KeyboardUIView.h"
#include "app/views/SimpleAlertView.h"
#include "app/views/SpellingResultSource.h"
#include "app/views/SpellingReultDelegate.h"
#include "data/DictionaryFile.h"
#include "data/DictionaryManager.h"
#include "data/TextFile.h"
#include "platform/ns/Console.h"
#include "platform/ns/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "script/TextUtil.h"

namespace uydict {

namespace {

constexpr ui::AutoresizingMask kFlexibleAll = 63;

// Builds an owned string from the trimmed view, so the result does not depend on the text it was
// cut from.
std::u16string Trimmed(std::u16string_view text) { return std::u16string(ns::Trim(text)); }

// The manager's current dictionary, which may be null; callers check it before dereferencing.
const std::shared_ptr<DictionaryHandle>& Current() { return Globals::Manager()->Current(); }

std::int32_t SourceOf(const DictionaryHandle& handle) {
  // A handle without info gives -1, so two such handles compare as having the same source in
  // Search.
  return handle.Info() ? handle.Info()->SourceLanguage() : -1;
}

}  // namespace

SearchViewController::SearchViewController()
    : ui::ViewController(std::u16string(Texts::SearchViewLayout)),
      Results(std::make_shared<ResultList>()) {
  // Ties the layout's outlet names to the setters below, so the layout can fill uKeyword and the
  // other views.
  RegisterLayoutClass();
  // All three actions capture a raw this; they reach this screen only while it lives.
  Globals::SetSelectDictionaryAction(
      [this](const std::shared_ptr<DictionaryHandle>& d, bool refresh) { SelectDictionary(d, refresh); });
  Globals::SetHideKeyboardAction([this] { HideKeyboard(); });
  Globals::SetSelectDictionaryAction2(
      [this](const std::shared_ptr<DictionaryHandle>& d, bool refresh) { SelectDictionary(d, refresh); });
  // Room for the first page of 16 rows and a few pages added by scrolling before the vector has to
  // grow.
  Results->reserve(20);
  // The engine is seeded once from the steady clock and kept inside the lambda, so successive
  // draws continue one sequence. The count must be at least 1, because 0 would make the upper
  // bound wrap; ShowRandomProverb calls it only with a non-empty list.
  randomIndex_ = [engine = std::mt19937(static_cast<std::mt19937::result_type>(
                      std::chrono::steady_clock::now().time_since_epoch().count()))](
                     std::size_t count) mutable {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine);
  };
}

SearchViewController::~SearchViewController() = default;

void SearchViewController::RegisterLayoutClass() {
  using C = SearchViewController;
  const std::string name = "SearchViewController";
  ui::LayoutClasses::AddOutlet<C, ui::BarButtonItem>(name, "uDictListButton", &C::SetDictListButton);
  ui::LayoutClasses::AddOutlet<C, ui::TextField>(name, "uKeyword", &C::SetKeyword);
  ui::LayoutClasses::AddOutlet<C, ui::TableView>(name, "uSearchResultTable", &C::SetSearchResultTable);
  ui::LayoutClasses::AddOutlet<C, ui::Label>(name, "uCurrentDictLabel", &C::SetCurrentDictLabel);
  ui::LayoutClasses::AddOutlet<C, ui::BarButtonItem>(name, "uActionButton", &C::SetActionButton);
  ui::LayoutClasses::AddOutlet<C, ui::Label>(name, "uMaqalLabel", &C::SetMaqalLabel);
  ui::LayoutClasses::AddOutlet<C, ui::Label>(name, "uMaqalInfoLabel", &C::SetMaqalInfoLabel);
  ui::LayoutClasses::AddOutlet<C, ui::ScrollView>(name, "uScrollMaqal", &C::SetScrollMaqal);
}

void SearchViewController::ViewDidLoad() {
  ui::ViewController::ViewDidLoad();
  // Every edit, typed or deleted, goes through OnKeywordEditingChanged, so the list follows the
  // field's trimmed text.
  uKeyword->AddTarget(this, ui::ControlEvent::EditingChanged,
                      [this](ui::Control&) { OnKeywordEditingChanged(); });
  // The return key submits through this delegate, which calls SubmitSearch only when the field has
  // text.
  uKeyword->SetDelegate(std::make_shared<KeywordTextFieldDelegate>([this] { SubmitSearch(); }));
  uDictListButton->Clicked().Add([this](ui::BarButtonItem&) { OnDictListButtonClicked(); });
  uActionButton->Clicked().Add([this](ui::BarButtonItem&) { OnActionButtonClicked(); });
  // Scrolling only measures how far the panel is pulled; the proverb changes when the finger
  // lifts, in ShowRandomProverb.
  uScrollMaqal->Scrolled().Add([this](ui::ScrollView&) { OnProverbScrolled(); });
  uScrollMaqal->DraggingEnded().Add([this](ui::ScrollView&, bool) { ShowRandomProverb(); });

  auto tap = std::make_shared<ui::TapGestureRecognizer>(
      [this](ui::GestureRecognizer&) { OnBackgroundTapped(); });
  // Not cancelling touches lets table rows and buttons still get their taps while a background tap
  // ends editing.
  tap->SetCancelsTouchesInView(false);
  View()->AddGestureRecognizer(tap);

  // Called once here so the proverb panel's content is already one point taller before the first
  // layout pass.
  ViewDidLayoutSubviews();
  uSearchResultTable->SetBackgroundColor(ui::Color::Clear());
  uSearchResultTable->SetBackgroundView(nullptr);
  // In script mode 1 the dictionary name uses the app's text font; other modes keep the layout's
  // font.
  if (Globals::ScriptMode() == 1) {
    uCurrentDictLabel->SetFont(ui::Font::Named(Globals::TextFontName(), 16));
  }
  uKeyword->SetBackgroundColor(Globals::PaleBackground());
  // The labels' texts come from the layout and are passed through Localize before they are shown.
  uMaqalInfoLabel->SetText(TextUtil::Localize(uMaqalInfoLabel->Text()));
  uMaqalInfoLabel->SetFont(Globals::LabelFont());
  uMaqalLabel->SetText(TextUtil::Localize(uMaqalLabel->Text()));
  uMaqalLabel->SetFont(Globals::TitleFont());
  // Applies the current dictionary's name and keyboard without a refresh, so no list is built for
  // the still empty field.
  SelectDictionary(Current(), false);
}

// The panel's content stays one point taller than the panel, also after the window resizes it,
// so that it can always be pulled.
void SearchViewController::ViewDidLayoutSubviews() {
  const auto frame = uScrollMaqal->Frame();
  // Example: a panel 200 points high gets content 201 points high; the size is set only when it
  // differs from that.
  if (uScrollMaqal->ContentSize().height != frame.size.height + 1) {
    uScrollMaqal->SetContentSize(ui::Size(frame.size.width, frame.size.height + 1));
  }
}

void SearchViewController::SelectDictionary(const std::shared_ptr<DictionaryHandle>& dictionary,
                                            bool refresh) {
  const auto& manager = Globals::Manager();
  // The current dictionary is read back from the manager after being set, so the rest works on
  // what the manager holds. With no dictionary or no info the label and keyboard stay as they
  // were.
  manager->SetCurrent(dictionary);
  const auto& current = manager->Current();
  if (!current || !current->Info()) return;
  uCurrentDictLabel->SetText(TextUtil::Localize(current->Info()->DisplayName()));
  // Source language 0 uses the custom keyboard; any other uses the system keyboard with the switch
  // bar above it.
  SetupKeyboard(current->Info()->SourceLanguage() == 0);
  // With refresh the list is rebuilt for the field's trimmed text and the field regains focus.
  if (refresh) {
    UpdateResults(Trimmed(uKeyword->Text()));
    if (!uKeyword->IsFirstResponder()) uKeyword->BecomeFirstResponder();
  }
}

void SearchViewController::KeywordChanged(const std::u16string& text) {
  if (!text.empty()) {
    // With auto-detection the keyword's detected language can switch the dictionary; it is
    // switched without refresh because UpdateResults below rebuilds the list anyway.
    if (Globals::AutoDetectLanguage()) {
      const auto candidate = Globals::Manager()->SwitchSource(TextUtil::DetectLanguage(text));
      if (candidate != Current()) SelectDictionary(candidate, false);
    }
    if (uKeyword->BeginningOfDocument() && Current() && Current()->Info()) {
      // Right to left only for source language 0 in script mode 1; the direction is set at the
      // start of the document with a zero-length range.
      const bool rightToLeft = Current()->Info()->SourceLanguage() == 0 && Globals::ScriptMode() == 1;
      const auto start = *uKeyword->BeginningOfDocument();
      uKeyword->SetBaseWritingDirection(
          rightToLeft ? ui::WritingDirection::RightToLeft : ui::WritingDirection::LeftToRight,
          ui::TextRange{start, 0});
    }
  }
  // Also runs for empty text, which clears the list and brings back the proverb panel.
  UpdateResults(text);
}

std::shared_ptr<DictionaryFile> SearchViewController::OpenCurrent() {
  // An exception and a null database both end at the alert; only the exception is logged.
  try {
    if (const auto& current = Current()) {
      if (auto file = current->GetDatabase()) return file;
    }
  } catch (const std::exception& e) {
    ns::Console::WriteLine(std::string("The current dictionary cannot be opened: ") + e.what());
  }
  std::make_shared<SimpleAlertView>(Texts::SearchOpenFailed)->Show();
  return nullptr;
}

void SearchViewController::UpdateResults(const std::u16string& keyword) {
  // An empty keyword clears the list and sets no source, which leaves the table without rows or
  // separators, and the proverb panel is brought in front of it.
  if (keyword.empty()) {
    Results->clear();
    SetTableSource(nullptr, std::make_shared<SearchReultNotFoundDelegate>());
    uMaqalInfoLabel->SetHidden(false);
    uMaqalLabel->SetHidden(false);
    View()->BringSubviewToFront(uScrollMaqal.get());
    return;
  }
  uMaqalInfoLabel->SetHidden(true);
  uMaqalLabel->SetHidden(true);
  View()->BringSubviewToFront(uSearchResultTable.get());

  // Opened before anything changes, so that a failure leaves the list, the table and the mark
  // as they were.
  const auto file = OpenCurrent();
  // The alert has already been shown; the old list, table and tag stay.
  if (!file) return;
  Results->clear();
  // A lookup that fails a read finds nothing: the keyword shows as not found.
  bool exactHit = false;
  std::shared_ptr<SearchReultDelegate> delegate;
  // If the read fails, delegate stays null and Results stays empty, so the not-found row for
  // typing (afterReturn false) is shown.
  DictionaryReadFailure::Attempt(file, [&] {
    auto [exact, matches] = file->FindPrefix(keyword);
    // A non-empty exact part means the keyword is itself a headword.
    exactHit = !exact.empty();
    delegate = std::make_shared<SearchReultDelegate>(Results, *this, std::move(matches),
                                                     uSearchResultTable, file);
  });
  // The tag carries the exact hit to Search: 1 when the keyword is a headword, 0 otherwise.
  uSearchResultTable->SetTag(exactHit ? 1 : 0);
  // Only the first 16 matches are read now; the delegate appends more as the table nears its end.
  if (delegate) delegate->Fill(kFirstPage);
  if (!Results->empty()) {
    SetTableSource(std::make_shared<SearchResultSource>(Results, Current(), file), delegate);
  } else {
    SetTableSource(std::make_shared<SearchResultSourceNotFound>(false),
                   std::make_shared<SearchReultNotFoundDelegate>());
  }
  uSearchResultTable->ReloadData();
  // Back to the top, so a new keyword's list starts at its first row.
  uSearchResultTable->SetContentOffset(ui::Point(0, 0), false);
}

void SearchViewController::SubmitSearch() { Search(Trimmed(uKeyword->Text())); }

// Without auto-detection this is the current dictionary's source language, 0 when there is no
// current dictionary, -1 when it has no info.
int SearchViewController::LanguageFor(const std::u16string& word) const {
  if (Globals::AutoDetectLanguage()) return TextUtil::DetectLanguage(word);
  return Current() ? SourceOf(*Current()) : 0;
}

void SearchViewController::Search(const std::u16string& word) {
  if (uKeyword->IsFirstResponder()) uKeyword->ResignFirstResponder();
  if (word.empty()) return;
  // Relies on the tag UpdateResults set for the keyword now listed.
  const bool exactHit = uSearchResultTable->Tag() == 1;
  if (exactHit && !Results->empty()) {
    OpenEntry(Results->front());
    return;
  }
  const auto& manager = Globals::Manager();
  if (!Current()) return;
  // If the word's language leads to a dictionary with another source, it is made current with
  // refresh; that rebuilds Results and the tag for this word, so the exact hit can be checked once
  // more.
  const auto candidate = manager->SwitchSource(LanguageFor(word));
  if (candidate && SourceOf(*candidate) != SourceOf(*Current())) {
    SelectDictionary(candidate, true);
    if (uSearchResultTable->Tag() == 1 && !Results->empty()) {
      OpenEntry(Results->front());
      return;
    }
  }

  // The other dictionaries of this source are tried in order from the list's second element. One
  // that throws on opening or has no database is skipped, and the first that finds the word
  // exactly opens it.
  const auto list = manager->SameSourceList(Current());
  for (std::size_t i = 1; i < list.size(); ++i) {
    std::shared_ptr<DictionaryFile> other;
    try {
      other = list[i]->GetDatabase();
    } catch (const std::exception& e) {
      ns::Console::WriteLine(std::string("A dictionary is skipped, its files cannot be opened: ") +
                             e.what());
      continue;
    }
    if (!other) continue;
    std::int32_t block = 0;
    std::int32_t index = 0;
    bool found = false;
    DictionaryReadFailure::Attempt(other,
                                   [&] { found = !other->Find(word, block, index).empty(); });
    if (found) {
      OpenEntryIn(DictEntry(word, -1, -1, -1), list[i]);
      return;
    }
  }

  // With spelling suggestions on, up to 15 candidates for the word's language replace the list;
  // choosing one puts it in the field and searches again.
  if (Globals::SpellingSuggestions()) {
    const auto file = OpenCurrent();
    if (!file) return;
    std::vector<std::u16string> candidates;
    DictionaryReadFailure::Attempt(
        file, [&] { candidates = file->SuggestSpellings(word, 15, LanguageFor(word)); });
    if (!candidates.empty()) {
      SetTableSource(
          std::make_shared<SpellingResultSource>(candidates, Current(), word, false),
          std::make_shared<SpellingReultDelegate>(
              candidates, std::nullopt,
              [this](const std::u16string& w) { SetKeywordAndSearch(w); },
              SpellingReultDelegate::EntryCallbackType{}));
      // Read from the header row, however far the prefix list it replaces was scrolled.
      uSearchResultTable->SetContentOffset(ui::Point(0, 0), false);
      return;
    }
  }
  // Prefix rows already listed stay on screen; only an empty list turns into the after-return
  // not-found row.
  if (Results->empty()) {
    SetTableSource(std::make_shared<SearchResultSourceNotFound>(true),
                   std::make_shared<SearchReultNotFoundDelegate>());
  }
}

void SearchViewController::SetKeywordAndSearch(const std::u16string& word) {
  // UpdateResults sets the list and tag for the new word before SubmitSearch reads them, so a
  // candidate that is a headword opens at once.
  uKeyword->SetText(word);
  UpdateResults(word);
  SubmitSearch();
}

void SearchViewController::OpenEntry(const DictEntry& item) {
  // Order: mark the entry as shown, hand the entry to the entry page, then open that page.
  Globals::SetEntryShown(true);
  Globals::ShowEntryFromSearchAction()(item);
  Globals::OpenEntryViewAction()();
}

void SearchViewController::OpenEntryIn(const DictEntry& item,
                                       const std::shared_ptr<DictionaryHandle>& dictionary) {
  // With every dictionary searched the entry page finds the word itself; otherwise it would show
  // only the current dictionary, which does not hold the word, so it is given the one that does.
  if (Globals::SearchAllDictionaries()) {
    OpenEntry(item);
    return;
  }
  Globals::SetEntryShown(true);
  // The list holds only the dictionary in which the word was found.
  Globals::ShowEntryAction()(item, DictionaryList{dictionary});
  Globals::OpenEntryViewAction()();
}

void SearchViewController::SetTableSource(std::shared_ptr<ui::TableViewDataSource> source,
                                          std::shared_ptr<ui::TableViewDelegate> delegate) {
  // Separators appear only with a source; rows are selectable only with the result or spelling
  // delegate, so the not-found rows and the empty state cannot be picked.
  const bool hasSource = source != nullptr;
  const bool selectable = dynamic_cast<SearchReultDelegate*>(delegate.get()) != nullptr ||
                          dynamic_cast<SpellingReultDelegate*>(delegate.get()) != nullptr;
  uSearchResultTable->SetDataSource(std::move(source));
  uSearchResultTable->SetDelegate(delegate);
  uSearchResultTable->SetAllowsSelection(selectable);
  uSearchResultTable->SetSeparatorStyle(hasSource ? ui::TableViewCellSeparatorStyle::SingleLine
                                                  : ui::TableViewCellSeparatorStyle::None);
  // Reloads at once; UpdateResults reloads again after it has set the tag and the offset.
  uSearchResultTable->ReloadData();
}

void SearchViewController::HideKeyboard() {
  // Checked because ReleaseDesignerOutlets may have cleared the field while the global action can
  // still be called.
  if (uKeyword) uKeyword->ResignFirstResponder();
}

void SearchViewController::OnKeywordEditingChanged() { KeywordChanged(Trimmed(uKeyword->Text())); }

void SearchViewController::OnDictListButtonClicked() { Globals::ToggleDictionaryListAction()(); }

// Ending editing with force makes the field give up focus.
void SearchViewController::OnBackgroundTapped() { View()->EndEditing(true); }

void SearchViewController::ReloadResults() { uSearchResultTable->ReloadData(); }

void SearchViewController::ReleaseDesignerOutlets() {
  uDictListButton.reset();
  uKeyword.reset();
  uSearchResultTable.reset();
  uCurrentDictLabel.reset();
  uActionButton.reset();
  uMaqalLabel.reset();
  uMaqalInfoLabel.reset();
  uScrollMaqal.reset();
}

}  // namespace uydict

namespace uydict {

// The custom keyboard is loaded on first use and kept. If loading gives nothing, the field falls
// back to the system keyboard without the bar. Each branch sets one of the input view and the
// accessory bar and clears the other.
void SearchViewController::SetupKeyboard(bool useCustom) {
  if (useCustom) {
    if (!Keyboard) {
      Keyboard = KeyboardUIView::Load();
      if (Keyboard) {
        Keyboard->SetTargetField(uKeyword);
        Keyboard->SetReturnKeyKind(KeyboardUIView::kSearchReturnKey);
        Keyboard->SizeToFit();
        Keyboard->SetAutoresizingMask(kFlexibleAll);
        // Its return key searches as the system return key does; its switch key moves to the
        // system keyboard.
        Keyboard->SetReturnKeyAction([this] { SubmitSearch(); });
        Keyboard->SetSwitchKeyAction([this] { OnKeyboardSwitchKey(); });
      }
    }
    uKeyword->SetInputView(Keyboard);
    uKeyword->SetInputAccessoryView(nullptr);
  } else {
    if (!AccessoryBar) BuildAccessoryBar();
    uKeyword->SetInputView(nullptr);
    uKeyword->SetInputAccessoryView(AccessoryBar);
  }
}

void SearchViewController::BuildAccessoryBar() {
  // The 320-point width is only a start; the autoresizing mask stretches the bar, and the 60-point
  // button sits at its left.
  AccessoryBar = ui::View::Create<ui::View>(ui::Rect(0, 0, 320, kAccessoryHeight));
  AccessoryBar->SetBackgroundColor(ui::Color::Clear());
  AccessoryBar->SetAutoresizingMask(kFlexibleAll);
  auto button = ui::Button::WithType(ui::ButtonType::Custom);
  button->SetFrame(ui::Rect(0, 0, kAccessoryButtonWidth, kAccessoryHeight));
  button->SetBackgroundColor(ui::Color::WhiteColor());
  button->Layer().SetBorderColor(ui::Color::Black());
  button->Layer().SetBorderWidth(0.5);
  button->Layer().SetCornerRadius(3);
  button->SetTitle(TextUtil::Localize(Texts::SwitchKeyboardTitle), ui::ControlStates::Normal);
  button->TitleLabel()->SetFont(Globals::LabelFont());
  button->SetTitleColor(ui::Color::Black(), ui::ControlStates::Normal);
  button->AddTarget(this, ui::ControlEvent::TouchUpInside,
                    [this](ui::Control&) { OnSwitchKeyboardClicked(); });
  AccessoryBar->AddSubview(button);
}

void SearchViewController::OnKeyboardSwitchKey() {
  SetupKeyboard(false);
  // Resigning and regaining focus makes the field show the input view just set.
  uKeyword->ResignFirstResponder();
  uKeyword->BecomeFirstResponder();
}

void SearchViewController::OnSwitchKeyboardClicked() {
  SetupKeyboard(true);
  uKeyword->ResignFirstResponder();
  uKeyword->BecomeFirstResponder();
}

void SearchViewController::OnActionButtonClicked() {
  auto& menu = ui::MenuController::Shared();
  // The button toggles: a visible menu is hidden, the screen gives up first responder and
  // SetupMenuAction runs.
  if (menu.MenuVisible()) {
    ResignFirstResponder();
    menu.SetMenuVisible(false, true);
    Globals::SetupMenuAction()();
    return;
  }
  // The field's own rectangle in the screen's view. Its frame is in its superview's coordinates
  // already: converted from the field's own, it would lie below the field, and the menu standing
  // above it would cover the field's text.
  const auto target = uKeyword->ConvertRectToView(uKeyword->Bounds(), View().get());
  std::vector<std::shared_ptr<ui::MenuItem>> items{
      std::make_shared<ui::MenuItem>(std::u16string(Texts::MenuClear), "myclear:"),
      std::make_shared<ui::MenuItem>(std::u16string(Texts::MenuPaste), "mypaste:"),
      std::make_shared<ui::MenuItem>(std::u16string(Texts::MenuCopy), "mycopy:")};
  // The screen becomes first responder so that the menu items' selectors are looked up through
  // ActionFor here.
  BecomeFirstResponder();
  menu.SetMenuItems(std::move(items));
  menu.SetTargetRect(target, View());
  menu.SetMenuVisible(true, false);
}

ui::Responder::Action SearchViewController::ActionFor(std::string_view selector) {
  // The selectors match those given to the menu items; any other selector goes to the base class.
  static const ActionEntry<SearchViewController> kActions[] = {
      {"mycopy:", &SearchViewController::mycopy},
      {"myclear:", &SearchViewController::myclear},
      {"mypaste:", &SearchViewController::mypaste},
  };
  if (auto action = FindAction(*this, kActions, selector)) return action;
  return ui::ViewController::ActionFor(selector);
}

void SearchViewController::mycopy(const void* /*sender*/) {
  // An empty field leaves the pasteboard as it was.
  if (uKeyword->Text().empty()) return;
  ui::Pasteboard::General()->SetValue(uKeyword->Text(), ui::Pasteboard::kTypeUtf8PlainText);
}

void SearchViewController::myclear(const void* /*sender*/) {
  uKeyword->SetText(u"");
  // An empty keyword clears the list and shows the proverb panel again.
  KeywordChanged(u"");
  uKeyword->BecomeFirstResponder();
}

void SearchViewController::mypaste(const void* /*sender*/) {
  try {
    // Without a string on the pasteboard the field is left unchanged; a throw is logged, and the
    // field regains focus either way.
    if (const auto text = ui::Pasteboard::General()->String()) {
      uKeyword->SetText(*text);
      // The field's text (its line breaks made spaces), trimmed as typed text is, so that the
      // search finds what the field shows.
      KeywordChanged(Trimmed(uKeyword->Text()));
    }
  } catch (const std::exception& e) {
    ns::Console::WriteLine(std::string("Paste failed: ") + e.what());
  }
  uKeyword->BecomeFirstResponder();
}

void SearchViewController::OnProverbScrolled() {
  // Past the top the rubber band lets the panel follow the finger ever less: half the panel's
  // height of the panel itself would ask for nearly twice its height of travel, more than the
  // window has below it. The pull is measured on the finger's travel instead.
  const double height = uScrollMaqal->Frame().size.height;
  // Example: a 200-point panel gives half 100, so the pull counts once the rubber band travel
  // reaches 100. The offset is negative when pulled down and is negated before measuring.
  const int half = static_cast<int>(height / 2);
  ProverbPulled =
      ui::ScrollView::RubberBandTravel(-uScrollMaqal->ContentOffset().y, height) >= half;
}

void SearchViewController::ShowRandomProverb() {
  // Only after a deep enough pull and while the panel is shown, which is when the keyword is
  // empty.
  if (!ProverbPulled || uMaqalLabel->Hidden()) return;
  // Loaded once, one proverb per line. A failure leaves Proverbs unset so the next pull retries;
  // an empty file stays loaded as an empty list and nothing is shown.
  if (!Proverbs) {
    try {
      const auto path = DictionaryManager::GetDictionaryFolder() /
                        PathFromText(Texts::ProverbFileName);
      const auto text = DecodeUtf8Text(ReadFileBytes(path));
      std::vector<std::u16string> lines;
      for (const auto line : SplitLines(text)) lines.emplace_back(line);
      Proverbs = std::move(lines);
    } catch (const std::exception&) {
      // No folder, no file or unreadable: the next pull tries again.
    }
  }
  if (!Proverbs || Proverbs->empty()) return;
  const auto index = randomIndex_(Proverbs->size());
  // The modulo keeps an index from a function given to SetRandomIndex inside the list.
  uMaqalLabel->SetText(TextUtil::Localize((*Proverbs)[index % Proverbs->size()]));
  // Cleared so the next drag needs a new pull before another proverb is drawn.
  ProverbPulled = false;
}

void SearchViewController::DidReceiveMemoryWarning() {
  ui::ViewController::DidReceiveMemoryWarning();
  // Proverbs are read again on the next pull; every dictionary except the current one drops its
  // database.
  Proverbs.reset();
  const auto& manager = Globals::Manager();
  if (!manager) return;
  for (auto& group : manager->Groups()) {
    for (auto& handle : group) {
      if (handle != manager->Current()) handle->SetDatabase(nullptr);
    }
  }
}

}  // namespace uydict
