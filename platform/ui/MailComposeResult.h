#pragma once
// How a mail composer ended, with the phone's values.

namespace ui {

enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

}  // namespace ui
