/*
 * Shows a word's entries from one or more dictionaries as a column of labels and text views in a
 * scroll view. When nothing is found it shows a spelling-suggestion table or a not-found message
 * instead. The main page registers its show, clear and menu actions with Globals; secondary pages
 * are presented modally for a looked-up selection or a definition and skip that. ShowEntry clears
 * the page, lays out each dictionary through AddEntries on a running height, and queues a history
 * write and a bookmark check on the thread pool. build_ counts rebuilds so that a stale bookmark
 * reply is dropped. Menu selectors reach mycopy, mysearch, myPinyin and mydefine through
 * ActionFor, which read the selection with GetSelectedText.
 */
#include "app/screens/TranslationViewController.h"

#include <algorithm>
#include <exception>

#include "app/Texts.h"
#include "app/views/SpellingResultSource.h"
#include "app/views/SpellingReultDelegate.h"
#include "data/DictionaryFile.h"
#include "data/DictionaryHandle.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "data/FavoritesStore.h"
#include "data/HistoryStore.h"
#include "platform/ns/Bundle.h"
#include "platform/ns/Console.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/Text.h"
#include "platform/ns/ThreadPool.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "script/ScriptConverter.h"
#include "script/TextUtil.h"

namespace uydict {

namespace {

constexpr ui::Color kHeadwordColor = ui::Color::Rgba(0, 159.0 / 255, 247.0 / 255);
constexpr ui::Color kNotFoundColor = ui::Color::Rgba(128.0 / 255, 0, 0);
constexpr ui::Color kSecondaryTint = ui::Color::Rgba(43.0 / 255, 99.0 / 255, 124.0 / 255);

ui::TextAlignment Alignment(bool rightToLeft) {
  return rightToLeft ? ui::TextAlignment::Right : ui::TextAlignment::Left;
}

// Clear background so the scroll view's pale background shows through.
std::shared_ptr<ui::Label> MakeLabel(const ui::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->SetBackgroundColor(ui::Color::Clear());
  return label;
}

// With search-all on, the manager's same-source list for this dictionary is used; otherwise a
// one-element list.
DictionaryList ListFor(const std::shared_ptr<DictionaryHandle>& dictionary) {
  if (Globals::SearchAllDictionaries()) return Globals::Manager()->SameSourceList(dictionary);
  return {dictionary};
}

// The image file itself, not the named-image cache.
std::shared_ptr<ui::Image> ImageFromBundleFile(std::u16string_view name) {
  // Tries the @2x file first, then the plain name; returns null if neither png is in the bundle.
  const auto bundle = ns::Bundle::Main();
  for (const auto& candidate : {std::u16string(name) + u"@2x", std::u16string(name)}) {
    if (const auto path = bundle->PathForResource(candidate, u"png")) {
      return ui::Image::FromFile(*path);
    }
  }
  return nullptr;
}

}  // namespace

TranslationViewController::TranslationViewController(bool isSecondary, bool isDefineMode)
    : ui::ViewController(std::u16string(Texts::TranslationViewLayout)),
      isSecondary_(isSecondary),
      isDefineMode_(isDefineMode) {
  RegisterLayoutClass();
  // Secondary pages leave the global actions to the main page.
  if (isSecondary_) return;
  // The page lives as long as the drawer; these go with it when the registry is reset.
  Globals::SetShowEntryFromSearchAction([this](const DictEntry& item) { ShowEntryFromSearch(item); });
  Globals::SetClearSelectionAction([this] { ClearSelection(); });
  Globals::SetShowEntryAction(
      [this](const DictEntry& item, const DictionaryList& list) { ShowEntry(item, list); });
  Globals::SetSetupMenuAction([this] { SetupMenu(); });
}

// Each outlet name must match the interface file; the setter receives the loaded object.
void TranslationViewController::RegisterLayoutClass() {
  using T = TranslationViewController;
  const std::string name = "TranslationViewController";
  ui::LayoutClasses::AddOutlet<T, ui::BarButtonItem>(name, "uGobackButton", &T::SetGobackButton);
  ui::LayoutClasses::AddOutlet<T, ui::BarButtonItem>(name, "uAddbookmarkButton",
                                                     &T::SetAddbookmarkButton);
  ui::LayoutClasses::AddOutlet<T, ui::BarButtonItem>(name, "uAction", &T::SetAction);
  ui::LayoutClasses::AddOutlet<T, ui::BarButtonItem>(name, "uDefinition", &T::SetDefinition);
  ui::LayoutClasses::AddOutlet<T, ui::Toolbar>(name, "uToolbar", &T::SetToolbar);
  ui::LayoutClasses::AddOutlet<T, ui::Toolbar>(name, "uActionBar", &T::SetActionBar);
  ui::LayoutClasses::AddOutlet<T, ui::ScrollView>(name, "uScrollView", &T::SetScrollView);
}

// Only valid once the page is owned by a shared_ptr, because shared_from_this fails otherwise.
std::shared_ptr<TranslationViewController> TranslationViewController::Self() {
  return std::static_pointer_cast<TranslationViewController>(shared_from_this());
}

void TranslationViewController::ViewDidLoad() {
  ui::ViewController::ViewDidLoad();
  if (isSecondary_) uActionBar_->SetTintColor(kSecondaryTint);
  uGobackButton_->Clicked().Add([this](ui::BarButtonItem& b) { OnGoBackClicked(b); });
  uDefinition_->Clicked().Add([this](ui::BarButtonItem& b) { OnDefinitionClicked(b); });
  uAction_->Clicked().Add([this](ui::BarButtonItem& b) { OnActionClicked(b); });
  uAddbookmarkButton_->Clicked().Add([this](ui::BarButtonItem& b) { OnBookmarkClicked(b); });
  // In define mode bookmarking and defining again are turned off from the start.
  uAddbookmarkButton_->SetEnabled(!isDefineMode_);
  uDefinition_->SetEnabled(!isDefineMode_);
  // Titles are blanked so the buttons show only the images set below.
  for (const auto& item : {uDefinition_, uAddbookmarkButton_, uGobackButton_}) {
    item->SetTitle(std::u16string());
  }
  uAddbookmarkButton_->SetImage(ui::Image::Named(Texts::BookmarkImage));
  uGobackButton_->SetImage(ui::Image::Named(Texts::BackImage));
  uDefinition_->SetImage(ui::Image::Named(Texts::DefinitionImage));
  uScrollView_->SetBackgroundColor(Globals::PaleBackground());
  // Called here and again in ViewWillAppear because the menu controller is shared, so the page
  // that appears last sets the items.
  SetupMenu();
}

void TranslationViewController::ViewWillAppear(bool animated) {
  ui::ViewController::ViewWillAppear(animated);
  SetupMenu();
}

void TranslationViewController::DidReceiveMemoryWarning() {
  ui::ViewController::DidReceiveMemoryWarning();
}

// A search result is looked up in the manager's current dictionary, widened by the search-all
// setting.
void TranslationViewController::ShowEntryFromSearch(const DictEntry& item) {
  ShowEntry(item, ListFor(Globals::Manager()->Current()));
}

void TranslationViewController::ShowEntry(const DictEntry& item, DictionaryList dictionaries) {
  // An empty list leaves the page exactly as it was.
  if (dictionaries.empty()) return;
  View();  // the outlets must exist
  // build_ counts every rebuild. For example, showing "a" and then "a" again makes build_ 2 with
  // equal words, so sameWord is true and the offset is kept; on the first build there is no
  // previous word to compare with.
  ++build_;
  const bool sameWord = build_ > 1 && item.Word == currentItem_.Word;
  primaryDictionary_ = dictionaries.front();
  currentItem_ = item;
  isBookmarked_ = false;
  const std::u16string word = item.Word;

  if (!isSecondary_) {
    // The dictionary as it is now: the page may be rebuilt before the item runs. The item holds
    // the store itself: the registry may be started over, or gone at the end of the process,
    // before it runs.
    const std::u16string id = primaryDictionary_->Info() ? primaryDictionary_->Info()->Id() : u"";
    // The history write runs off the main thread; word and id are captured by value.
    ns::ThreadPool::Shared()->QueueWorkItem(
        [history = Globals::SharedHistory(), word, id] { history->Add(word, id); });
  }

  // Works on a copy of the subview list while removing, walking back to front; image views are the
  // only subviews kept.
  const auto subviews = uScrollView_->Subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (!dynamic_cast<ui::ImageView*>(it->get())) (*it)->RemoveFromSuperview();
  }
  // A suggestion table left by an earlier not-found build is removed here.
  if (suggestionTable_) {
    suggestionTable_->RemoveFromSuperview();
    suggestionTable_.reset();
  }

