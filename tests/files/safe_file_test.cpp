// SPDX-License-Identifier: MIT
// The one writer every save goes through: links, owners, kills and full disks.
#include "bound_user.h"
#include "file_size_limit.h"
#include "safe_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <linux/fs.h>
#include <ostream>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pelor {
namespace {

namespace fs = std::filesystem;

using SafeFileTest = ScratchFolderTest;

// ---------------------------------------------------------------------------------------------
// Symbolic links: followed, the file they name written, the links left as they are.

struct LinkCase {
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Makes the links and files; returns the path that is saved to.
    std::function<std::string(const SafeFileTest&)> make;
    const char* written;            // the file that must then hold the new bytes
    std::vector<std::string> names; // everything in the folder afterwards
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

// ScratchFolderTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SafeFileLinks : public SafeFileTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(SafeFileLinks, WriteTheFileTheLinkNames) {
    // The links are made here, in the running test's own scratch folder, and not when the table is
    // built, because Path needs the fixture.
    const std::string path = GetParam().make(*this);
    WriteFileSafely(path, "new");
    EXPECT_EQ(Contents(Path(GetParam().written)), "new");
    // Comparing the whole listing also catches a temporary file left behind. The expected lists
    // are in byte order, as the comparison goes element by element.
    EXPECT_EQ(Names(), GetParam().names);
    for (const std::string& name : GetParam().names) {
        // Entries whose names start with "link" must still be links: a writer that renamed its new
        // file onto the link itself would leave a regular file there.
        if (name.rfind("link", 0) == 0) {
            EXPECT_TRUE(fs::is_symlink(Path(name))) << name;
        }
    }
}

const LinkCase kLinkCases[] = {
    {"a_link_to_an_existing_file",
     [](const SafeFileTest& t) {
         SafeFileTest::Put(t.Path("real.txt"), "old");
         fs::create_symlink(t.Path("real.txt"), t.Path("link.txt"));
         return t.Path("link.txt");
     },
     "real.txt",
     {"link.txt", "real.txt"}},
    {"a_dangling_link_creates_the_file_it_names",
     [](const SafeFileTest& t) {
         // A symbolic link can be made without its target, so absent.txt first comes into being
         // through the save.
         fs::create_symlink(t.Path("absent.txt"), t.Path("link.txt"));
         return t.Path("link.txt");
     },
     "absent.txt",
     {"absent.txt", "link.txt"}},
    {"a_relative_link_is_read_from_its_own_folder",
     [](const SafeFileTest& t) {
         fs::create_directory(t.Path("inner"));
         SafeFileTest::Put(t.Path("inner/real.txt"), "old");
         // The target text is relative to the folder that holds the link. Code that opened this
         // text as it stands would look in the working directory of the test program instead.
         fs::create_symlink("inner/real.txt", t.Path("link.txt"));
         return t.Path("link.txt");
     },
     "inner/real.txt",
     {"inner", "link.txt"}},
    {"a_chain_of_two_links",
     [](const SafeFileTest& t) {
         SafeFileTest::Put(t.Path("real.txt"), "old");
         fs::create_symlink("real.txt", t.Path("link2.txt"));
         // Following one link only would stop at link2.txt and replace it, and the check that both
         // names are still links would fail.
         fs::create_symlink("link2.txt", t.Path("link1.txt"));
         return t.Path("link1.txt");
     },
     "real.txt",
     {"link1.txt", "link2.txt", "real.txt"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SafeFileLinks, testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeFileTest, ALoopOfLinksIsNotFoundAndLeavesTheLinks) {
    // a names b and b names a, so following them never reaches a file; the writer has to give up
    // and report it instead of going round.
    fs::create_symlink("b", Path("a"));
    fs::create_symlink("a", Path("b"));
    EXPECT_EQ(CodeOf([&] { WriteFileSafely(Path("a"), "x"); }), kFileNotFound);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SafeFileTest, ALinkIntoAMissingFolderIsNotFound) {
    // Unlike the dangling link in the table, whose folder exists, this one names a folder that is
    // absent, so the target cannot be created.
    fs::create_symlink(Path("nowhere/file.txt"), Path("link.txt"));
    EXPECT_EQ(CodeOf([&] { WriteFileSafely(Path("link.txt"), "x"); }), kFileNotFound);
    EXPECT_EQ(Names(), std::vector<std::string>{"link.txt"});
}

// ---------------------------------------------------------------------------------------------
// Owner and permissions.

TEST_F(SafeFileTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file away takes root";
    }
    const std::string path = Path("owned.txt");
    Put(path, "old");
    // The two ids differ from each other and from root's 0, so a replacement left with the
    // creator's ids, or with user and group swapped, would be noticed.
    ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteFileSafely(path, "new");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 5678u);
    // st_mode also carries the file type; the mask 07777 leaves the permission bits together with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Contents(path), "new");
}

// Any user: modes that the umask would not give a new file, so a replacement made as a new file
// and left so would show.
TEST_F(SafeFileTest, AReplacedFileKeepsItsModeWhateverTheUmask) {
    // The umask belongs to the whole process, so the old one is kept to be put back after the
    // loop. Under 022 a file created with 0666 would get 0644, which is none of the four modes
    // tried.
    const mode_t old_mask = ::umask(022);
    for (const mode_t mode : {0600u, 0604u, 0660u, 0751u}) {
        const std::string path = Path("kept.txt");
        // The same path serves each round, so the old content and then the mode are set afresh
        // before the save.
        Put(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        WriteFileSafely(path, "new");
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(Contents(path), "new");
    }
    ::umask(old_mask);
}

TEST_F(SafeFileTest, AFileOfAnotherUserThatMayBeWrittenStaysTheirs) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "taking another user's identity takes root";
    }
    // root's file, writable by the group of the user the child becomes.
    const uid_t user = kNobodyUser;
    const gid_t group = kNobodyGroup;
    const std::string path = Path("shared.txt");
    // Longer than the new content on purpose: writing "new" over it without cutting the file would
    // leave "new old old".
    Put(path, "old old old");
    ASSERT_EQ(::chown(path.c_str(), 0, group), 0);
    // Group write is what lets the child write the file. It cannot give a file to root, though, so
    // a replacement of its own making would show the child's user id instead of 0.
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    // The child may also create files in the folder, so the lack of room for a temporary file is
    // not what keeps the owner here.
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    ASSERT_EQ(InChildAs(user, group,
                        [&] {
                            // An exception must not unwind out of the child's function; it becomes
                            // the result 1, which the parent's comparison with 0 reports.
                            try {
                                WriteFileSafely(path, "new");
                            } catch (...) {
                                return 1;
                            }
                            return 0;
                        }),
              0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"shared.txt"});
}

