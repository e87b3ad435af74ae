// SPDX-License-Identifier: MIT
// The fixture of the tests that work on real files: a folder of their own, made for each test and
// removed after it (read-only parts included), and the small readers they check it with.
#pragma once

#include "engine_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace pelor {

class ScratchFolderTest : public testing::Test {
public:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Names in the folder, hidden ones included, to see what a save left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The code of the EInOutError that `action` raises, 0 when it raises none.
    static int CodeOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const EInOutError& error) {
            return error.ErrorCode;
        }
        return 0;
    }

protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pelor_files_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        namespace fs = std::filesystem;
        std::error_code ignored;
        // A test may leave files or folders it made read-only.
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(dir_, ignored);
    }

    std::filesystem::path dir_;
};

} // namespace pelor