  double height = kInitialHeight;
  uScrollView_->SetContentSize({uScrollView_->Frame().size.width, height});
  bool found = false;
  // Every dictionary is asked, even after a hit, and each one appends below the previous one's
  // height.
  for (const auto& dictionary : dictionaries) {
    if (AddEntries(dictionary, word, height)) found = true;
  }
  found_ = found;

  if (found) {
    View()->BringSubviewToFront(uScrollView_.get());
    const double frameHeight = uScrollView_->Frame().size.height;
    // Keeps the content at least a point taller than the frame: a 500-point frame with 300 points
    // of content gets 501.
    if (height <= frameHeight) height = frameHeight + 1;
    uScrollView_->SetContentSize({uScrollView_->Frame().size.width, height});
  } else {
    ShowSuggestionsOrNotFound(word, dictionaries);
  }
  // Another word starts at its headword; the same word built again stays where the reader was,
  // as far as its content still reaches.
  if (sameWord) {
    uScrollView_->KeepOffsetInside();
  } else {
    uScrollView_->SetContentOffset(ui::Point());
  }

  // The bookmark button waits for the check of this word.
  uAddbookmarkButton_->SetEnabled(false);
  // Definition and action buttons follow this build's result; define mode keeps definition off.
  uDefinition_->SetEnabled(found && !isDefineMode_);
  uAction_->SetEnabled(found);
  UpdateBookmarkButton();
  // Until the check replies, the button stays disabled with the not-bookmarked image.
  QueueBookmarkCheck(word);
}

