#pragma once
// Every literal text of the application's interface in one place: titles, messages, button
// texts, reuse identifiers, interface-file names, formats, the font name and the store id. The
// interface speaks Uyghur in the Arabic script; these are the texts before the display
// conversion. A placeholder is written {0}, {1}, ...

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace uydict {

class Texts {
 public:
  // The application's own font (built into the bundle); titles and body texts use it alike.
  static constexpr std::u16string_view AppFontName = u"Uydict Text";
  // The navigation title of the settings screen: "Settings".
  static constexpr std::u16string_view SettingsTitle = u"تەڭشەك";
  // The application's page in the store; a setting of the build (UYDICT_STORE_APP_ID).
  static std::int32_t StoreAppId();

  // Alerts. "OK".
  static constexpr std::u16string_view OkButton = u"جەزملە";
  // "No usable dictionary was found. Please install the application again."
  static constexpr std::u16string_view FatalMessage =
      u"ئىشلەتكىلى بولىدىغان لۇغەت تېپىلمىدى. ئەپنى قايتا قاچىلاڭ.";
  // "Quit".
  static constexpr std::u16string_view FatalButton = u"چېكىنىش";

  // The spelling-suggestion list.
  static constexpr std::u16string_view SpellingCellId = u"SpellingCell";
  // The header's first line, taking the word: "«word» was not found".
  static constexpr std::u16string_view SpellingHeaderWordFormat = u"«{0}» تېپىلمىدى";
  // First line, line break, message.
  static constexpr std::u16string_view SpellingHeaderFormat = u"{0}{1}{2}";
  // "Did you mean this word?"
  static constexpr std::u16string_view SpellingOneSuggestion = u"بۇ سۆزنى دېمەكچىمۇ؟";
  // "Did you mean one of these words?"
  static constexpr std::u16string_view SpellingSeveralSuggestions =
      u"تۆۋەندىكى سۆزلەرنىڭ بىرىنى دېمەكچىمۇ؟";
  // A definition lookup: "Look up the definition of this word?"
  static constexpr std::u16string_view SpellingOneSuggestionDefine =
      u"بۇ سۆزنىڭ ئىزاھاتىنى كۆرەمسىز؟";
  // "Look up the definition of one of these words?"
  static constexpr std::u16string_view SpellingSeveralSuggestionsDefine =
      u"تۆۋەندىكى سۆزلەرنىڭ بىرىنىڭ ئىزاھاتىنى كۆرەمسىز؟";

  // The result cells' interface files and their reuse identifiers.
  static constexpr std::u16string_view CandidateCellLayout = u"CandidateCell";
  static constexpr std::u16string_view CandidateCellRTLLayout = u"CandidateCellRTL";

  // Shared by several screens: "Cancel".
  static constexpr std::u16string_view CancelButton = u"ۋاز كېچىش";

  // The dictionary list of the drawer's right side.
  static constexpr std::u16string_view DictListLayout = u"DictListView";
  static constexpr std::u16string_view DictListCellId = u"DictListCell";
  // The first section: "Dictionaries in use".
  static constexpr std::u16string_view DictListEnabledTitle = u"ئىشلىتىلىۋاتقان لۇغەتلەر";
  // The second section while every dictionary of the language is searched: "Searched together".
  static constexpr std::u16string_view DictListOthersSearchAllTitle =
      u"بىرلىكتە ئىزدىلىدىغان لۇغەتلەر";
  // The second section while only the chosen one is: "Other dictionaries (not searched)".
  static constexpr std::u16string_view DictListOthersSingleTitle =
      u"باشقا لۇغەتلەر (ئىزدەلمەيدۇ)";
  // Under the second section: "Tap a dictionary to move it up".
  static constexpr std::u16string_view DictListFooterHint = u"لۇغەتنى چېكىپ يۇقىرىغا يۆتكەڭ";
  // The data source's one header title (the header views are what is shown): "Dictionaries".
  static constexpr std::u16string_view DictListHeaderTitle = u"لۇغەتلەر";

  // The favourites and history lists.
  static constexpr std::u16string_view FavorateLayout = u"FavorateView";
  static constexpr std::u16string_view FavorateCellId = u"FavorateCell";
  // "History".
  static constexpr std::u16string_view HistoryTitle = u"تارىخ";
  // "Saved words": also the favourites tab's title.
  static constexpr std::u16string_view FavoritesTitle = u"ساقلانغانلار";
  // The edit button: "Edit"; in edit mode it shows OkButton.
  static constexpr std::u16string_view EditButton = u"تەھرىرلەش";
  // The clear-all sheet: "Clear the whole list?" and "Delete all".
  static constexpr std::u16string_view ClearAllQuestion = u"پۈتۈن تىزىملىكنى تازىلامسىز؟";
  static constexpr std::u16string_view ClearAllConfirm = u"ھەممىنى ئۆچۈرۈش";

  // Each placeholder {i} of the format replaced by the i-th value; other text as it stands.
  static std::u16string Format(std::u16string_view format,
                               std::initializer_list<std::u16string_view> values);
};

}  // namespace uydict
