/*
 * Turns a ui::MailMessage into the bytes of a .eml file and into a mailto: URL, then stores and
 * opens them. Format flattens recipients and subject to one line each, encodes a non-ASCII subject
 * as encoded-words, and writes the body as base64 in 76-character lines. Write stores those bytes
 * in the first free numbered file of the folder. Send resolves the Documents folder, calls Write,
 * and only then hands MailtoUrl to the application's opener. WithCrlf makes the body's line breaks
 * the same in the file and in the URL.
 */
#include "platform/host/MailMessageFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <stdexcept>
#include <system_error>

#include "platform/ns/Folders.h"
#include "platform/ns/Text.h"
#include "platform/ns/UrlEncoding.h"
#include "platform/ui/Application.h"

namespace host {

namespace {

constexpr std::string_view kCrlf = "\r\n";
// An encoded-word is at most 75 characters: "=?UTF-8?B?" and "?=" leave 63 for base64, which
// carries 45 bytes in 60.
constexpr std::size_t kEncodedWordBytes = 45;
constexpr std::size_t kBodyLine = 76;

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Each group of up to 3 bytes fills 24 bits, zero-padded on the right. Example: "M" (0x4D)
    // gives the sextets 19 and 16 and then padding, so "TQ==".
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group <<= 8;
      if (k < n) group |= static_cast<unsigned char>(bytes[i + k]);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // n bytes carry data in n+1 sextets; the remaining places of the 4 are '='.
      out.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
  }
  return out;
}

// Line breaks and other control characters become spaces: a header value is one line.
std::string HeaderValue(std::u16string_view text) {
  std::string value = ns::Utf16ToUtf8(text);
  for (char& c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // UTF-8 bytes of non-ASCII characters are all 0x80 or above, so only ASCII controls, CR and LF
    // among them, are replaced.
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return value;
}

bool IsPlainAscii(std::string_view value) {
  for (const char c : value) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  // Text holding "=?" could be read as an encoded-word, so such a subject is encoded as well.
  return value.find("=?") == std::string_view::npos;
}

std::string EncodedWords(std::string_view value) {
  std::string out;
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = std::min(start + kEncodedWordBytes, value.size());
    // Never split a character: back up to the start of a UTF-8 sequence.
    while (end < value.size() && end > start &&
           (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) {
      --end;
    }
    // Words after the first go on a folded line that starts with a space.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(value.substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

// Bare LF and bare CR alike become CRLF, as mail and mailto: bodies want.
std::u16string WithCrlf(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      // CR followed by LF is one break; "\n\r" is two.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string MailMessageFile::Format(const ui::MailMessage& message) {
  std::string to;
  for (const auto& recipient : message.toRecipients) {
    if (!to.empty()) to += ", ";
    to += HeaderValue(recipient);
  }
  const std::string subject = HeaderValue(message.subject);
  std::string out;
  out += "To: " + to + std::string(kCrlf);
  out += "Subject: " + (IsPlainAscii(subject) ? subject : EncodedWords(subject)) + std::string(kCrlf);
  out += "X-Unsent: 1\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += std::string("Content-Type: ") + (message.bodyIsHtml ? "text/html" : "text/plain") +
         "; charset=UTF-8\r\n";
  // The empty line ends the headers.
  out += "Content-Transfer-Encoding: base64\r\n\r\n";
  const std::string body = Base64(ns::Utf16ToUtf8(WithCrlf(message.body)));
  // An empty body writes no body lines at all.
  for (std::size_t i = 0; i < body.size(); i += kBodyLine) {
    out += body.substr(i, kBodyLine);
    out += kCrlf;
  }
  return out;
}

std::u16string MailMessageFile::MailtoUrl(const ui::MailMessage& message) {
  std::u16string url = u"mailto:";
  for (std::size_t i = 0; i < message.toRecipients.size(); ++i) {
    if (i > 0) url += u',';
    url += ns::UrlEncoding::PercentEncode(message.toRecipients[i], u"@");
  }
  url += u"?subject=" + ns::UrlEncoding::PercentEncode(message.subject);
  url += u"&body=" + ns::UrlEncoding::PercentEncode(WithCrlf(message.body));
  return url;
}

std::filesystem::path MailMessageFile::Write(const ui::MailMessage& message,
                                             const std::filesystem::path& folder) {
  const std::string bytes = Format(message);
  std::error_code error;
  // A failure here is left to fopen below to report.
  std::filesystem::create_directories(folder, error);
  for (int n = 1; n < 10000; ++n) {
    const auto file = folder / ("Message " + std::to_string(n) + ".eml");
    if (std::filesystem::exists(file, error)) continue;
    // "x": made new or not at all, so another message is never overwritten.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wbx"),
                                                              &std::fclose);
    if (!out) {
      // EEXIST means the name was taken between the check and the open, so the next number is
      // tried; any other open failure gives up.
      if (errno == EEXIST) continue;
      return {};
    }
    // The fflush makes buffered bytes that fail to write show up here, before the file is reported
    // as written.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() &&
                         std::fflush(out.get()) == 0;
    if (written) return file;
    // A partly written file is removed so that no broken message is left behind.
    std::filesystem::remove(file, error);
    return {};
  }
  return {};
}

ui::MailComposeResult MailMessageFile::Send(const ui::MailMessage& message) {
  std::filesystem::path documents;
  try {
    documents = ns::Folders::Current()->Documents();
  } catch (const std::exception&) {
    // A Documents folder that cannot be resolved counts as Failed, the same as a file that cannot
    // be written.
    return ui::MailComposeResult::Failed;
  }
  if (Write(message, documents).empty()) return ui::MailComposeResult::Failed;
  // The file is already saved, so an opener that refuses the URL still gives Saved rather than
  // Failed.
  return ui::Application::Shared()->OpenUrl(MailtoUrl(message)) ? ui::MailComposeResult::Sent
                                                                 : ui::MailComposeResult::Saved;
}

}  // namespace host