TEST_F(SafeFileTest, ANewFileGetsTheUsualPermissionsLessTheUmask) {
    // A file created with 0666 under the umask 027 gets 0640: the group loses write and others
    // lose everything.
    const mode_t old_mask = ::umask(027);
    WriteFileSafely(Path("new.txt"), "x");
    ::umask(old_mask);
    struct stat status {};
    ASSERT_EQ(::stat(Path("new.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// ---------------------------------------------------------------------------------------------
// A save killed part way, and the next save.

// Runs a save in a child that the kernel kills when its file passes `limit` bytes: SIGXFSZ,
// whose default action ends the process on the spot, in the middle of its writes.
void SaveKilledPartWay(const std::string& path, std::size_t bytes, rlim_t limit) {
    const pid_t child = ::fork();
    // A fatal assertion in a helper returns from the helper only; the calling test goes on with
    // its own checks.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Signal dispositions pass through fork. If SIGXFSZ were ignored, the write would fail
        // with an error instead of ending the child, and no killed save would be seen.
        std::signal(SIGXFSZ, SIG_DFL);
        // The default action of SIGXFSZ also writes a core dump; a limit of zero prevents the
        // file.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        // Only the soft limit is lowered; the hard one keeps the value just read.
        size.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &size);
        // Whether the save throws or succeeds, the child then exits normally, and the parent's
        // WIFSIGNALED check fails. Only death by the signal passes.
        try {
            WriteFileSafely(path, std::string(bytes, 'k'));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGXFSZ);
}

TEST_F(SafeFileTest, AKilledSaveLeavesTheOldFileAndTheNextSaveCleansUp) {
    const std::string path = Path("sample.txt");
    Put(path, "old");
    // 1 MiB is written against a limit of 64 KiB, so the child dies with the temporary file begun
    // and the old file not yet replaced.
    SaveKilledPartWay(path, 1 << 20, 65536);
    EXPECT_EQ(Contents(path), "old");
    const std::vector<std::string> left = Names();
    // The two entries are the temporary file and sample.txt; the first sorts ahead because a dot
    // comes before letters.
    ASSERT_EQ(left.size(), 2u) << "the killed save left its temporary file";
    EXPECT_EQ(left[0].rfind(".sample.txt.", 0), 0u) << left[0];

    // The kernel drops a dead process's locks, so the leftover is no longer held by anyone and
    // this save can tell it from one in use.
    WriteFileSafely(path, "new");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"sample.txt"});
}

TEST_F(SafeFileTest, TheCleanUpLeavesTheFileOfASaveStillRunningAndOtherFilesAlone) {
    const std::string path = Path("sample.txt");
    // A save in progress holds the lock on its temporary file.
    const std::string running = Path(".sample.txt.abcdefgh.tmp");
    Put(running, "half");
    // flock needs no write access to the file. The lock belongs to this open file description, so
    // a separate open of the same file conflicts with it even within one process.
    const int fd = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // Names that only look alike.
    Put(Path(".sample.txt.abc.tmp"), "mine");
    // Each lookalike breaks one part of the pattern: three letters in place of eight, another
    // file's name, or capitals in place of small letters.
    Put(Path(".other.txt.abcdefgh.tmp"), "mine");
    Put(Path(".sample.txt.ABCDEFGH.tmp"), "mine");
    // The descriptor stays open until the save returns, since closing it would release the lock
    // and make the file look abandoned.
    WriteFileSafely(path, "new");
    ::close(fd);
    EXPECT_EQ(Names(), (std::vector<std::string>{".other.txt.abcdefgh.tmp",
                                                 ".sample.txt.ABCDEFGH.tmp", ".sample.txt.abc.tmp",
                                                 ".sample.txt.abcdefgh.tmp", "sample.txt"}));
}

// ---------------------------------------------------------------------------------------------
// Failures leave nothing behind.

TEST_F(SafeFileTest, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    const std::string path = Path("old.txt");
    Put(path, "old");
    // Declared outside the block so that the code outlives the limit, which is meant to cover the
    // save alone.
    int code = 0;
    {
        const FileSizeLimit limit(4096);
        // 10000 bytes do not fit under 4096, so the write fails after part of the data is already
        // in the temporary file.
        code = CodeOf([&] { WriteFileSafely(path, std::string(10000, 'x')); });
    }
    EXPECT_EQ(code, kDiskWriteError);
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"old.txt"});
}