// Appends one dictionary's entries for word starting at height and advances height past what it
// adds. Returns true only if at least one definition was read. A missing database, an exception
// while opening or searching, or no hits return false and add no views.
bool TranslationViewController::AddEntries(const std::shared_ptr<DictionaryHandle>& dictionary,
                                           const std::u16string& word, double& height) {
  std::shared_ptr<DictionaryFile> file;
  std::vector<DictEntry> entries;
  try {
    file = dictionary->GetDatabase();
    if (!file) return false;
    // Find fills these position values; they are not used here.
    std::int32_t block = -1;
    std::int32_t indexInBlock = -1;
    entries = file->Find(word, block, indexInBlock);
  } catch (const std::exception& e) {
    ns::Console::WriteLine(std::string("Entry page: a dictionary was skipped: ") + e.what());
    return false;
  }
  if (entries.empty()) return false;

  const auto& info = *dictionary->Info();
  const auto src = info.SourceLanguage();
  const auto tgt = info.TargetLanguage();
  const bool srcRtl = TextUtil::IsRightToLeft(src);
  const bool tgtRtl = TextUtil::IsRightToLeft(tgt);
  // Only when the target language code is 0 and reads right to left do definitions get the text
  // font and right alignment.
  const bool tgtZeroRtl = tgt == 0 && tgtRtl;

  bool any = false;
  for (const auto& entry : entries) {
    std::u16string pronunciation;
    std::u16string definition;
    // A failing entry is skipped alone; the others are still shown.
    try {
      if (info.SplitDefinitions()) {
        std::tie(pronunciation, definition) = file->GetDefinitionParts(entry);
      } else {
        definition = file->GetDefinition(entry);
      }
    } catch (const std::exception& e) {
      ns::Console::WriteLine(std::string("Entry page: a definition could not be read: ") +
                             e.what());
      continue;
    }
    any = true;
    // The unlocalized text is kept because MatchesPattern below is tested on it, not on the
    // localized form.
    const std::u16string plainDefinition = definition;
    if (tgtRtl) definition = TextUtil::Localize(definition);

    // Layout per entry: headword 10 points below the running height, a 1-point separator, an
    // optional pronunciation 5 below, the definition, then an optional note. Starting at h, the
    // headword sits at h+10 and height becomes h+10+kHeadwordHeight.
    auto headword = MakeLabel({kMargin, height + 10, kLineWidth, kHeadwordHeight});
    headword->SetText(src == 0 ? TextUtil::Localize(entry.Word) : entry.Word);
    headword->SetFont(src == 0 && srcRtl ? Globals::LargeFont() : Globals::SystemLargeFont());
    headword->SetTextAlignment(isDefineMode_ ? ui::TextAlignment::Center : Alignment(srcRtl));
    headword->SetTextColor(kHeadwordColor);
    headword->SetAdjustsFontSizeToFitWidth(true);
    uScrollView_->AddSubview(headword);
    height += kHeadwordHeight + 10;

    auto separator = std::make_shared<ui::View>(ui::Rect{kMargin, height, kLineWidth, 1});
    separator->SetBackgroundColor(ui::Color::LightGray());
    uScrollView_->AddSubview(separator);
    height += 1;

    if (info.SplitDefinitions() && !pronunciation.empty()) {
      auto label = MakeLabel({kMargin, height + 5, kLineWidth, kPronunciationHeight});
      label->SetText(pronunciation);
      label->SetFont(Globals::SystemTextFont());
      label->SetTextAlignment(Alignment(srcRtl));
      label->SetAdjustsFontSizeToFitWidth(true);
      uScrollView_->AddSubview(label);
      height += kPronunciationHeight + 5;
    }

    // Weak, so the text views held by the scroll view do not keep the page alive; each view asks
    // the page for the current selection through it.
    std::weak_ptr<TranslationViewController> weak = Self();
    auto view = std::make_shared<UITextView2>(
        ui::Rect{kMargin, height, kLineWidth, kDefinitionHeight},
        [weak]() -> std::pair<std::u16string, UITextView2*> {
          if (auto page = weak.lock()) return page->GetSelectedText();
          return {u"", nullptr};
        });
    view->SetText(definition);
    view->SetEditable(false);
    view->SetBackgroundColor(ui::Color::Clear());
    view->SetScrollEnabled(false);
    view->SetFont(tgtZeroRtl ? Globals::TextFont() : Globals::SystemTextFont());
    uScrollView_->AddSubview(view);
    // Fitted first to learn the height, then forced to kSizedDefinitionWidth; height advances by
    // the fitted height.
    view->SizeToFit();
    view->LayoutIfNeeded();
    auto frame = view->Frame();
    frame.size.width = kSizedDefinitionWidth;
    view->SetFrame(frame);
    height += frame.size.height;
    view->SetTextAlignment(tgtZeroRtl ? ui::TextAlignment::Right : ui::TextAlignment::Left);
    view->SetDictionary(dictionary);

    // The note follows only definitions whose raw text matches the pattern, and never in the
    // right-to-left text-font case.
    if (!tgtZeroRtl && TextUtil::MatchesPattern(plainDefinition)) {
      auto note = MakeLabel({kMargin, height + 2, kLineWidth, kNoteHeight});
      note->SetText(TextUtil::Localize(Texts::EntryNote));
      note->SetFont(Globals::SmallFont());
      note->SetTextAlignment(ui::TextAlignment::Right);
      note->SetTextColor(ui::Color::DarkGray());
      note->SetAdjustsFontSizeToFitWidth(true);
      uScrollView_->AddSubview(note);
      height += kNoteHeight + 5;
    }
  }
  return any;
}

