#pragma once
// A bad interface file: missing, not JSON, or a value that the loader cannot use. It names the
// file and the key (a path such as objects[0].subviews[2].frame) so that whoever edits the file
// finds the fault at once.

#include <stdexcept>
#include <string>

namespace ui {

class LayoutError : public std::runtime_error {
 public:
  LayoutError(std::string file, std::string key, const std::string& what);

  const std::string& File() const { return file_; }
  const std::string& Key() const { return key_; }

 private:
  std::string file_;
  std::string key_;
};

}  // namespace ui
