/*
 * Writes the new bytes to a temporary file beside the target, then flushes it and renames it over
 * the target. The temporary's name is a dot, the target's name, the process id and six mkstemp
 * characters. Before writing, RemoveStaleTemporaries scans the folder and deletes temporaries
 * whose process id, parsed back by WriterOf, names no running process. Once the temporary exists,
 * every failure unlinks it and then throws std::system_error carrying the saved errno.
 */
#include "platform/ns/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace ns {

namespace {
[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  // A bare file name has no parent path; its folder is then the working directory.
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// ".<file name>.": what every temporary file of target starts with; the process id follows.
std::string TemporaryPrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".";
}

// The process id in a temporary file's name ("<prefix><pid>.<six characters>"), or 0.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const auto dot = name.find('.');
  // Exactly six characters must follow the id, as mkstemp leaves them: ".a.json.4321.k3Xq9Z" with
  // prefix ".a.json." gives 4321.
  if (dot == std::string_view::npos || name.size() - dot - 1 != 6) return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
  // The id must fill every character before the dot and be positive, so ".a.json.12x.abcdef"
  // yields 0.
  if (error != std::errc() || end != name.data() + dot || pid <= 0) return 0;
  return pid;
}

bool Running(pid_t pid) {
  // EPERM: the process runs under another user; only ESRCH says that none has this id.
  return kill(pid, 0) == 0 || errno != ESRCH;
}
}  // namespace

void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  std::filesystem::directory_iterator it(FolderOf(target), ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t writer = WriterOf(name, prefix);
    // Our own process's temporaries may belong to another thread's write in progress.
    if (writer == 0 || writer == getpid() || Running(writer)) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

void ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                 std::optional<std::filesystem::perms> mode) {
  RemoveStaleTemporaries(target);
  // mkstemp makes the temporary file private (0600), which a new file of the user's keeps.
  std::optional<mode_t> permissions;
  if (mode) {
    permissions = static_cast<mode_t>(*mode & std::filesystem::perms::mask);
  } else if (struct stat replaced; stat(target.c_str(), &replaced) == 0) {
    // Masking with 0777 drops setuid, setgid and sticky. When stat fails because no file exists
    // yet, permissions stays empty and the file keeps mkstemp's 0600.
    permissions = replaced.st_mode & 0777;
  }
  std::string pattern =
      (FolderOf(target) / (TemporaryPrefix(target) + std::to_string(getpid()) + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) Fail(errno, "cannot create a temporary file beside " + target.string());
  // Copied after mkstemp, which replaces the six X's in place with the name it chose.
  const std::string temporary = name.data();
  auto giveUp = [&](const std::string& what) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    Fail(error, what + " " + target.string());
  };
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  // write may accept fewer bytes than asked, so the loop advances by what was written; an
  // interrupted call is retried.
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      giveUp("cannot write");
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (permissions && fchmod(fd, *permissions) != 0) giveUp("cannot set the mode of");
  // Flushed before the rename, so the new name never points at content that is not yet on disk.
  if (fsync(fd) != 0) giveUp("cannot flush");
  // The descriptor is released by close even when it fails, so giveUp, which closes again, is not
  // used here.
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