// Uses the primary dictionary's source language, or the detected one when auto-detect is on.
// Suggestions are tried only when enabled, and a failure counts as none.
void TranslationViewController::ShowSuggestionsOrNotFound(const std::u16string& word,
                                                          const DictionaryList& dictionaries) {
  const auto& info = primaryDictionary_->Info();
  std::int32_t language = info ? info->SourceLanguage() : 0;
  if (Globals::AutoDetectLanguage()) language = TextUtil::DetectLanguage(word);

  std::vector<std::u16string> candidates;
  if (Globals::SpellingSuggestions()) {
    try {
      if (const auto file = primaryDictionary_->GetDatabase()) {
        candidates = file->SuggestSpellings(word, kMaxSuggestions, language);
      }
    } catch (const std::exception& e) {
      ns::Console::WriteLine(std::string("Entry page: no suggestions: ") + e.what());
    }
  }

  // The table covers the page below the action bar height, kPageWidth wide, and is removed on the
  // next ShowEntry.
  if (!candidates.empty()) {
    auto source = std::make_shared<SpellingResultSource>(candidates, dictionaries.front(), word,
                                                         isDefineMode_);
    std::weak_ptr<TranslationViewController> weak = Self();
    auto delegate = std::make_shared<SpellingReultDelegate>(
        candidates, dictionaries, SpellingReultDelegate::WordCallbackType(),
        [weak](const DictEntry& entry, const DictionaryList& list) {
          // A copy: the rebuild removes the table whose delegate holds `list`.
          if (auto page = weak.lock()) page->ShowEntry(entry, DictionaryList(list));
        });
    const double height = View()->Frame().size.height - uActionBar_->Frame().size.height;
    suggestionTable_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, kPageWidth, height});
    suggestionTable_->SetDataSource(source);
    suggestionTable_->SetDelegate(delegate);
    View()->AddSubview(suggestionTable_);
    suggestionTable_->ReloadData();
    return;
  }

  // Content is set to the frame size, so the message page has nothing to scroll.
  uScrollView_->SetContentSize(uScrollView_->Frame().size);
  const double width = uScrollView_->Frame().size.width;
  auto first = MakeLabel({0, 20, width, 35});
  first->SetTextAlignment(ui::TextAlignment::Center);
  // The word on one line between its marks: a selection looked up may hold a line break, which
  // the search keeps.
  first->SetText(Texts::Format(Texts::NotFoundWordFormat,
                               {u"\n", u"\u00AB", TextUtil::Localize(ui::LineBreaks::OnOneLine(word)),
                                u"\u00BB"}));
  if (language == 0 && TextUtil::IsRightToLeft(0)) first->SetFont(Globals::TextFont());
  uScrollView_->AddSubview(first);

  auto second = MakeLabel({0, 60, width, 25});
  second->SetTextAlignment(ui::TextAlignment::Center);
  second->SetTextColor(kNotFoundColor);
  second->SetText(
      TextUtil::Localize(isDefineMode_ ? Texts::NotFoundDefineMessage : Texts::NotFoundMessage));
  if (Globals::ScriptMode() == 1) second->SetFont(Globals::TextFont());
  uScrollView_->AddSubview(second);
}

