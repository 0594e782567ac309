#pragma once
// The two encodings that put text into a URL: form encoding (a web look-up's query, as a browser
// sends a form) and percent-encoding (the fields of a mailto: address). Both encode the UTF-8
// bytes of the text; a lone surrogate is encoded as U+FFFD.

#include <string>
#include <string_view>

namespace ns {

class UrlEncoding {
 public:
  // application/x-www-form-urlencoded: letters, digits and "*-._" stay, a space becomes '+',
  // every other byte %XX.
  static std::u16string FormEncode(std::u16string_view text);
  // RFC 3986: the unreserved characters (letters, digits, "-._~") and those in `keep` stay, every
  // other byte %XX (a space %20). Keeping '@' serves a mailto: address.
  static std::u16string PercentEncode(std::u16string_view text, std::u16string_view keep = {});
};

}  // namespace ns
