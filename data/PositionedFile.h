#pragma once
// A read-only file read by positioned reads. The file is mapped read-only when it can be, and a
// read is then a copy out of the map; otherwise it is one pread at an absolute offset. Either way
// concurrent readers share the file without a lock and without a shared file position, and one
// ReadAt is one read. The size is taken once at open: dictionary files are installed read-only
// and never change while open (a mapped file that shrank under us would fault on its lost pages).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace uydict {

class PositionedFile {
 public:
  // Throws IoError when the file cannot be opened or is not a regular file.
  explicit PositionedFile(const std::filesystem::path& path);
  ~PositionedFile();
  PositionedFile(const PositionedFile&) = delete;
  PositionedFile& operator=(const PositionedFile&) = delete;

  std::int64_t Size() const { return size_; }

  // Fills dst[0, length) with the bytes at [offset, offset + length); bytes past the end of the
  // file read as zeros. offset and length must not be negative. Throws IoError when the read fails.
  void ReadAt(std::int64_t offset, char* dst, std::int64_t length) const;

  // The bytes at [offset, offset + length) where they lie, when the file is mapped and holds all
  // of them; null otherwise (then use ReadAt). Counts as one read. Valid while the file is open.
  const char* ReadInPlace(std::int64_t offset, std::int64_t length) const;

  // The same, held: the mapping stays while the pointer does, after the file is closed too.
  std::shared_ptr<const char> ShareInPlace(std::int64_t offset, std::int64_t length) const;

  // How many reads (ReadAt and ReadInPlace calls) this file has served, for tests and benchmarks
  // that check what an operation reads. Exact on one thread; concurrent readers may lose counts.
  std::uint64_t ReadCount() const { return reads_.load(std::memory_order_relaxed); }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::int64_t size_ = 0;
  const char* map_ = nullptr;
  // Owns the mapping: unmapped when the file and every block shared out of it are gone.
  std::shared_ptr<const char> mapping_;
  // A plain load and store, not an atomic increment: counting must not cost a locked instruction
  // on every read.
  void Count() const {
    reads_.store(reads_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  }
  mutable std::atomic<std::uint64_t> reads_{0};
};

}  // namespace uydict
