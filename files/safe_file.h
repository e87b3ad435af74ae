// SPDX-License-Identifier: MIT
// The one way every file the program saves reaches the disk.
#pragma once

#include "file_errors.h"

#include <string>
#include <string_view>

namespace pelor {

/// Writes `bytes` to `path` (the file system's bytes of the name) so that a file is replaced only
/// by a complete one, and throws EInOutError (codes of file_errors.h) when it cannot.
///
/// - A symbolic link is followed, also a dangling one: the file it names is written and the link
///   stays a link.
/// - A regular file is written as a new file beside it, flushed to disk and renamed over it; on
///   any failure the new file is removed and an existing file stays as it was. A replaced file
///   keeps its permissions and its owner and group. When the owner cannot be kept (a file of
///   another user that this one may write), the file is rewritten in place instead, so that it
///   stays the other user's file. So is a file in a folder that takes no new file (a folder
///   without write permission, an immutable one): there it is the only way to save it, and a
///   failure part way can leave it incomplete.
/// - A new file gets the permissions 0666 less the umask.
/// - A process killed during the write leaves at most its hidden temporary file beside the
///   target (".<name>.<8 letters>.tmp"); the next save to the same name removes it.
/// - A folder is refused (5); a file that may not be written too (5). A device or a named pipe
///   that exists is written directly, every write checked (/dev/full gives 101); a pipe without
///   a reader is refused at once instead of waiting for one, and so is a pipe whose reader goes
///   away during the write (232 both, and the program goes on).
void WriteFileSafely(const std::string& path, std::string_view bytes);

} // namespace pelor