// Captures the current build number. If another ShowEntry bumps build_ before the reply arrives,
// the reply is ignored. For example, a check started at build 3 is dropped once build 4 exists.
void TranslationViewController::QueueBookmarkCheck(const std::u16string& word) {
  std::weak_ptr<TranslationViewController> weak = Self();
  const auto build = build_;
  ns::ThreadPool::Shared()->QueueWorkItem([weak, build, word] {
    bool contains = false;
    try {
      FavoritesStore store;
      // The database is created when missing, so Contains has a store to read.
      if (!store.DatabaseExists()) store.CreateDatabase();
      contains = store.Contains(word);
    } catch (const std::exception& e) {
      // Arrives as not bookmarked, so the button still comes alive.
      ns::Console::WriteLine(std::string("Entry page: the favourites could not be read: ") +
                             e.what());
    }
    ns::RunLoop::PostToMain([weak, build, contains] {
      auto page = weak.lock();
      if (!page || page->build_ != build) return;  // a later build has its own check
      page->isBookmarked_ = contains;
      // Re-enabled only when this build found the word and the page is not in define mode.
      page->uAddbookmarkButton_->SetEnabled(page->found_ && !page->isDefineMode_);
      page->UpdateBookmarkButton();
    });
  });
}

void TranslationViewController::UpdateBookmarkButton() {
  // Guards against a call after the outlet has been released.
  if (!uAddbookmarkButton_) return;
  uAddbookmarkButton_->SetTitle(std::u16string());
  uAddbookmarkButton_->SetImage(isBookmarked_ ? ui::Image::Named(Texts::BookmarkedImage)
                                              : ImageFromBundleFile(Texts::BookmarkImage));
}

// Runs on the calling thread, unlike the background check; a failed or refused change leaves
// isBookmarked_ as it was.
void TranslationViewController::OnBookmarkClicked(ui::BarButtonItem& /*sender*/) {
  FavoritesStore store;
  bool done = false;
  try {
    if (isBookmarked_) {
      done = store.Delete(currentItem_.Word);
    } else {
      const std::u16string id =
          primaryDictionary_ && primaryDictionary_->Info() ? primaryDictionary_->Info()->Id() : u"";
      done = store.Add(currentItem_.Word, id);
    }
  } catch (const std::exception& e) {
    ns::Console::WriteLine(std::string("Entry page: the favourites could not be changed: ") +
                           e.what());
  }
  // The state follows what the store did.
  if (done) isBookmarked_ = !isBookmarked_;
  UpdateBookmarkButton();
}

