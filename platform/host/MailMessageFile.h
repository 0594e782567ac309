#pragma once
// The desktop's mail sender: the composer's message becomes a message file (.eml) in the user's
// Documents folder, which any mail program opens, and its mailto: address goes to the
// application's URL opener. The file is UTF-8 with CRLF lines; header values lose their line
// breaks (so that no field can add headers), a subject that is not plain ASCII is written as
// RFC 2047 encoded-words, and the body is base64, so that no line is too long for mail.

#include <filesystem>
#include <string>

#include "platform/ui/MailComposeResult.h"
#include "platform/ui/MailMessage.h"

namespace host {

class MailMessageFile {
 public:
  static std::string Format(const ui::MailMessage& message);
  // mailto:to1,to2?subject=...&body=... with every field percent-encoded, line breaks as CRLF.
  static std::u16string MailtoUrl(const ui::MailMessage& message);
  // Writes a new file in `folder` (never over another); empty when it cannot be written.
  static std::filesystem::path Write(const ui::MailMessage& message, const std::filesystem::path& folder);
  // Sent when the file is written and the address opened, Saved when only the file could be
  // written, Failed when not even that.
  static ui::MailComposeResult Send(const ui::MailMessage& message);
};

}  // namespace host
