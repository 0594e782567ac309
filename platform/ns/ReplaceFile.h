#pragma once
// Replacing a file's content safely: the bytes go to a temporary file in the same folder, which is
// flushed and then renamed over the target, so a crash or a full disk leaves either the old
// content or the new, never a torn file.
//
// The temporary file is named ".<file name>.<writer's process id>.<random>". A process killed
// between writing it and renaming it leaves it behind; the next replacement of the same file
// removes such leftovers of processes that no longer run, and never one a running process writes.

#include <filesystem>
#include <optional>
#include <string_view>

namespace ns {

// The mode of a file readable by every account: what the build's tools write into the bundle.
inline constexpr std::filesystem::perms kReadableByAll =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::others_read;

// The new content takes `mode` when one is given, whatever the umask; otherwise the permission
// bits (0777, not setuid, setgid or sticky) of the file it replaces, and a file that did not exist
// is readable and writable by its owner only (it holds the user's data). Throws std::system_error
// when the file cannot be written; the target is then unchanged and no temporary file is left
// behind.
void ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                 std::optional<std::filesystem::perms> mode = std::nullopt);

// Removes the temporary files beside target that processes no longer running left behind
// (ReplaceFile does it before each write). Errors are ignored: a leftover only takes room.
void RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace ns
