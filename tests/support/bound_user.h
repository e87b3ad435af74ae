// SPDX-License-Identifier: MIT
// What permissions refuse, tested also where the tests run as root (as CI does), whom no
// permission check refuses: the refused steps are taken as the user nobody.
#pragma once

#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pelor {

/// The user and group a test run by root becomes to meet the permissions root passes.
constexpr uid_t kNobodyUser = 65534;
constexpr gid_t kNobodyGroup = 65534;

/// Runs `body` in a child process that has become `user` of `group` and of no other group, and
/// returns what `body` returns (0-254); -1 when the child could not become that user or did not
/// end by returning.
inline int InChildAs(uid_t user, gid_t group, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(255);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

/// Gives `folder` and everything in it to `user` of `group`; links themselves, not what they name.
inline void GiveTo(const std::filesystem::path& folder, uid_t user, gid_t group) {
    std::error_code ignored;
    (void)::lchown(folder.c_str(), user, group);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        (void)::lchown(entry.path().c_str(), user, group);
}

/// Runs `body` as a user whom permissions bind and returns what it returns (0-254): this process
/// itself, unless it runs as root; then `folder` and all in it are given to the user nobody and
/// `body` runs in a child process that has become nobody.
inline int AsBoundUser(const std::filesystem::path& folder, const std::function<int()>& body) {
    if (::geteuid() != 0)
        return body();
    GiveTo(folder, kNobodyUser, kNobodyGroup);
    return InChildAs(kNobodyUser, kNobodyGroup, body);
}

/// The same within this process, for a test whose steps cannot leave it (a window's): while the
/// object lives, a process that runs as root acts as the user nobody (its effective user and
/// group, no other group), `folder` and all in it given to nobody first; at its end the process
/// is root again. A process of another user stays as it is.
class BoundUserScope {
public:
    explicit BoundUserScope(const std::filesystem::path& folder) {
        if (::geteuid() != 0)
            return;
        GiveTo(folder, kNobodyUser, kNobodyGroup);
        groups_.resize(std::size_t(::getgroups(0, nullptr)));
        groups_.resize(std::size_t(::getgroups(int(groups_.size()), groups_.data())));
        group_ = ::getegid();
        bound_ = ::setgroups(0, nullptr) == 0 && ::setegid(kNobodyGroup) == 0 &&
                 ::seteuid(kNobodyUser) == 0;
        restore_ = true;
    }
    ~BoundUserScope() {
        if (!restore_)
            return;
        (void)::seteuid(0);
        (void)::setegid(group_);
        (void)::setgroups(groups_.size(), groups_.data());
    }
    BoundUserScope(const BoundUserScope&) = delete;
    BoundUserScope& operator=(const BoundUserScope&) = delete;

    /// False when root could not take the user's identity; the test then meets root's powers.
    bool bound() const { return bound_ || !restore_; }

private:
    std::vector<gid_t> groups_;
    gid_t group_ = 0;
    bool restore_ = false;
    bool bound_ = false;
};

} // namespace pelor
