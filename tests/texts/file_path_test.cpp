// SPDX-License-Identifier: MIT
// File names between Qt's strings and the system's bytes: a name that is not UTF-8 keeps its
// bytes and is shown with U+FFFD, and a QString name becomes the bytes the system is given.
#include "file_path.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pelor {
namespace {

struct ShownCase {
    const char* name;
    std::string bytes;
    QString shown;
    QString shownFileName;
};

void PrintTo(const ShownCase& shownCase, std::ostream* out) {
    *out << shownCase.name;
}

class FilePathShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(FilePathShownTest, ShowsTheBytesAsUtf8) {
    const FilePath path{GetParam().bytes};
    EXPECT_EQ(path.shown(), GetParam().shown);
    EXPECT_EQ(path.shownFileName(), GetParam().shownFileName);
    // Showing never changes what goes to the system.
    EXPECT_EQ(path.bytes, GetParam().bytes);
}

const ShownCase kShownCases[] = {
    {"Empty", "", QString(), QString()},
    {"NameAlone", "v.txt", QStringLiteral("v.txt"), QStringLiteral("v.txt")},
    {"NameInAFolder", "/home/u/Выборки/вес.txt", QStringLiteral("/home/u/Выборки/вес.txt"),
     QStringLiteral("вес.txt")},
    {"FolderWithASlashAtTheEnd", "/tmp/", QStringLiteral("/tmp/"), QString()},
    {"ByteThatIsNotUtf8", "/tmp/v\xFF.txt", QStringLiteral("/tmp/v\uFFFD.txt"),
     QStringLiteral("v\uFFFD.txt")},
    // A Windows-1251 folder name: each byte is no UTF-8, the name after it still reads.
    {"Windows1251Folder", "/\xC2\xE5\xF1/a.txt", QStringLiteral("/\uFFFD\uFFFD\uFFFD/a.txt"),
     QStringLiteral("a.txt")},
};

INSTANTIATE_TEST_SUITE_P(Names, FilePathShownTest, ::testing::ValuesIn(kShownCases),
                         [](const auto& info) { return info.param.name; });

TEST(FilePathFromQStringTest, GivesTheUtf8BytesOfAName) {
    EXPECT_EQ(FilePath::fromQString(QStringLiteral("/tmp/Отчёт.pdf")).bytes,
              "/tmp/\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.pdf");
    EXPECT_TRUE(FilePath::fromQString(QString()).isEmpty());
    EXPECT_EQ(FilePath::fromQString(QStringLiteral("/tmp/Отчёт.pdf")).shown(),
              QStringLiteral("/tmp/Отчёт.pdf"));
}

} // namespace
} // namespace pelor
