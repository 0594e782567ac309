#pragma once
// The desktop's URL opener: hands an absolute URL to xdg-open, started through posix_spawn with
// an argument vector, never a shell, so that no text of the URL can become a command or an
// option. The application installs it (DesktopServices); the toolkit itself opens nothing.

#include <string>

namespace desktop {

class DesktopUrlOpener {
 public:
  // False when it is no absolute URL or the opener cannot start; the opener is reaped in the
  // background when it ends.
  static bool Open(const std::u16string& url);
};

}  // namespace desktop
