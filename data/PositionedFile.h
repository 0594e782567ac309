#pragma once
// A read-only file read by positioned reads. Every read is one pread at an absolute offset, so
// concurrent readers share the file without a lock and without a shared file position. The size is
// taken once at open: dictionary files are installed read-only and never change while open.

#include <cstdint>
#include <filesystem>

namespace uydict {

class PositionedFile {
 public:
  // Throws IoError when the file cannot be opened or is not a regular file.
  explicit PositionedFile(const std::filesystem::path& path);
  ~PositionedFile();
  PositionedFile(const PositionedFile&) = delete;
  PositionedFile& operator=(const PositionedFile&) = delete;

  std::int64_t Size() const { return size_; }

  // Fills dst[0, length) with the bytes at [offset, offset + length); bytes past the end of the file
  // read as zeros. offset and length must not be negative. Throws IoError when the read fails.
  void ReadAt(std::int64_t offset, char* dst, std::int64_t length) const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::int64_t size_ = 0;
};

}  // namespace uydict
