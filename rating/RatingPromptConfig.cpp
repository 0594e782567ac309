/*
 * Builds the rating prompt's texts once, from the settings current at construction, putting the
 * application's name into each format.
 */
#include "rating/RatingPromptConfig.h"

#include <utility>

#include "platform/ns/Bundle.h"
#include "rating/RatingSettings.h"

namespace uydict {

RatingPromptConfig::RatingPromptConfig(std::int32_t appId, bool debug)
    : RatingPromptConfig(appId, ns::Bundle::Main()->InfoEntry(ns::Bundle::kNameEntry).value_or(u""),
                         debug) {}

RatingPromptConfig::RatingPromptConfig(std::int32_t appId, std::u16string appName, bool debug)
    : AppName(std::move(appName)), AppId(appId), Debug(debug) {
  // Read once, so installing other settings later leaves this object's texts as they are.
  const auto settings = RatingSettings::Current();
  Message = RatingSettings::Format(settings->MessageFormat, AppName);
  Title = RatingSettings::Format(settings->TitleFormat, AppName);
  // The cancel and later titles are copied without placeholder substitution.
  CancelButtonTitle = settings->CancelButtonTitle;
  RateButtonTitle = RatingSettings::Format(settings->TitleFormat, AppName);
  LaterButtonTitle = settings->LaterButtonTitle;
}

}  // namespace uydict
