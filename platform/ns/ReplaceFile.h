#pragma once
// Replacing a file's content safely: the bytes go to a temporary file in the same folder, which is
// flushed and then renamed over the target, so a crash or a full disk leaves either the old
// content or the new, never a torn file.

#include <filesystem>
#include <string_view>

namespace ns {

// Throws std::system_error when the file cannot be written; the target is then unchanged and no
// temporary file is left behind.
void ReplaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace ns
