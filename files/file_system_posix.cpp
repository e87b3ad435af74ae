// SPDX-License-Identifier: MIT
// Every call of the operating system that the program's files need, for POSIX systems; a port to
// another system replaces this one file.
#include "input_file.h"
#include "safe_file.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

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
    if (path.empty() || path.find('\0') != std::string::npos)
        throw EInOutError(kFileNotFound);
}

// Closes a descriptor on every way out of a scope, unless closed before.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) noexcept : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const noexcept { return fd_; }
    void reset(int fd) noexcept {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool close() noexcept {
        const int fd = fd_;
        fd_ = -1;
        // On Linux the descriptor is gone even when close reports EINTR.
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

FileKind KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

// Writes all of bytes to fd; false with errno set on the first failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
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

// EINVAL: a file that cannot be synced (a pipe, some file systems); its writes were checked.
bool Sync(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path that a chain of symbolic links ends in; the last one may name nothing yet.
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return current;
            ThrowFor(errno, kDiskWriteError);
        }
        if (!S_ISLNK(status.st_mode))
            return current;
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1,
                           '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            ThrowFor(errno, kDiskWriteError);
        target.resize(static_cast<std::size_t>(length));
        if (target.empty())
            throw EInOutError(kFileNotFound);
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    throw EInOutError(kFileNotFound);
}

// Temporary files are named ".<name>.<8 letters>.tmp" beside their target, the name cut so the
// whole stays within the usual 255-byte limit.
constexpr std::size_t kSuffixLetters = 8;
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string TemporaryStem(const std::string& target) {
    std::string name = NameOf(target);
    if (name.size() > 200)
        name.resize(200);
    return "." + name + ".";
}

bool IsTemporaryName(std::string_view entry, std::string_view stem) {
    if (entry.size() != stem.size() + kSuffixLetters + kTemporaryEnd.size() ||
        entry.substr(0, stem.size()) != stem ||
        entry.substr(entry.size() - kTemporaryEnd.size()) != kTemporaryEnd)
        return false;
    const std::string_view letters = entry.substr(stem.size(), kSuffixLetters);
    return letters.find_first_not_of(std::string_view(kLetters, sizeof kLetters - 1)) ==
           std::string_view::npos;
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
    std::string suffix(kSuffixLetters, 'x');
    for (char& c : suffix) {
        c = kLetters[x % 36];
        x /= 36;
    }
    return suffix;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A writer holds an exclusive lock on its temporary file until the file is renamed; the kernel
// drops the lock when the writer dies. So a temporary file whose lock can be had is one that a
// killed save left behind, and it goes. The name is checked again under the lock, so that a file
// that another save has just renamed or replaced is not touched.
void RemoveLeftTemporaries(const std::string& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryName(entry->d_name, stem))
            found.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : found) {
        const std::string path = folder + "/" + name;
        Descriptor fd(
            ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat opened {};
        struct stat named {};
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_uid != ::geteuid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::lstat(path.c_str(), &named) == 0 && SameFile(opened, named))
            ::unlink(path.c_str());
    }
}

