#include "platform/ns/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace ns {

namespace {
[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}
}  // namespace

void ReplaceFile(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) Fail(errno, "cannot create a temporary file beside " + target.string());
  const std::string temporary = name.data();
  auto giveUp = [&](const std::string& what) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    Fail(error, what + " " + target.string());
  };
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      giveUp("cannot write");
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // The file keeps the private mode that mkstemp gives it: it holds the user's data.
  if (fsync(fd) != 0) giveUp("cannot flush");
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(error, "cannot close " + temporary);
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(error, "cannot replace " + target.string());
  }
}

}  // namespace ns
