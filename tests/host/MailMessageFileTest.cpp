// The desktop's mail sender: the message file in Documents and the mailto: address it opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/MailMessageFile.h"
#include "platform/ns/Folders.h"
#include "platform/ns/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/MailComposeViewController.h"
#include "tests/ui/harness/UiHarness.h"

namespace hosttest {
namespace {

// Decodes standard base64 by adding six bits per alphabet character and emitting a byte whenever
// eight or more are pending. Characters outside the alphabet, such as '=' padding and CRLF folds,
// are skipped. For example, "TWE=" gives T=19 and W=22, which is 12 bits, so it emits
// (1238>>4)&0xFF = 77 'M'. Then E=4 emits 97 'a', and '=' is ignored.
std::string Base64Decoded(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (const char c : text) {
    const auto at = alphabet.find(c);
    if (at == std::string::npos) continue;
    value = (value << 6) | static_cast<unsigned>(at);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  return out;
}

// Only the folder's own entries are listed, with no recursion. A missing folder gives an empty
// list instead of letting directory_iterator throw.
std::vector<std::filesystem::path> Messages(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".eml") files.push_back(entry.path());
  }
  return files;
}

// The Subject header's encoded words, each at most 75 characters of whole characters, folded,
// decoded and joined; empty when the subject is not encoded.
std::string DecodedSubject(const std::string& headers) {
  const auto subjectAt = headers.find("Subject: =?UTF-8?B?");
  if (subjectAt == std::string::npos) return {};
  std::string decoded;
  // "Subject: " is 9 characters, so at points at "=?UTF-8?B?", and that 10-character prefix is why
  // the payload starts at at + 10.
  std::size_t at = subjectAt + 9;
  while (true) {
    // A word without its closing "?=" makes the whole result empty, not a partial subject.
    const auto end = headers.find("?=", at + 10);
    if (end == std::string::npos) return {};
    // The length spans the whole encoded word, from "=?" through "?=".
    EXPECT_LE(end + 2 - at, 75u);
    const std::string word = Base64Decoded(headers.substr(at + 10, end - at - 10));
    EXPECT_EQ(ns::Utf16ToUtf8(ns::Utf8ToUtf16(word)), word) << "whole characters in each word";
    decoded += word;
    // A fold is CRLF plus one space. Skipping "?=\r\n " (5 characters) lands on the next word's
    // prefix, and anything else ends the subject.
    if (headers.compare(end + 2, 3, "\r\n ") != 0) return decoded;
    at = end + 5;
  }
}

class MailMessageFileTest : public ::testing::Test {
 protected:
  // The subject mixes two-byte, three-byte and four-byte UTF-8 characters with '&'. The address
  // and body hold '?', '=', '%', '#' and a newline, which the mailto address must escape.
  ui::MailMessage message{{u"me@example.org?cc=other@example.org"},
                          u"\u0626\u0649\u0644\u0627\u06CB\u06D5 & \u5B57\u5178 \U0001F600",
                          u"first & second = 100%\nnext line #",
                          false};
  uitest::UiHarness ui;
};

TEST_F(MailMessageFileTest, SendWritesOneMessageAndOpensItsEncodedAddress) {
  // Sending from the compose controller goes through host::MailMessageFile::Send.
  ui.App().SetMailSender(&host::MailMessageFile::Send);
  auto mail = std::make_shared<ui::MailComposeViewController>();
  mail->SetToRecipients(message.toRecipients);
  mail->SetSubject(message.subject);
  mail->SetMessageBody(message.body, false);
  std::vector<ui::MailComposeResult> results;
  mail->Finished().Add([&](ui::MailComposeViewController&, ui::MailComposeResult r) { results.push_back(r); });
  mail->Send();
  EXPECT_EQ(results, std::vector<ui::MailComposeResult>{ui::MailComposeResult::Sent});

  const auto files = Messages(ns::Folders::Current()->Documents());
  ASSERT_EQ(files.size(), 1u);
  std::ifstream in(files[0], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  const auto split = text.find("\r\n\r\n");
  ASSERT_NE(split, std::string::npos);
  // The headers keep the last header's CRLF, so every header can be searched with its own line
  // ending.
  const std::string headers = text.substr(0, split + 2);
  EXPECT_NE(headers.find("To: me@example.org?cc=other@example.org\r\n"), std::string::npos);
  EXPECT_NE(headers.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
  EXPECT_EQ(DecodedSubject(headers), ns::Utf16ToUtf8(message.subject));
  // Each line, the last included, must end in CRLF and hold at most 998 characters before it.
  for (std::size_t line = 0; line < text.size();) {
    const auto end = text.find("\r\n", line);
    ASSERT_NE(end, std::string::npos) << "every line ends in CRLF";
    EXPECT_LE(end - line, 998u);
    line = end + 2;
  }
  // The body follows the blank line as base64, and its LF comes back as CRLF.
  EXPECT_EQ(Base64Decoded(text.substr(split + 4)), "first & second = 100%\r\nnext line #");

  ASSERT_EQ(ui.OpenedUrls().size(), 1u);
  // '?' and '=' inside the address are escaped so they cannot start the query. The subject's UTF-8
  // bytes and the body's CRLF are percent-encoded.
  EXPECT_EQ(ui.OpenedUrls()[0],
            u"mailto:me@example.org%3Fcc%3Dother@example.org"
            u"?subject=%D8%A6%D9%89%D9%84%D8%A7%DB%8B%DB%95%20%26%20%E5%AD%97%E5%85%B8%20%F0%9F%98%80"
            u"&body=first%20%26%20second%20%3D%20100%25%0D%0Anext%20line%20%23");
}

TEST_F(MailMessageFileTest, HeaderFieldsCannotAddHeaders) {
  message.toRecipients = {u"a@example.org\r\nBcc: evil@example.org"};
  message.subject = u"hello\nBcc: evil@example.org";
  const std::string text = host::MailMessageFile::Format(message);
  // CRLF in a recipient and a bare LF in the subject must not start a new header line.
  EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
  EXPECT_NE(text.find("Subject: hello Bcc: evil@example.org\r\n"), std::string::npos);
}

// A word holds 75 − 12 = 63 base64 characters, so 15 groups of four give 45 bytes. The emoji at
// bytes 44–47 must therefore start the second word.
TEST_F(MailMessageFileTest, SubjectsThatLookEncodedOrAreLongGoOutAsWholeEncodedWords) {
  const std::u16string subjects[] = {
      // Plain ASCII, but a reader would decode them: they go out as encoded words of their own.
      u"=?UTF-8?B?SGVsbG8=?=",
      u"price =?x",
      // 44 bytes of letters, then a four-byte character across the first word's limit.
      std::u16string(22, u'\u0626') + u"\U0001F600" + std::u16string(30, u'\u06C7'),
  };
  for (const auto& subject : subjects) {
    message.subject = subject;
    EXPECT_EQ(DecodedSubject(host::MailMessageFile::Format(message)), ns::Utf16ToUtf8(subject));
  }
}

TEST_F(MailMessageFileTest, AMessageThatCannotBeWrittenFailsAndOpensNothing) {
  // A file where the Documents folder should be: nothing can be written there, not even as root.
  const auto root = ui.Folder() / "blocked";
  std::filesystem::create_directories(root);
  std::ofstream(root / "Documents") << "not a folder";
  // Folders::Install returns the one it replaces, so the previous folders can be put back.
  const auto previous = ns::Folders::Install(std::make_shared<ns::Folders>(root));
  EXPECT_EQ(host::MailMessageFile::Send(message), ui::MailComposeResult::Failed);
  // The previous folders are restored before the last check, so a failure there leaves nothing in
  // place.
  ns::Folders::Install(previous);
  EXPECT_TRUE(ui.OpenedUrls().empty());
}

TEST_F(MailMessageFileTest, AnotherMessageNeverOverwritesTheFirst) {
  const auto folder = ui.Folder() / "out";
  // The same message is written twice into a folder that Write itself must create.
  const auto first = host::MailMessageFile::Write(message, folder);
  const auto second = host::MailMessageFile::Write(message, folder);
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(Messages(folder).size(), 2u);
}

}  // namespace
}  // namespace hosttest