void TranslationViewController::OnGoBackClicked(ui::BarButtonItem& /*sender*/) {
  // Secondary pages dismiss themselves; the main page calls the global show-main action only if
  // one is set.
  if (isSecondary_) {
    DismissViewController(true, {});
  } else if (const auto& action = Globals::ShowMainViewAction()) {
    action();
  }
}

void TranslationViewController::OnActionClicked(ui::BarButtonItem& /*sender*/) {
  // A word that came from a selection may still carry display forms.
  const auto word = PlainText(currentItem_.Word);
  auto sheet = std::make_shared<MyActionSheet>(word);
  // The sheet's delegate holds only a weak pointer, and reads the page text lazily through it when
  // asked.
  auto page = Self();
  std::weak_ptr<TranslationViewController> weak = page;
  auto delegate = std::make_shared<MyActionSheetDelegate>(
      word,
      [weak] {
        auto p = weak.lock();
        return p ? p->GetPageText() : std::u16string();
      },
      weak);
  sheet->SetDelegate(delegate);
  sheet->ShowFromToolbar(*uToolbar_);
}

void TranslationViewController::OnDefinitionClicked(ui::BarButtonItem& /*sender*/) {
  DefineWord(currentItem_);
}

// ---- The selection menu.

ui::Responder::Action TranslationViewController::ActionFor(std::string_view selector) {
  // Maps menu selectors to handlers; an unknown selector falls back to the base controller.
  static constexpr ActionEntry<TranslationViewController> kActions[] = {
      {kCopySelector, &TranslationViewController::mycopy},
      {kSearchSelector, &TranslationViewController::mysearch},
      {kPinyinSelector, &TranslationViewController::myPinyin},
      {kDefineSelector, &TranslationViewController::mydefine},
  };
  if (auto action = FindAction(*this, kActions, selector)) return action;
  return ui::ViewController::ActionFor(selector);
}

// Items are recreated on each call; the pinyin item has an empty title and is kept in
// pinyinMenuItem_, and the menu order is pinyin, copy, search, define.
void TranslationViewController::SetupMenu() {
  auto copy = std::make_shared<ui::MenuItem>(std::u16string(Texts::EntryCopyMenu),
                                             std::string(kCopySelector));
  auto search = std::make_shared<ui::MenuItem>(std::u16string(Texts::EntrySearchMenu),
                                               std::string(kSearchSelector));
  auto define = std::make_shared<ui::MenuItem>(std::u16string(Texts::EntryDefineMenu),
                                               std::string(kDefineSelector));
  pinyinMenuItem_ = std::make_shared<ui::MenuItem>(u"", std::string(kPinyinSelector));
  ui::MenuController::Shared().SetMenuItems({pinyinMenuItem_, copy, search, define});
}

// Undoes presentation-form shaping, then removes every occurrence of the first character of the
// localize prefix.
std::u16string TranslationViewController::PlainText(std::u16string_view text) {
  std::u16string out = Globals::Converter().UnshapePresentationForms(text);
  std::erase(out, TextUtil::kLocalizePrefix.front());
  return out;
}

// Returns the first text view, in subview order, whose selection trims to non-empty text. A
// selection running past the text is skipped, and so is one that is only spaces; the search then
// moves on to the next view.
std::pair<std::u16string, TranslationViewController::UITextView2*>
TranslationViewController::GetSelectedText() const {
  if (!uScrollView_) return {u"", nullptr};
  for (const auto& subview : uScrollView_->Subviews()) {
    auto* view = dynamic_cast<UITextView2*>(subview.get());
    if (!view) continue;
    const auto range = view->SelectedRange();
    if (range.length == 0 || range.End() > view->Text().size()) continue;
    const auto selected = PlainText(std::u16string_view(view->Text()).substr(range.location, range.length));
    const auto trimmed = ns::Trim(selected);
    if (!trimmed.empty()) return {std::u16string(trimmed), view};
  }
  return {u"", nullptr};
}

void TranslationViewController::ClearViewSelection(ui::TextView& view) {
  view.SetSelectedRange({0, 0});
  view.SetEditable(false);
}

// Only text views that actually hold a selection are reset, which also turns editing off.
void TranslationViewController::ClearSelection() {
  if (!uScrollView_) return;
  for (const auto& subview : uScrollView_->Subviews()) {
    auto* view = dynamic_cast<ui::TextView*>(subview.get());
    if (view && view->SelectedTextRange() && view->SelectedRange().length >= 1) {
      ClearViewSelection(*view);
    }
  }
}

