#pragma once
// A message as the mail composer hands it to the installed mail sender.

#include <string>
#include <vector>

namespace ui {

struct MailMessage {
  std::vector<std::u16string> toRecipients;
  std::u16string subject;
  std::u16string body;
  bool bodyIsHtml = false;
};

}  // namespace ui
