#include "data/PositionedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "script/Error.h"

namespace uydict {
namespace {

[[noreturn]] void ThrowIo(const char* what, const std::filesystem::path& path, int err) {
  throw IoError(std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

}  // namespace

PositionedFile::PositionedFile(const std::filesystem::path& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) ThrowIo("cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    ::close(fd_);
    ThrowIo("cannot inspect", path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw IoError("not a regular file: " + path.string());
  }
  size_ = static_cast<std::int64_t>(st.st_size);
  // An empty file cannot be mapped, and a file system that cannot map is still read by pread.
  if (size_ > 0) {
    void* map = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_SHARED, fd_, 0);
    if (map != MAP_FAILED) {
      map_ = static_cast<const char*>(map);
      const auto bytes = static_cast<std::size_t>(size_);
      mapping_ = std::shared_ptr<const char>(
          map_, [bytes](const char* m) { ::munmap(const_cast<char*>(m), bytes); });
    }
  }
}

PositionedFile::~PositionedFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::shared_ptr<const char> PositionedFile::ShareInPlace(std::int64_t offset,
                                                         std::int64_t length) const {
  const char* bytes = ReadInPlace(offset, length);
  if (!bytes) return nullptr;
  return std::shared_ptr<const char>(mapping_, bytes);
}

const char* PositionedFile::ReadInPlace(std::int64_t offset, std::int64_t length) const {
  if (!map_ || offset < 0 || length < 0 || offset > size_ || length > size_ - offset)
    return nullptr;
  Count();
  return map_ + offset;
}

void PositionedFile::ReadAt(std::int64_t offset, char* dst, std::int64_t length) const {
  Count();
  std::int64_t done = 0;
  if (map_) {
    if (offset < size_) {
      done = length < size_ - offset ? length : size_ - offset;
      // An empty read may come with no destination at all (an empty vector's data).
      if (done > 0) std::memcpy(dst, map_ + offset, static_cast<std::size_t>(done));
    }
  } else {
    // Short reads only happen at the end of the file or on a signal; loop until either is settled.
    while (done < length && offset + done < size_) {
      const ssize_t n = ::pread(fd_, dst + done, static_cast<std::size_t>(length - done),
                                static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowIo("cannot read", path_, errno);
      }
      if (n == 0) break;  // the file shrank since it was opened
      done += n;
    }
  }
  if (done < length) std::memset(dst + done, 0, static_cast<std::size_t>(length - done));
}

}  // namespace uydict
