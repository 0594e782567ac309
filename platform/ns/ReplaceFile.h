#pragma once
// Replacing a file's content safely: the bytes go to a temporary file in the same folder, which is
// flushed and then renamed over the target, so a crash or a full disk leaves either the old
// content or the new, never a torn file.
//
// The temporary file is named ".<file name>.<writer's process id>.<random>". A process killed
// between writing it and renaming it leaves it behind; the next replacement of the same file
// removes such leftovers of processes that no longer run, and never one a running process writes.

#include <filesystem>
#include <string_view>

namespace ns {

// Throws std::system_error when the file cannot be written; the target is then unchanged and no
// temporary file is left behind.
void ReplaceFile(const std::filesystem::path& target, std::string_view bytes);

// Creates the folder a file is written into, with its parents; throws std::system_error naming
// it when it cannot.
void CreateFolders(const std::filesystem::path& folder);

// Removes the temporary files beside target that processes no longer running left behind
// (ReplaceFile does it before each write). Errors are ignored: a leftover only takes room.
void RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace ns
