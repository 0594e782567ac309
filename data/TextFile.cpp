#include "data/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw FileNotFoundError("File not found: " + path.string());
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError("Cannot open " + path.string());
  std::string bytes;
  char buffer[8192];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw IoError("Cannot read " + path.string());
  return bytes;
}

std::u16string DecodeUtf8Text(std::string_view bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  return ns::Utf8ToUtf16(bytes);
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u'\n' || c == u'\r') {
      lines.push_back(text.substr(start, i - start));
      i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2u : 1u;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

namespace {

[[noreturn]] void ThrowIo(const std::string& what, const std::filesystem::path& path, int error) {
  throw IoError(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  std::string pattern = path.string() + ".tmp-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) ThrowIo("Cannot create a temporary file for", path, errno);
  const std::filesystem::path temp = pattern;
  auto fail = [&](const char* what) {
    const int error = errno;
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    ThrowIo(what, path, error);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      fail("Cannot write");
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; the files it replaces are ordinary user files.
  if (fchmod(fd, 0644) != 0 || fsync(fd) != 0) {
    close(fd);
    fail("Cannot write");
  }
  if (close(fd) != 0) fail("Cannot write");
  if (std::rename(temp.c_str(), path.c_str()) != 0) fail("Cannot replace");
}

std::filesystem::path PathFromText(std::u16string_view text) {
  return std::filesystem::path(ns::Utf16ToUtf8(text));
}

std::u16string PathToText(const std::filesystem::path& path) {
  return ns::Utf8ToUtf16(path.native());
}

}  // namespace uydict
