#pragma once
// How a text-message composer ended, with the phone's values.

namespace ui {

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

}  // namespace ui