// Reads the page in layout order: non-empty labels end with one line break and definitions with
// three.
std::u16string TranslationViewController::GetPageText() const {
  std::u16string text;
  if (!uScrollView_) return text;
  for (const auto& subview : uScrollView_->Subviews()) {
    if (auto* label = dynamic_cast<ui::Label*>(subview.get())) {
      if (!label->Text().empty()) text += PlainText(label->Text()) + u"\n";
    } else if (auto* view = dynamic_cast<UITextView2*>(subview.get())) {
      text += PlainText(view->Text()) + u"\n\n\n";
    }
  }
  return text;
}

// The new page is secondary; the entry's three numeric fields are -1 because it carries only the
// word.
void TranslationViewController::PresentPage(bool isDefineMode, const std::u16string& word,
                                            DictionaryList dictionaries) {
  auto page = std::make_shared<TranslationViewController>(true, isDefineMode);
  PresentViewController(page, true, {});
  // Filled once presented, when its view and outlets exist.
  page->ShowEntry(DictEntry(word, -1, -1, -1), std::move(dictionaries));
}

// The view is non-null whenever the text is non-empty. Language comes from that view's dictionary
// target, or from detection, and a null dictionary from SwitchSource ends the search.
void TranslationViewController::SearchSelection() {
  const auto [text, view] = GetSelectedText();
  if (text.empty()) return;
  ClearViewSelection(*view);
  std::int32_t language = view->Dictionary() ? view->Dictionary()->Info()->TargetLanguage() : 0;
  if (Globals::AutoDetectLanguage()) language = TextUtil::DetectLanguage(text);
  const auto dictionary = Globals::Manager()->SwitchSource(language);
  if (!dictionary) return;
  PresentPage(false, text, ListFor(dictionary));
}

// For source language 1 the reference library is presented instead of a page. Otherwise the
// single-language dictionary for that source is used, and none found means nothing is shown.
void TranslationViewController::ShowDefinePage(const std::u16string& word, std::int32_t language,
                                               UITextView2* view) {
  const auto dictionary = Globals::Manager()->SwitchSource(language);
  if (!dictionary || !dictionary->Info()) return;
  const auto source = dictionary->Info()->SourceLanguage();
  if (source == 1) {
    auto reference = std::make_shared<ui::ReferenceLibraryViewController>(word);
    reference->SetModalTransitionStyle(ui::ModalTransitionStyle::CoverVertical);
    PresentViewController(reference, true, {});
    return;
  }
  const auto single = Globals::Manager()->FindSingleLanguage(source);
  if (!single) return;
  if (view) ClearViewSelection(*view);
  PresentPage(true, word, {single});
}

void TranslationViewController::mycopy(const void* /*sender*/) {
  const auto [text, view] = GetSelectedText();
  if (!text.empty()) ui::Pasteboard::General()->SetValue(text, ui::Pasteboard::kTypeUtf8PlainText);
  ClearSelection();
}

void TranslationViewController::mysearch(const void* /*sender*/) {
  SearchSelection();
  ClearSelection();
}

// Only clears the selection.
void TranslationViewController::myPinyin(const void* /*sender*/) { ClearSelection(); }

void TranslationViewController::mydefine(const void* /*sender*/) {
  const auto [text, view] = GetSelectedText();
  if (text.empty()) return;
  std::int32_t language = view->Dictionary() ? view->Dictionary()->Info()->TargetLanguage() : 0;
  if (Globals::AutoDetectLanguage()) language = TextUtil::DetectLanguage(text);
  ShowDefinePage(text, language, view);
  ClearSelection();
}

// Unlike mydefine, the language starts from the primary dictionary's source, not a target
// language.
void TranslationViewController::DefineWord(const DictEntry& item) {
  // The word may come from a selection's page: it leaves the page plain.
  const auto word = PlainText(item.Word);
  std::int32_t language = primaryDictionary_ && primaryDictionary_->Info()
                              ? primaryDictionary_->Info()->SourceLanguage()
                              : 0;
  if (Globals::AutoDetectLanguage()) language = TextUtil::DetectLanguage(word);
  ShowDefinePage(word, language, nullptr);
  ClearSelection();
}

}  // namespace uydict
