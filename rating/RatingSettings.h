#pragma once
// The rating prompt's settings of the application: its texts, the store review address and the
// user-defaults keys. The defaults are neutral: the review address lies under the reserved
// domain example.invalid, so nothing is opened anywhere until the application says where. A
// placeholder is written {0}. A prompt takes the settings installed when it is made.

#include <memory>
#include <string>
#include <string_view>

namespace uydict {

struct RatingSettings {
  static constexpr std::u16string_view kPlaceholder = u"{0}";

  // Each takes the application's name.
  std::u16string TitleFormat = u"Rate {0}";
  std::u16string MessageFormat =
      u"Do you find {0} useful? A rating in the store helps others find it. It only takes a "
      u"moment.";
  std::u16string CancelButtonTitle = u"No, thanks";
  std::u16string LaterButtonTitle = u"Remind me later";
  // Takes the store identifier, in decimal.
  std::u16string ReviewUrlTemplate = u"https://example.invalid/review?id={0}";

  std::u16string RatedKey = u"RatingPromptRated";
  std::u16string TrackedVersionKey = u"RatingPromptTrackedVersion";
  std::u16string FirstUseDateKey = u"RatingPromptFirstUseDate";
  std::u16string UseCountKey = u"RatingPromptUseCount";
  std::u16string EventCountKey = u"RatingPromptEventCount";
  std::u16string DeclinedKey = u"RatingPromptDeclined";
  std::u16string ReminderRequestDateKey = u"RatingPromptReminderRequestDate";

  // Every placeholder of the format replaced by the value.
  static std::u16string Format(std::u16string_view format, std::u16string_view value);

  static std::shared_ptr<const RatingSettings> Current();
  // Installs settings (null: the defaults again) and returns the previous ones.
  static std::shared_ptr<const RatingSettings> Install(std::shared_ptr<const RatingSettings> settings);
};

}  // namespace uydict