// A real full disk: a 64 KiB tmpfs, mounted in a child's own mount namespace so that nothing
// outside the child sees it. Takes root (or a user namespace's); skipped without.
TEST_F(SafeFileTest, ASmallFileSystemRunningFullLeavesTheOldFileAndNoTemporaryFile) {
    const std::string disk = Path("disk");
    ASSERT_TRUE(fs::create_directory(disk));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Making the mounts private, recursively, comes before the tmpfs mount; with shared
        // propagation the new mount would appear in the parent's namespace too. Failure at any of
        // the three steps exits with 77, which the parent turns into a skip.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        const std::string path = disk + "/old.txt";
        Put(path, "old");
        // Stays 0 if the save wrongly succeeds, which the next check reports as exit status 1.
        int code = 0;
        try {
            // 200000 bytes cannot fit in the 65536 of this file system, while the three bytes of
            // the old file can.
            WriteFileSafely(path, std::string(200000, 'x'));
        } catch (const EInOutError& error) {
            code = error.ErrorCode;
        }
        // The child's findings travel as exit statuses, because a GoogleTest failure recorded in a
        // forked copy would not reach the parent.
        if (code != kDiskWriteError)
            ::_exit(1);
        if (Contents(path) != "old")
            ::_exit(2);
        // Counts the entries of the small disk; exactly one means that only old.txt is left.
        if (std::distance(fs::directory_iterator(disk), fs::directory_iterator()) != 1)
            ::_exit(3);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no file system of its own can be mounted here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: not a write error, 2: the old file changed, 3: something left beside it";
}

