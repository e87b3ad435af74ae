// SPDX-License-Identifier: MIT
#include "sample_file.h"

#include "engine_errors.h"
#include "number_texts.h"
#include "sample_lines.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelor {
namespace {

// Error codes in the numbering that the error messages follow.
constexpr int kFileNotFound = 2;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;

// The code of a failed system call; errno values that name no case of their own get fallback.
int CodeFor(int error, int fallback) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return kAccessDenied;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    default:
        return fallback;
    }
}

[[noreturn]] void ThrowFor(int error, int fallback) {
    throw EInOutError(CodeFor(error, fallback));
}

// A path the system can be handed: not empty and without NUL bytes (c_str would cut it short).
void CheckPath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        throw EInOutError(kFileNotFound);
    }
}

// Closes a descriptor on every way out of a scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const noexcept { return fd_; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool Close() noexcept {
        const int fd = fd_;
        fd_ = -1;
        // On Linux the descriptor is gone even when close reports EINTR.
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

// The header lines, converted once from their UTF-8 source texts.
const std::string& HeaderBytes() {
    static const std::string bytes = Cp1251FromUtf8("Значения одномерной выборки по Пелор:\r\n"
                                                    "(можно выделить все значения и вставить в "
                                                    "Excel)\r\n"
                                                    " \r\n");
    return bytes;
}

// Writes all of bytes to fd; false with errno set on the first failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A name part that differs between calls and processes; uniqueness itself comes from O_EXCL.
std::string UniqueSuffix(unsigned attempt) {
    static std::uint64_t counter = 0;
    std::uint64_t x =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E37u) ^ attempt;
    // splitmix64 finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'x');
    for (char& c : suffix) {
        c = kLetters[x % 36];
        x /= 36;
    }
    return suffix;
}

// Writes bytes straight into an existing file that is no regular file (a device, a pipe).
void WriteDirectly(const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        ThrowFor(errno, kDiskWriteError);
    }
    if (!WriteAll(fd.get(), bytes)) {
        ThrowFor(errno, kDiskWriteError);
    }
    if (!fd.Close()) {
        ThrowFor(errno, kDiskWriteError);
    }
}

// Writes bytes to a new file beside target and renames it over target. existing is the
// target's status when it is an existing regular file, or nullptr for a new file.
void WriteReplacing(const std::string& target, const struct stat* existing,
                    std::string_view bytes) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : target.substr(0, slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // Keep the temporary name within NAME_MAX.
    if (base.size() > 200) {
        base.resize(200);
    }
    const std::string prefix = (folder == "/" ? std::string("/") : folder + "/") + "." + base + ".";

    std::string temporary;
    int raw_fd = -1;
    for (unsigned attempt = 0; attempt < 100 && raw_fd < 0; ++attempt) {
        temporary = prefix + UniqueSuffix(attempt) + ".tmp";
        // The kernel applies the umask to 0666, as for any new file.
        raw_fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw_fd < 0 && errno != EEXIST) {
            ThrowFor(errno, kDiskWriteError);
        }
    }
    if (raw_fd < 0) {
        throw EInOutError(kDiskWriteError);
    }
    Descriptor fd(raw_fd);
    // From here on every failure removes the temporary file before it throws.
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        ThrowFor(error, kDiskWriteError);
    };

    if (existing != nullptr) {
        // Keep the owner where we may (only a privileged process may give a file away) and the
        // permissions of the file being replaced.
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored =
                ::fchown(fd.get(), existing->st_uid, existing->st_gid);
        }
        if (::fchmod(fd.get(), existing->st_mode & 07777) != 0) {
            fail(errno);
        }
    }
    if (!WriteAll(fd.get(), bytes)) {
        fail(errno);
    }
    // EINVAL: a file system without syncing; the data still went through the checked writes.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        fail(errno);
    }
    if (!fd.Close()) {
        fail(errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        fail(errno);
    }
    // Make the rename itself durable; the file is in place already, so failures here are moot.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

SampleTexts ParseSampleBuffer(std::string&& bytes) {
    SampleTexts texts;
    texts.chars_ = std::move(bytes);
    char* const data = texts.chars_.data();
    std::size_t kept = 0;
    // Accepted lines are moved to the front of the same buffer: a line never starts before the
    // end of the texts kept so far, so the buffer is parsed in place.
    ForEachSampleLine(data, texts.chars_.size(), [&](char* line, std::size_t length) {
        FirstDotToComma(line, length);
        if (!IsFloatText(std::string_view(line, length))) {
            return;
        }
        if (line != data + kept) {
            std::memmove(data + kept, line, length);
        }
        kept += length;
        texts.ends_.push_back(kept);
    });
    texts.chars_.resize(kept);
    texts.chars_.shrink_to_fit();
    texts.ends_.shrink_to_fit();
    return texts;
}

SampleTexts ParseSampleBytes(std::string_view bytes) {
    return ParseSampleBuffer(std::string(bytes));
}

SampleTexts ReadSampleFile(const std::string& path) {
    CheckPath(path);
    // O_NONBLOCK keeps a pipe without a writer from blocking the open; reads block again below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        ThrowFor(errno, kDiskReadError);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        ThrowFor(errno, kDiskReadError);
    }
    if (S_ISDIR(status.st_mode)) {
        throw EInOutError(kAccessDenied);
    }
    if (const int flags = ::fcntl(fd.get(), F_GETFL); flags >= 0) {
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }

    // One buffer of the file's size and one byte more, so that the read that finds the end
    // needs no growth; files that tell no size (pipes, /proc) grow the buffer by doubling.
    std::string bytes;
    const bool sized = S_ISREG(status.st_mode) && status.st_size > 0;
    bytes.resize(sized ? static_cast<std::size_t>(status.st_size) + 1 : std::size_t{65536});
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowFor(errno, kDiskReadError);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    fd.Close();
    bytes.resize(filled);
    return ParseSampleBuffer(std::move(bytes));
}

std::string FormatSampleBytes(const std::vector<std::string>& texts) {
    const std::string& header = HeaderBytes();
    std::size_t size = header.size();
    for (const std::string& text : texts) {
        size += text.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    bytes += header;
    for (const std::string& text : texts) {
        bytes += text;
        bytes += "\r\n";
    }
    return bytes;
}

void WriteSampleFile(const std::string& path, const std::vector<std::string>& texts) {
    CheckPath(path);
    const std::string bytes = FormatSampleBytes(texts);

    std::string target = path;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            ThrowFor(errno, kDiskWriteError);
        }
        WriteReplacing(target, nullptr, bytes);
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        throw EInOutError(kAccessDenied);
    }
    if (!S_ISREG(status.st_mode)) {
        WriteDirectly(path, bytes);
        return;
    }
    // Replacing a file that may not be written would overwrite what creating it would refuse.
    if (::access(path.c_str(), W_OK) != 0) {
        ThrowFor(errno, kDiskWriteError);
    }
    // Through a symbolic link the linked file is replaced, not the link.
    struct stat link_status {};
    if (::lstat(path.c_str(), &link_status) == 0 && S_ISLNK(link_status.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr); resolved != nullptr) {
            target = resolved;
            std::free(resolved);
        }
    }
    WriteReplacing(target, &status, bytes);
}

} // namespace pelor
