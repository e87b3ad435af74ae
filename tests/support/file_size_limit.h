// SPDX-License-Identifier: MIT
// A limit on the size of the files this process writes, for the whole of a scope: a write past it
// fails part way, as on a full disk, and root meets it too.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace pelor {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The write past the limit is to fail, not to end the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace pelor