TEST_F(SafeFileTest, AFullDeviceReportsAWriteError) {
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    // Linux answers each write to this device with "no space left", so the error arises without
    // filling any disk.
    EXPECT_EQ(CodeOf([&] { WriteFileSafely("/dev/full", "x"); }), kDiskWriteError);
}

// Opening a pipe for writing normally blocks until a reader opens it. A writer that did so would
// hang this test rather than fail it.
TEST_F(SafeFileTest, ANamedPipeWithoutAReaderIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(CodeOf([&] { WriteFileSafely(Path("pipe"), "x"); }), kPipeWithoutReader);
}

// With a null new set, pthread_sigmask changes nothing and only reports the mask of the calling
// thread.
bool PipeSignalBlocked() {
    sigset_t mask;
    sigemptyset(&mask);
    ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, SIGPIPE) == 1;
}

// The reader closes its end once the write has begun: more than a pipe holds is written, so the
// writer is still writing then. Without care SIGPIPE would end the test program.
TEST_F(SafeFileTest, ANamedPipeWhoseReaderGoesAwayDuringTheWriteIsRefusedAndTheProgramGoesOn) {
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // O_NONBLOCK lets the reading end open at once though no writer exists yet; the save then
    // finds a reader present.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // FIONREAD gives the number of bytes waiting in the pipe. The thread polls until it is above
    // zero, which proves the write has begun, and closes its end without reading anything.
    std::thread closer([reader] {
        int queued = 0;
        while (::ioctl(reader, FIONREAD, &queued) == 0 && queued == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::close(reader);
    });
    // 4 MiB is far above the usual pipe capacity of 64 KiB, and as nothing is read, the writer
    // cannot finish before the reader closes.
    const int code = CodeOf([&] { WriteFileSafely(pipe, std::string(4 << 20, 'p')); });
    closer.join();
    EXPECT_EQ(code, kPipeWithoutReader);
    // Signal masks are kept per thread, so this asks in the same thread that made the save.
    EXPECT_FALSE(PipeSignalBlocked()) << "the signal mask was not given back";
}

// A folder that takes no new file: an immutable one, which holds for root too (root passes every
// permission check), or else one without write permission. The file in it stays writable.
class LockedFolder {
public:
    explicit LockedFolder(std::string path) : path_(std::move(path)) {
        // The folder and its file are made before the lock, since afterwards no entry can be
        // added.
        fs::create_directory(path_);
        ScratchFolderTest::Put(path_ + "/sample.txt", "old old old");
        if (::geteuid() == 0) {
            locked_ = SetImmutable(true);
        } else {
            locked_ = ::chmod(path_.c_str(), 0555) == 0;
        }
        // Whether the lock holds for this process: a file can no longer be made there.
        if (locked_) {
            // Permission bits or flags may be set and yet not bind this process, so creation is
            // really tried. If the probe can be made, it is removed and locked_ becomes false,
            // which leads the test to skip.
            const int probe = ::open((path_ + "/probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (probe >= 0) {
                ::close(probe);
                ::unlink((path_ + "/probe").c_str());
                locked_ = false;
            }
        }
    }
    // Without this the scratch folder could not be emptied. The immutable flag goes first, because
    // a folder that has it refuses chmod as well.
    ~LockedFolder() {
        if (::geteuid() == 0)
            SetImmutable(false);
        ::chmod(path_.c_str(), 0755);
    }
    // A copy's destructor would unlock the folder while the original still counts on the lock.
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool locked() const { return locked_; }

private:
    // Returns false when the folder cannot be opened or its file system or the process's rights do
    // not allow the flag.
    bool SetImmutable(bool on) const {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            // The flags are read first and only this one bit is changed, so others set on the
            // folder survive the write back.
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string path_;
    bool locked_ = false;
};

// No temporary file can be made beside it, so the writable file is written where it is; a new
// file there is refused as before.
TEST_F(SafeFileTest, AFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const std::string folder = Path("locked");
    // Must live until the end of the test: its destructor lifts the lock, and it runs on the skip
    // below too.
    const LockedFolder lock(folder);
    if (!lock.locked()) {
        GTEST_SKIP() << "no folder here can be made to refuse new files to this user";
    }
    const std::string path = folder + "/sample.txt";
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    WriteFileSafely(path, "new");
    EXPECT_EQ(Contents(path), "new");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode number proves writing in place; a temporary file renamed over the old one
    // would bring its own inode.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    std::vector<std::string> names;
    // Names() is used for the scratch folder itself, so the locked folder inside it is listed here
    // directly.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"sample.txt"});
    EXPECT_EQ(CodeOf([&] { WriteFileSafely(folder + "/new.txt", "x"); }), kAccessDenied);
}

struct RefusedCase {
    const char* name;
    std::function<std::string(const SafeFileTest&)> make;
    int code;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// Shares the shape of SafeFileLinks, but each case expects an error code and an unchanged folder.
class SafeFileRefused : public SafeFileTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SafeFileRefused, WithItsCodeAndLeavesTheFolderAsItWas) {
    const std::string path = GetParam().make(*this);
    // Taken after make has run, so the folders and links that a case sets up are not counted as
    // changes.
    const std::vector<std::string> before = Names();
    EXPECT_EQ(CodeOf([&] { WriteFileSafely(path, "x"); }), GetParam().code);
    EXPECT_EQ(Names(), before);
}

// The name with a NUL byte matters because C calls stop reading there: passed on unchecked, it
// would create a.txt, and the listing would differ. The string is joined from pieces so that the
// NUL lies inside its length.
const RefusedCase kRefusedCases[] = {
    {"an_empty_name", [](const SafeFileTest&) { return std::string(); }, kFileNotFound},
    {"a_name_with_a_nul_byte",
     [](const SafeFileTest& t) { return t.Path("a.txt") + std::string(1, '\0') + "b"; },
     kFileNotFound},
    {"a_missing_folder", [](const SafeFileTest& t) { return t.Path("nowhere/a.txt"); },
     kFileNotFound},
    {"a_folder",
     [](const SafeFileTest& t) {
         fs::create_directory(t.Path("folder"));
         return t.Path("folder");
     },
     kAccessDenied},
    {"a_link_to_a_folder",
     [](const SafeFileTest& t) {
         fs::create_directory(t.Path("folder"));
         // The link is followed like any other, so a link to a folder must end in the same code as
         // the folder itself.
         fs::create_symlink("folder", t.Path("link"));
         return t.Path("link");
     },
     kAccessDenied},
};

INSTANTIATE_TEST_SUITE_P(Cases, SafeFileRefused, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelor
