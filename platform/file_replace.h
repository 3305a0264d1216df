// Replacing a file's content so that no reader ever sees it half written.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes content completely under a temporary name in the file's folder,
// flushes it to the disk and renames it over path. Returns 0, or the errno
// value of the failing step; on failure the temporary file is removed and an
// existing file at path is left as it was. A new file gets mode 0644, a
// replaced one keeps its mode.
int ReplaceFileContent(const std::string& path, std::string_view content);

// Writes all of content to the open file fd and flushes it to the disk.
// Returns 0 or the errno value of the failing step.
int WriteWholeAndSync(int fd, std::string_view content);

} // namespace platform
