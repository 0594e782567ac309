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

  // Start-up. The user-defaults key of the current dictionary's Id.
  static constexpr std::u16string_view CurrentDictionaryKey = u"CurrentDictionary";
  // The tabs, in order: "Search", "History", "Favourites", "Feedback", "Settings", and their
  // images in the bundle.
  static constexpr std::u16string_view TabSearchTitle = u"ئىزدەش";
  static constexpr std::u16string_view TabHistoryTitle = u"تارىخ";
  static constexpr std::u16string_view TabFavoritesTitle = u"يىغقۇچ";
  static constexpr std::u16string_view TabFeedbackTitle = u"پىكىر";
  static constexpr std::u16string_view TabSettingsTitle = u"تەڭشەك";
  static constexpr std::u16string_view TabSearchImage = u"TabSearch";
  static constexpr std::u16string_view TabHistoryImage = u"TabHistory";
  static constexpr std::u16string_view TabFavoritesImage = u"TabFavorites";
  static constexpr std::u16string_view TabFeedbackImage = u"TabFeedback";
  static constexpr std::u16string_view TabSettingsImage = u"TabSettings";

  // The settings screen. The user-defaults key of the search-all setting, which start-up reads.
  static constexpr std::u16string_view SearchAllKey = u"SearchAllDictionaries";
  static constexpr std::u16string_view SettingViewLayout = u"SettingView";
  static constexpr std::u16string_view SettingCellId = u"SettingCell";
  // The table's rows: "Version", "Rate the application".
  static constexpr std::u16string_view SettingVersionRow = u"نەشرى";
  static constexpr std::u16string_view SettingRateRow = u"ئەپكە باھا بېرىش";

  // The feedback screen.
  static constexpr std::u16string_view FeedbackViewLayout = u"FeedbackView";
  // Where feedback goes; a setting of the build (UYDICT_FEEDBACK_ADDRESS).
  static std::u16string_view FeedbackAddress();
  // The mail's subject: "Feedback on the Uyghur dictionary".
  static constexpr std::u16string_view FeedbackSubject = u"ئۇيغۇرچە لۇغەت ھەققىدە پىكىر-تەكلىپ";
  // Shown above the composer: "Check your message, then tap send."
  static constexpr std::u16string_view FeedbackNote =
      u"ئۇچۇرىڭىزنى تەكشۈرۈپ، ئاندىن يوللاش كۇنۇپكىسىنى بېسىڭ.";
  // "Thank you for your feedback!"
  static constexpr std::u16string_view FeedbackThanks = u"پىكىر-تەكلىپىڭىز ئۈچۈن رەھمەت!";
  // The clear question, shown unconverted: "Clear", "Delete all of the text?", "Cancel",
  // "Delete".
  static constexpr std::u16string_view ClearQuestionTitle = u"تازىلاش";
  static constexpr std::u16string_view ClearQuestionMessage = u"بارلىق يېزىقنى ئۆچۈرەمسىز؟";
  static constexpr std::u16string_view ClearQuestionCancel = u"ۋاز كېچىش";
  static constexpr std::u16string_view ClearQuestionConfirm = u"ئۆچۈرۈش";
  // The accessory bar: "clear", "right to left", "left to right".
  static constexpr std::u16string_view AccessoryClear = u"تازىلا";
  static constexpr std::u16string_view AccessoryRightToLeft = u"ئوڭدىن";
  static constexpr std::u16string_view AccessoryLeftToRight = u"سولدىن";
  // The switch button while the on-screen keyboard is up, shown unconverted: the computer's
  // keyboard types Latin letters.
  static constexpr std::u16string_view SwitchToSystemKeyboardTitle = u"ABC";
  // The switch button while the computer's keyboard is in use (the search screen's too):
  // "keyboard".
  static constexpr std::u16string_view SwitchKeyboardTitle = u"ھەرپتاختا";
  // Put in an empty text for a moment, so that a writing direction has a paragraph to go to.
  static constexpr std::u16string_view DirectionPlaceholder = u" ";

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

  // The search screen: its interface file, reuse identifiers, messages and menu.
  static constexpr std::u16string_view SearchViewLayout = u"SearchView";
  static constexpr std::u16string_view SearchNotFoundCellId = u"SearchNotFoundCell";
  // "The dictionary could not be opened."
  static constexpr std::u16string_view SearchOpenFailed = u"لۇغەتنى ئاچقىلى بولمىدى.";
  // "No word begins with this." / "The word was not found." / hint: "Press search to look in
  // every dictionary."
  static constexpr std::u16string_view SearchNoHeadword = u"بۇنداق باشلىنىدىغان سۆز يوق";
  static constexpr std::u16string_view SearchNotFoundAfterReturn = u"بۇ سۆز تېپىلمىدى";
  static constexpr std::u16string_view SearchAllHint =
      u"ئىزدەش كۇنۇپكىسىنى بېسىپ ھەممە لۇغەتتىن ئىزدەڭ";
  static constexpr std::u16string_view ProverbFileName = u"Proverbs.txt";
  // The edit menu: "clear", "paste", "copy".
  static constexpr std::u16string_view MenuClear = u"تازىلاش";
  static constexpr std::u16string_view MenuPaste = u"چاپلاش";
  static constexpr std::u16string_view MenuCopy = u"كۆچۈرۈش";

  // The entry page: its interface file and toolbar images.
  static constexpr std::u16string_view TranslationViewLayout = u"TranslationView";
  static constexpr std::u16string_view BackImage = u"ToolbarBack";
  static constexpr std::u16string_view DefinitionImage = u"ToolbarDefinition";
  static constexpr std::u16string_view BookmarkImage = u"ToolbarBookmark";
  static constexpr std::u16string_view BookmarkedImage = u"ToolbarBookmarked";
  // The note under a definition: "Note: this definition is for reference only."
  static constexpr std::u16string_view EntryNote = u"ئەسكەرتىش: بۇ ئىزاھات پەقەت پايدىلىنىش ئۈچۈن";
  // The first not-found line, given a line break, «, the word and »: the word between its marks,
  // the line break left out, since the line has the height of one line of its font.
  static constexpr std::u16string_view NotFoundWordFormat = u"{1}{2}{3}";
  // "This word was not found in the dictionary."
  static constexpr std::u16string_view NotFoundMessage = u"بۇ سۆز لۇغەتتە تېپىلمىدى";
  // On a define page: "No definition of this word was found."
  static constexpr std::u16string_view NotFoundDefineMessage = u"بۇ سۆزنىڭ ئىزاھاتى تېپىلمىدى";
  // The selection menu: "Copy", "Look up", "Definition".
  static constexpr std::u16string_view EntryCopyMenu = u"كۆچۈرۈش";
  static constexpr std::u16string_view EntrySearchMenu = u"ئىزدەش";
  static constexpr std::u16string_view EntryDefineMenu = u"ئىزاھات";
  // The share sheet: its title, taking the word, and its buttons: "Copy the word", "Look it up
  // on the web", "Mail", "Text message", "Cancel".
  static constexpr std::u16string_view ShareTitleFormat = u"«{0}»";
  static constexpr std::u16string_view ShareCopyButton = u"سۆزنى كۆچۈرۈش";
  static constexpr std::u16string_view ShareWebButton = u"توردىن ئىزدەش";
  static constexpr std::u16string_view ShareMailButton = u"ئېلخەت";
  static constexpr std::u16string_view ShareMessageButton = u"قىسقا ئۇچۇر";
  static constexpr std::u16string_view ShareCancelButton = u"ۋاز كېچىش";
  // The web look-up, taking the form-encoded word.
  static constexpr std::u16string_view ShareLookupUrlFormat =
      u"https://en.wiktionary.org/w/index.php?search={0}";
  // The mail's subject: the titled word and "from the Uyghur dictionary".
  static constexpr std::u16string_view ShareMailSubjectFormat = u"{0} - {1}";
  static constexpr std::u16string_view ShareMailSubjectText = u"ئۇيغۇرچە لۇغەتتىن";
  // "Messages cannot be sent from this device."
  static constexpr std::u16string_view ShareCannotSendMessage =
      u"بۇ ئۈسكۈنىدىن ئۇچۇر ئەۋەتكىلى بولمايدۇ";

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
  // Under the second section, whose rows take no touches: "Tap a dictionary above to search in
  // it".
  static constexpr std::u16string_view DictListFooterHint =
      u"ئىزدەيدىغان لۇغەتنى يۇقىرىدىن چېكىپ تاللاڭ";
  // The data source's one header title (the header views are what is shown): "Dictionaries".
  static constexpr std::u16string_view DictListHeaderTitle = u"لۇغەتلەر";

  // The favourites and history lists.
  static constexpr std::u16string_view FavorateLayout = u"FavorateView";
  static constexpr std::u16string_view FavorateCellId = u"FavorateCell";
  // The screens' titles are their tabs' titles.
  static constexpr std::u16string_view HistoryTitle = TabHistoryTitle;
  static constexpr std::u16string_view FavoritesTitle = TabFavoritesTitle;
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
