#pragma once
// The one small hierarchy of failures of the application's own code. Callers catch the kind they
// handle; everything derives from Error so a caller that handles "any failure" catches Error.

#include <stdexcept>
#include <string>

namespace uydict {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file or folder that must exist does not.
class FileNotFoundError : public Error {
 public:
  using Error::Error;
};

// Outside bytes or text that break the format they claim to be in.
class FormatError : public Error {
 public:
  using Error::Error;
};

// A required value (a metadata key, say) is absent.
class MissingValueError : public Error {
 public:
  using Error::Error;
};

// An index outside the range of what it indexes.
class IndexOutOfRangeError : public Error {
 public:
  using Error::Error;
};

// A file exists but could not be opened or read.
class IoError : public Error {
 public:
  using Error::Error;
};

}  // namespace uydict
