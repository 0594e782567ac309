/*
 * Builds the message as file, key and text joined by ": ", leaving the key out when it is empty.
 */
#include "platform/ui/LayoutError.h"

namespace ui {

LayoutError::LayoutError(std::string file, std::string key, const std::string& what)
    : std::runtime_error(file + (key.empty() ? "" : ": " + key) + ": " + what),
      file_(std::move(file)),
      key_(std::move(key)) {}

}  // namespace ui
