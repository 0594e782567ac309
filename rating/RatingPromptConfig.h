#pragma once
// The rating prompt's texts and thresholds. The texts come from the installed RatingSettings,
// formatted with the application's name; the rate button reads the same as the title.

#include <cstdint>
#include <string>

namespace uydict {

struct RatingPromptConfig {
  // The application's name is the main bundle's name entry (empty when it has none).
  explicit RatingPromptConfig(std::int32_t appId, bool debug = false);
  RatingPromptConfig(std::int32_t appId, std::u16string appName, bool debug);

  std::u16string AppName;
  std::u16string Message;
  std::u16string Title;
  std::u16string CancelButtonTitle;
  std::u16string RateButtonTitle;
  std::u16string LaterButtonTitle;
  std::int32_t AppId = 0;  // the application's store identifier
  std::int32_t DaysUntilPrompt = 30;
  std::int32_t UsesUntilPrompt = 20;
  std::int32_t SignificantEventsUntilPrompt = -1;  // so the event count never holds the prompt back
  std::int32_t DaysBeforeReminding = 1;
  bool Debug = false;  // the prompt is always due
};

}  // namespace uydict