// While a pipe is written, SIGPIPE is held back, so that a reader that goes away makes the write
// fail with EPIPE instead of ending the program; a SIGPIPE raised meanwhile is taken back before
// the old mask returns, unless one was pending before.
class HeldPipeSignal {
public:
    HeldPipeSignal() noexcept {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        wasPending_ = Pending();
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~HeldPipeSignal() {
        if (!wasPending_ && Pending()) {
            const timespec now{};
            ::sigtimedwait(&pipe_, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    HeldPipeSignal(const HeldPipeSignal&) = delete;
    HeldPipeSignal& operator=(const HeldPipeSignal&) = delete;

private:
    static bool Pending() noexcept {
        sigset_t pending;
        sigemptyset(&pending);
        return ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }

    sigset_t pipe_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

// Writes bytes straight into an existing file that is no regular file (a device, a pipe).
void WriteDirectly(const std::string& path, mode_t mode, std::string_view bytes) {
    const bool pipe = S_ISFIFO(mode);
    const HeldPipeSignal held;
    // Without O_NONBLOCK a pipe that nobody reads would block the open until somebody does; with
    // it, such an open fails at once with ENXIO.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        if (pipe && errno == ENXIO)
            throw EInOutError(kPipeWithoutReader);
        ThrowFor(errno, kDiskWriteError);
    }
    if (const int flags = ::fcntl(fd.get(), F_GETFL); flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (!WriteAll(fd.get(), bytes) || !fd.close()) {
        if (pipe && errno == EPIPE)
            throw EInOutError(kPipeWithoutReader);
        ThrowFor(errno, kDiskWriteError);
    }
}

// Rewrites an existing regular file in place: for a file whose owner a new file could not keep,
// and for one in a folder where no new file can be made.
void WriteInPlace(const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    if (fd.get() < 0)
        ThrowFor(errno, kDiskWriteError);
    if (!WriteAll(fd.get(), bytes) ||
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || !Sync(fd.get()) ||
        !fd.close())
        ThrowFor(errno, kDiskWriteError);
}

// Writes bytes to a new file beside target and renames it over target. existing is the
// target's status when it is an existing regular file, or nullptr for a new file.
void WriteReplacing(const std::string& target, const struct stat* existing,
                    std::string_view bytes) {
    const std::string folder = FolderOf(target);
    const std::string stem = TemporaryStem(target);
    RemoveLeftTemporaries(folder, stem);

    std::string temporary;
    Descriptor fd;
    for (unsigned attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temporary = folder + "/" + stem + UniqueSuffix(attempt) + std::string(kTemporaryEnd);
        // A replacement starts private and gets the old file's permissions below; a new file
        // gets 0666 less the umask from the kernel, as any new file does.
        const int raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                               existing != nullptr ? 0600 : 0666);
        if (raw < 0) {
            if (errno == EEXIST)
                continue;
            // A folder that takes no new file (no write permission, an immutable folder) can still
            // hold a file that may be written: it is rewritten in place then, as Qt's own safe
            // writer falls back to a direct write; only this way can it be saved at all.
            if (existing != nullptr && (errno == EACCES || errno == EPERM)) {
                WriteInPlace(target, bytes);
                return;
            }
            ThrowFor(errno, kDiskWriteError);
        }
        fd.reset(raw);
        // Another save may have taken this file for a left one between the open and the lock.
        struct stat opened {};
        struct stat named {};
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.get(), &opened) != 0 ||
            ::lstat(temporary.c_str(), &named) != 0 || !SameFile(opened, named))
            fd.reset(-1);
    }
    if (fd.get() < 0)
        throw EInOutError(kDiskWriteError);
    // From here on every failure removes the temporary file before it throws.
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        ThrowFor(error, kDiskWriteError);
    };

    if (existing != nullptr) {
        if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
            if (::fchown(fd.get(), existing->st_uid, existing->st_gid) != 0) {
                ::unlink(temporary.c_str());
                fd.close();
                WriteInPlace(target, bytes);
                return;
            }
        }
        // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
        if (::fchmod(fd.get(), existing->st_mode & 07777) != 0)
            fail(errno);
    }
    if (!WriteAll(fd.get(), bytes) || !Sync(fd.get()))
        fail(errno);
    // Renamed while still locked, so that no other save takes it for a left file meanwhile.
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        fail(errno);
    // The data was synced before the rename; a close that fails now loses nothing.
    fd.close();
    // Make the rename itself durable; the file is in place already, so failures here are moot.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
    CheckPath(path);
    const std::string target = FollowLinks(path);
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            ThrowFor(errno, kDiskWriteError);
        WriteReplacing(target, nullptr, bytes);
        return;
    }
    if (S_ISDIR(status.st_mode))
        throw EInOutError(kAccessDenied);
    if (!S_ISREG(status.st_mode)) {
        WriteDirectly(target, status.st_mode, bytes);
        return;
    }
    // Renaming over a file that may not be written would overwrite what opening it refuses.
    if (::access(target.c_str(), W_OK) != 0)
        ThrowFor(errno, kDiskWriteError);
    WriteReplacing(target, &status, bytes);
}

InputFile::InputFile(const std::string& path) {
    CheckPath(path);
    // The kind first, without opening: a socket cannot be opened at all (it would read as a mere
    // I/O error), and opening a device may have effects of its own.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        ThrowFor(errno, kDiskReadError);
    if (!S_ISREG(named.st_mode))
        throw ENotARegularFile(KindOf(named.st_mode));
    // O_NONBLOCK keeps a pipe without a writer from blocking the open, should the name have been
    // given to one since; only regular files are read, and they never block.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        ThrowFor(errno, kDiskReadError);
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        ::close(fd_);
        ThrowFor(error, kDiskReadError);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd_);
        throw ENotARegularFile(KindOf(status.st_mode));
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

InputFile::~InputFile() {
    ::close(fd_);
}

std::size_t InputFile::read(char* buffer, std::size_t capacity) {
    std::size_t filled = 0;
    while (filled < capacity) {
        const ssize_t got = ::read(fd_, buffer + filled, capacity - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowFor(errno, kDiskReadError);
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

} // namespace pelor
