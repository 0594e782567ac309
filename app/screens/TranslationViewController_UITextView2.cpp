/*
 * Restricts the definition view's edit menu to the page's four commands. When the reading command
 * is checked, it retitles the first menu item with the selection's reading from the Chinese
 * single-language dictionary. The selection and its view come from the page's provider, so they
 * need not be this view.
 */
#include <string>

#include "app/Globals.h"
#include "app/screens/TranslationViewController.h"
#include "data/DictionaryFile.h"
#include "data/DictionaryHandle.h"
#include "data/DictionaryInfo.h"
#include "data/DictionaryManager.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuItem.h"

namespace uydict {

namespace {

constexpr std::int32_t kChinese = 2;

// The page's selector names without their colon; the menu may ask with or without it.
bool IsPageSelector(std::string_view selector) {
  for (const auto page : {TranslationViewController::kCopySelector,
                          TranslationViewController::kPinyinSelector,
                          TranslationViewController::kSearchSelector,
                          TranslationViewController::kDefineSelector}) {
    // Drops the last character, so "mycopy:" gives the stem "mycopy"; any selector starting with a
    // stem passes.
    if (selector.starts_with(page.substr(0, page.size() - 1))) return true;
  }
  return false;
}

}  // namespace

TranslationViewController::UITextView2::UITextView2(const ui::Rect& frame,
                                                    SelectionProvider selectionProvider)
    : ui::TextView(frame), selectionProvider_(std::move(selectionProvider)) {}

std::u16string TranslationViewController::UITextView2::PinyinTitle() const {
  if (!selectionProvider_) return u"";
  // The checks use the dictionary of the selection's view, which is not necessarily this view's
  // own dictionary.
  const auto [text, view] = selectionProvider_();
  if (!view || text.empty() || !view->Dictionary() || !view->Dictionary()->Info() ||
      view->Dictionary()->Info()->TargetLanguage() != kChinese) {
    return u"";
  }
  const auto& manager = Globals::Manager();
  if (!manager) return u"";
  const auto single = manager->SingleLanguage2();
  if (!single) return u"";
  // Any std::exception thrown while reading the dictionary yields an empty title.
  try {
    const auto file = single->GetDatabase();
    if (!file) return u"";
    std::int32_t block = -1;
    std::int32_t indexInBlock = -1;
    // The block and index out-values are not used here.
    const auto entries = file->Find(text, block, indexInBlock);
    if (entries.empty()) return u"";
    const auto definition = file->GetDefinition(entries.front());
    // With no newline, find returns npos and the whole definition is taken.
    const auto first = definition.substr(0, definition.find(u'\n'));
    // Lines of up to 49 characters become the title; a longer line falls through to an empty
    // title.
    if (first.size() <= kMaxPinyinLength) return first;
  } catch (const std::exception&) {
    // No reading then.
  }
  return u"";
}

bool TranslationViewController::UITextView2::CanPerformAction(std::string_view selector,
                                                              const void* sender) {
  if (!IsPageSelector(selector)) return false;
  // Only the exact form with the colon retitles; the colonless form still passes the filter.
  if (selector == kPinyinSelector) {
    auto& menu = ui::MenuController::Shared();
    // The reading item must be first in the shared menu; with an empty menu nothing is retitled.
    if (!menu.MenuItems().empty()) menu.MenuItems().front()->SetTitle(PinyinTitle());
  }
  return ui::TextView::CanPerformAction(selector, sender);
}

}  // namespace uydict
