// SPDX-License-Identifier: MIT
#include "sample_file.h"
#include "scratch_folder.h"

#include "bound_user.h"
#include "engine_errors.h"
#include "file_size_limit.h"
#include "number_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace pelor {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// The header of a written file, byte for byte in Windows-1251.
const std::string kHeader = "\xC7\xED\xE0\xF7\xE5\xED\xE8\xFF \xEE\xE4\xED\xEE\xEC\xE5\xF0\xED"
                            "\xEE\xE9 \xE2\xFB\xE1\xEE\xF0\xEA\xE8 \xEF\xEE \xCF\xE5\xEB\xEE\xF0:"
                            "\r\n"
                            "(\xEC\xEE\xE6\xED\xEE \xE2\xFB\xE4\xE5\xEB\xE8\xF2\xFC \xE2\xF1\xE5 "
                            "\xE7\xED\xE0\xF7\xE5\xED\xE8\xFF \xE8 \xE2\xF1\xF2\xE0\xE2\xE8\xF2"
                            "\xFC \xE2 Excel)\r\n"
                            " \r\n";

// Copies the texts into strings of their own, so the result outlives the SampleTexts they came
// from. The callers below often pass a temporary, and views into it would dangle once the full
// expression ends.
std::vector<std::string> Strings(const SampleTexts& texts) {
    return {texts.begin(), texts.end()};
}

// Parses the bytes in one call, without a file. Bytes with no number give an empty vector here,
// whereas ReadSampleFile throws for the same content.
std::vector<std::string> Parsed(std::string_view bytes) {
    return Strings(ParseSampleBytes(bytes));
}

// ---------------------------------------------------------------------------------------------
// Which lines are accepted, and as what text.

struct ParseCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> texts;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, instead of a dump of the whole parameter.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseSample : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSample, AcceptsExactlyTheNumberLines) {
    EXPECT_EQ(Parsed(GetParam().bytes), GetParam().texts);
}

// Texts in the third column carry the decimal comma: in "1.5." only the first full stop becomes a
// comma, and "1,5." is no number, so the line is dropped. Some literals are split because a hex
// escape takes as many hex digits as follow: "\x1A2" would be a single escape, not Ctrl+Z and a 2.
// The s suffix keeps the bytes after a NUL, where a plain literal converted to std::string would
// end at it.
const ParseCase kParseCases[] = {
    {"a_written_file_reads_back_its_values",
     kHeader + "1,5\r\n2\r\n3,25\r\n",
     {"1,5", "2", "3,25"}},
    {"a_line_feed_file_reads_like_a_cr_lf_file", "1,5\n2\n3,25\n", {"1,5", "2", "3,25"}},
    {"a_full_stop_is_read_as_the_comma", "2.5\n", {"2,5"}},
    {"only_the_first_of_two_full_stops_is_replaced_so_the_line_is_skipped", "1.5.\n2\n", {"2"}},
    {"a_comma_and_a_full_stop_together_are_skipped", "1,5.0\n", {}},
    {"a_line_with_a_comma_is_accepted_unchanged", "3,25\r\n", {"3,25"}},
    {"a_lone_full_stop_is_the_separator_alone", ".\n", {","}},
    {"a_sign_and_a_full_stop_before_digits", "+.5\n-7.\n", {"+,5", "-7,"}},
    {"blanks_around_a_number_are_kept", "  1,5 \n", {"  1,5 "}},
    {"header_blank_and_empty_lines_are_skipped", kHeader + "\r\n \r\n\r\n7\r\n", {"7"}},
    {"text_lines_anywhere_are_skipped", "abc\n1\nx2\n2\n", {"1", "2"}},
    {"a_tab_makes_a_line_no_number", "\t1\n1\t\n1\n", {"1"}},
    {"an_exponent_is_accepted", "1.5e3\n-1E-400\n1e\n", {"1,5e3", "-1E-400", "1e"}},
    {"an_exponent_beyond_500_or_the_range_is_skipped", "1E5000\n1E4999\n", {}},
    {"a_last_line_without_an_end_is_read", "1\n2", {"1", "2"}},
    {"a_lone_cr_is_dropped_from_the_line", "1\r5\n", {"15"}},
    {"a_ctrl_z_at_a_line_start_ends_the_import",
     "1\n\x1A"
     "2\n3\n",
     {"1"}},
    {"a_ctrl_z_inside_a_line_makes_it_no_number", "1\x1A\n2\n", {"2"}},
    {"a_nul_inside_a_line_makes_it_no_number", "1\0\n2\n"s, {"2"}},
    {"a_file_without_numbers_gives_nothing", kHeader + "abc\r\n\r\n", {}},
    {"an_empty_file_gives_nothing", "", {}},
    {"negative_zero_is_a_number", "-0\n", {"-0"}},
};

// The lambda makes the case's name part of the test's name. GoogleTest accepts only letters,
// digits and underscores there and wants no duplicates, so the names in the table must keep to
// that.
INSTANTIATE_TEST_SUITE_P(Cases, ParseSample, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseSampleOrder, SixHundredNumbersComeInFileOrder) {
    std::string bytes = kHeader;
    std::vector<std::string> expected;
    // Even values are written directly with CR LF; odd ones follow a junk line and end in a bare
    // LF. For i = 0 the bytes are "-1000,0\r\n", for i = 1 "junk 1\r\n-993,1\n". So 600 values are
    // expected although the input holds 300 more lines between them.
    for (int i = 0; i < 600; ++i) {
        expected.push_back(IntToStr(i * 7 - 1000) + "," + IntToStr(i % 10));
        bytes += (i % 2 == 0 ? expected.back() : "junk " + IntToStr(i)) + "\r\n";
        if (i % 2 != 0) {
            bytes += expected.back() + "\n";
        }
    }
    const SampleTexts texts = ParseSampleBytes(bytes);
    ASSERT_EQ(texts.size(), 600u);
    std::size_t i = 0;
    // Walks the iterator and the index operator side by side, since both must give the same text
    // at the same place. The count checked after the loop shows that the iteration visits as many
    // texts as size() reports.
    for (const std::string_view text : texts) {
        EXPECT_EQ(text, expected[i]) << "text " << i;
        EXPECT_EQ(texts[i], expected[i]);
        ++i;
    }
    EXPECT_EQ(i, 600u);
}

TEST(ParseSampleHostile, RandomBinaryBytesGiveOnlyNumberTexts) {
    // The seed is fixed and the standard defines the output of mt19937, so each run parses the
    // same bytes and a failure can be repeated.
    std::mt19937 random(12345);
    std::string bytes(1 << 20, '\0');
    for (char& c : bytes) {
        // Mostly number characters and line ends, so that some lines are accepted; any byte but
        // Ctrl+Z, which would end the file at the first line it starts.
        static constexpr char kAlphabet[] = "0123456789,.eE+- \r\n\t";
        // One draw serves twice: its low three bits choose the kind of byte, and the bits from the
        // eighth up choose the byte. One draw in eight on average gives an arbitrary byte, the
        // others one of the 20 characters of the alphabet; the minus 1 leaves out the literal's
        // closing NUL.
        const unsigned r = random();
        c = (r & 7) == 0 ? static_cast<char>(r >> 8) : kAlphabet[(r >> 8) % (sizeof kAlphabet - 1)];
        if (c == '\x1A') {
            c = 'x';
        }
    }
    const SampleTexts texts = ParseSampleBytes(bytes);
    EXPECT_GT(texts.size(), 0u);
    // An accepted text holds no line end, because LF splits lines and CR is dropped. It holds no
    // full stop either, because the first becomes a comma and a second makes the line no number.
    for (const std::string_view text : texts) {
        EXPECT_TRUE(IsFloatText(text)) << text;
        EXPECT_EQ(text.find_first_of("\r\n."), std::string_view::npos) << text;
    }
}

TEST(ParseSampleHostile, AFiftyMegabyteLineIsOneCandidate) {
    // A line of 50 MiB of zeros closed by a 1 is still a valid number. Comparing its length with
    // the input shows that it is neither cut short nor given the CR that follows it, and the 2
    // after it shows that parsing goes on normally.
    std::string zeros(50u << 20, '0');
    zeros.back() = '1';
    const SampleTexts accepted = ParseSampleBytes(zeros + "\r\n2");
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_EQ(accepted[0].size(), zeros.size());
    EXPECT_EQ(accepted[1], "2");

    // The same length in letters has to be rejected, and the result is an empty list, not an
    // exception.
    std::string letters(50u << 20, 'x');
    EXPECT_TRUE(ParseSampleBytes(letters).empty());
}

// Bytes fed to a builder in pieces: `cuts` are the offsets where one piece ends and the next
// begins.
std::vector<std::string> ParseInPieces(std::string bytes, const std::vector<std::size_t>& cuts) {
    // The builder is given the total size at the start, before the first piece, and not the size
    // of a single piece.
    SampleTextsBuilder builder(bytes.size());
    std::size_t at = 0;
    for (const std::size_t cut : cuts) {
        // The cuts must be in ascending order and within the bytes: a cut smaller than the one
        // before it would make the unsigned difference wrap to a huge length. Two equal cuts feed
        // an empty piece, which must change nothing.
        builder.Feed(bytes.data() + at, cut - at);
        at = cut;
    }
    // Feeds what is left after the last cut; with a cut at the very end this is an empty piece.
    builder.Feed(bytes.data() + at, bytes.size() - at);
    // Only Finish can tell that the input is over, so a last line without a line end, such as the
    // 9 in the last sample below, depends on this call.
    return Strings(builder.Finish());
}

// Every way of cutting the bytes into two or three pieces reads as the bytes whole: a cut inside
// the byte-order mark, between CR and LF, before a Ctrl+Z, inside a number or in other text.
TEST(ParseSampleInPieces, AnyCutReadsAsTheWholeBytes) {
    // Besides a full byte-order mark, two samples start with only its first one or two bytes, so
    // the builder has to hold them back until the next byte decides, even when that byte comes in
    // another piece.
    const std::string kSamples[] = {
        "\xEF\xBB\xBF"
        "1.5\r\n2\r\n",
        "\xEF\xBB"
        "1\n2\n",
        "\xEF"
        "\n3\n",
        "\xEF\xBB\xBF\x1A"
        "1\n",
        " 7\r\n\r\nx1\r\n-2.5E3\r\r\n3.1.4\n4\r\n\x1A"
        "5\n",
        "1\n  \r 2 \r\n1e\n9",
    };
    for (const std::string& bytes : kSamples) {
        const std::vector<std::string> whole = Strings(ParseSampleBytes(bytes));
        // Both bounds are inclusive, so empty first and last pieces are tried too, and b starting
        // at a gives an empty middle piece. The first sample has 11 bytes, which makes 12 single
        // cuts and 12 * 13 / 2 = 78 pairs. The work grows with the square of the length, so
        // samples should stay short.
        for (std::size_t a = 0; a <= bytes.size(); ++a) {
            EXPECT_EQ(ParseInPieces(bytes, {a}), whole)
                << testing::PrintToString(bytes) << " | " << a;
            for (std::size_t b = a; b <= bytes.size(); ++b) {
                EXPECT_EQ(ParseInPieces(bytes, {a, b}), whole)
                    << testing::PrintToString(bytes) << " | " << a << " | " << b;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Files on disk.

using SampleFileTest = ScratchFolderTest;

// One list of cell texts with both directions of its journey: the bytes the export must write and
// the texts the import must find in them. An empty readBack means that the import must throw.
struct RoundTripCase {
    const char* name;
    std::vector<std::string> texts;
    std::string body;                  // the bytes after the header
    std::vector<std::string> readBack; // the texts the reader accepts
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface and not TestWithParam, because SampleFileTest
// already derives from testing::Test and a second copy of that base would be ambiguous.
class SampleFileRoundTrip : public SampleFileTest,
                            public testing::WithParamInterface<RoundTripCase> {};

TEST_P(SampleFileRoundTrip, WritesExactBytesAndReadsBackTheNumbers) {
    // A name with Cyrillic letters, a space and no extension, so that the listing at the end also
    // shows that the name reaches the disk unchanged.
    const std::string path = Path("Одномерная выборка");
    WriteSampleFile(path, GetParam().texts);
    EXPECT_EQ(Contents(path), kHeader + GetParam().body);
    // A file without numbers is an error for ReadSampleFile, not an empty result, so the two
    // outcomes need separate checks.
    if (GetParam().readBack.empty()) {
        EXPECT_THROW(ReadSampleFile(path), ESampleFileWithoutNumbers);
    } else {
        EXPECT_EQ(Strings(ReadSampleFile(path)), GetParam().readBack);
    }
    // The folder holds the target alone: no extension was added and no temporary file stayed
    // behind.
    EXPECT_EQ(Names(), std::vector<std::string>{"Одномерная выборка"});
}

// The export does not validate or convert: "abc" and "2.5" go to the file as they are. The
// differences appear on import, which skips "abc" and the empty line and returns "2.5" as "2,5".
const RoundTripCase kRoundTripCases[] = {
    {"three_values_write_six_lines",
     {"1,5", "2", "3,25"},
     "1,5\r\n2\r\n3,25\r\n",
     {"1,5", "2", "3,25"}},
    {"an_empty_cell_gives_an_empty_line", {"1", "", "2"}, "1\r\n\r\n2\r\n", {"1", "2"}},
    {"texts_are_written_as_they_stand",
     {" 1,5", "abc", "2.5"},
     " 1,5\r\nabc\r\n2.5\r\n",
     {" 1,5", "2,5"}},
    {"no_texts_give_the_header_alone", {}, "", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SampleFileRoundTrip, testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleFileTest, ExportRightAfterStartUpWritesAHundredEmptyLines) {
    const std::string path = Path("start.txt");
    // A hundred default-constructed strings stand for empty cells; each still takes a line of its
    // own, so the file is the header and a hundred CR LF pairs, with no number to read back.
    WriteSampleFile(path, std::vector<std::string>(100));
    std::string expected = kHeader;
    for (int i = 0; i < 100; ++i) {
        expected += "\r\n";
    }
    EXPECT_EQ(Contents(path), expected);
    EXPECT_THROW(ReadSampleFile(path), ESampleFileWithoutNumbers);
}

TEST_F(SampleFileTest, ExportReplacesAnExistingFileAndKeepsItsPermissions) {
    const std::string path = Path("old.txt");
    Put(path, "a much longer old content that must disappear entirely\r\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that forgot to carry the old mode over would show.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteSampleFile(path, {"4"});
    EXPECT_EQ(Contents(path), kHeader + "4\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file-type bits that st_mode also holds and leaves the permissions with
    // the set-id and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(SampleFileTest, ANewFileGetsTheUsualPermissionsLessTheUmask) {
    // With this mask the usual creation mode 0666 becomes 0666 & ~027 = 0640. The umask belongs to
    // the whole process, so the old one is put back straight after the write, before an assertion
    // can leave the test.
    const mode_t old_mask = ::umask(027);
    const std::string path = Path("new.txt");
    WriteSampleFile(path, {"1"});
    ::umask(old_mask);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(SampleFileTest, ExportThroughASymbolicLinkReplacesTheLinkedFile) {
    const std::string file = Path("real.txt");
    const std::string link = Path("link.txt");
    Put(file, "old\r\n");
    fs::create_symlink(file, link);
    WriteSampleFile(link, {"9"});
    // Renaming a new file over the link's own path would turn the link into a regular file and
    // leave the real one old. The two checks together show that the link was followed first.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(file), kHeader + "9\r\n");
}

TEST_F(SampleFileTest, ExportKeepsTheNameAsGiven) {
    WriteSampleFile(Path("sample"), {"1"});
    // A name without an extension gets none added.
    EXPECT_EQ(Names(), std::vector<std::string>{"sample"});
}

// ---------------------------------------------------------------------------------------------
// Failures.

TEST_F(SampleFileTest, ImportOfAMissingFileReportsFileNotFound) {
    try {
        ReadSampleFile(Path("missing.txt"));
        // Reached only when nothing was thrown; without it a read that wrongly succeeds would pass
        // the test unnoticed.
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode, 2);
        EXPECT_STREQ(error.what(), "File not found");
    }
}

// A path that cannot be opened and the code the import must report for it.
struct ReadFailureCase {
    const char* name;
    std::string path; // relative to the fixture's folder; "" is the empty path itself
    int code;
};

void PrintTo(const ReadFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleFileReadFailure : public SampleFileTest,
                              public testing::WithParamInterface<ReadFailureCase> {};

TEST_P(SampleFileReadFailure, ReportsTheErrorCode) {
    Put(Path("file.txt"), "1\n");
    fs::create_directory(Path("folder"));
    // The empty path is passed on as it is, because Path("") would join it to the fixture's folder
    // and test that folder instead.
    const std::string path = GetParam().path.empty() ? "" : Path(GetParam().path);
    // CodeOf returns 0 when nothing is raised, so a read that wrongly succeeds also fails this
    // comparison.
    EXPECT_EQ(CodeOf([&] { ReadSampleFile(path); }), GetParam().code);
}

// The system tells a missing name (ENOENT) from a file used as a folder (ENOTDIR), but the import
// must report both as code 2.
const ReadFailureCase kReadFailureCases[] = {
    {"a_missing_file_is_not_found", "missing.txt", 2},
    {"a_missing_folder_is_not_found", "nowhere/file.txt", 2},
    {"a_file_used_as_a_folder_is_not_found", "file.txt/inner.txt", 2},
    {"the_empty_path_is_not_found", "", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, SampleFileReadFailure, testing::ValuesIn(kReadFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleFileTest, ImportOfAPathWithANulByteIsNotFound) {
    Put(Path("file.txt"), "1\n");
    // A system call stops at the NUL and would see only the path of file.txt, which exists. The
    // expected code 2 means that the full name has to be refused and not silently shortened.
    EXPECT_EQ(CodeOf([&] { ReadSampleFile(Path("file.txt") + "\0x"s); }), 2);
}

// The refusals below are met as a user whom permissions bind: as root, in a child process that
// has become the user nobody.
TEST_F(SampleFileTest, ImportOfAnUnreadableFileIsAccessDenied) {
    const std::string path = Path("secret.txt");
    Put(path, "1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Asks first whether the permission really binds the user the test will act as. The probe
    // yields 1 when the file can still be read, and then the refusal cannot be provoked, so the
    // test is skipped.
    if (AsBoundUser(dir_, [&] { return int(::access(path.c_str(), R_OK) == 0); }) != 0) {
        GTEST_SKIP() << "this user may read any file";
    }
    // AsBoundUser hands back an int, so CodeOf runs inside its action and turns the exception into
    // a code there.
    EXPECT_EQ(AsBoundUser(dir_, [&] { return CodeOf([&] { ReadSampleFile(path); }); }), 5);
}

TEST_F(SampleFileTest, ExportIntoAMissingFolderIsNotFound) {
    EXPECT_EQ(CodeOf([&] { WriteSampleFile(Path("nowhere/file.txt"), {"1"}); }), 2);
    // The missing folder is not created on the way.
    EXPECT_TRUE(Names().empty());
}

TEST_F(SampleFileTest, ExportOntoAFolderIsAccessDeniedAndLeavesItAlone) {
    fs::create_directory(Path("folder"));
    Put(Path("folder/inside.txt"), "keep");
    // The folder has content, so the later checks can show that it was neither replaced nor
    // emptied, and that no temporary file was left beside it.
    EXPECT_EQ(CodeOf([&] { WriteSampleFile(Path("folder"), {"1"}); }), 5);
    EXPECT_EQ(Contents(Path("folder/inside.txt")), "keep");
    EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
}

// No temporary file can be made there: the writable file is rewritten in place.
TEST_F(SampleFileTest, ExportIntoAReadOnlyFolderWritesTheFileInPlace) {
    const std::string path = Path("locked/old.txt");
    fs::create_directory(Path("locked"));
    Put(path, "old\r\n");
    // The folder is locked only after old.txt is in it, since a user bound by permissions could
    // not create the file afterwards. Mode 0555 still lets the folder be entered, so the file
    // itself stays reachable and writable.
    ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
    if (AsBoundUser(dir_, [&] { return int(::access(Path("locked").c_str(), W_OK) == 0); }) != 0) {
        GTEST_SKIP() << "this user may write into any folder";
    }
    // Code 0 means that no error was raised: the export is expected to succeed here although the
    // folder accepts no new entry.
    EXPECT_EQ(AsBoundUser(dir_, [&] { return CodeOf([&] { WriteSampleFile(path, {"1"}); }); }), 0);
    EXPECT_EQ(Contents(path), FormatSampleBytes({"1"}));
}

TEST_F(SampleFileTest, ExportOntoAReadOnlyFileFailsAndLeavesItUnchanged) {
    const std::string path = Path("old.txt");
    Put(path, "old\r\n");
    // The folder stays writable, and a rename asks only for rights on the folder, not on the file
    // it replaces. Replacing the file would therefore work, so the export has to respect the
    // read-only mode itself to reach code 5.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    if (AsBoundUser(dir_, [&] { return int(::access(path.c_str(), W_OK) == 0); }) != 0) {
        GTEST_SKIP() << "this user may write any file";
    }
    EXPECT_EQ(AsBoundUser(dir_, [&] { return CodeOf([&] { WriteSampleFile(path, {"1"}); }); }), 5);
    EXPECT_EQ(Contents(path), "old\r\n");
}

TEST_F(SampleFileTest, ExportOntoAFullDeviceReportsAWriteError) {
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    // On Linux this device opens for writing normally and then fails each write as if the disk
    // were full, so the error comes from the write and not from the open.
    EXPECT_EQ(CodeOf([&] { WriteSampleFile("/dev/full", {"1"}); }), 101);
    struct stat status {};
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    // The path must still be a character device: an export that put a regular file in its place
    // would damage the system when run as root.
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

TEST_F(SampleFileTest, AnExportThatFailsPartWayLeavesTheOldFileAndNoTemporaryFile) {
    const std::string path = Path("old.txt");
    const std::string old = kHeader + "1\r\n2\r\n";
    Put(path, old);
    // Each text takes 12 bytes with its CR LF, so a thousand need 12,000 bytes and the limit of
    // 4096 is met well after the writing has begun.
    std::vector<std::string> texts(1000, "123456,789");
    int code = 0;
    {
        // The limit lives only in this block, so the checks after it run without it; the code is
        // declared outside to survive the block.
        const FileSizeLimit limit(4096);
        code = CodeOf([&] { WriteSampleFile(path, texts); });
    }
    EXPECT_EQ(code, 101);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"old.txt"});
}

TEST_F(SampleFileTest, AnExportThatFailsPartWayCreatesNoNewFile) {
    int code = 0;
    {
        // The header alone is longer than 50 bytes, so the write fails before the first value is
        // complete.
        const FileSizeLimit limit(50);
        code = CodeOf([&] { WriteSampleFile(Path("new.txt"), {"1", "2"}); });
    }
    EXPECT_EQ(code, 101);
    EXPECT_TRUE(Names().empty());
}

TEST_F(SampleFileTest, ImportReadsALargeFileWhole) {
    const std::string path = Path("large.txt");
    std::vector<std::string> texts;
    // The texts run from "0,5" to "199999,5" and take almost 1.9 million bytes, more than the 1
    // MiB pieces in which a file is read, so the comparison also covers texts beyond the first
    // piece.
    for (int i = 0; i < 200000; ++i) {
        texts.push_back(IntToStr(i) + ",5");
    }
    WriteSampleFile(path, texts);
    EXPECT_EQ(Strings(ReadSampleFile(path)), texts);
}

TEST_F(SampleFileTest, ImportOfAnEmptyFileSaysItHoldsNoNumber) {
    // ParseSampleBytes accepts empty input and returns no texts; reading a file turns the same
    // result into an exception.
    Put(Path("empty.txt"), "");
    EXPECT_THROW(ReadSampleFile(Path("empty.txt")), ESampleFileWithoutNumbers);
}

// Files in which no line is a number: the import says so instead of emptying the grid.
struct NoNumbersCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const NoNumbersCase& c, std::ostream* out) {
    *out << c.name;
}

class SampleFileWithoutNumbers : public SampleFileTest,
                                 public testing::WithParamInterface<NoNumbersCase> {};

TEST_P(SampleFileWithoutNumbers, SaysSoInRussian) {
    Put(Path("file.txt"), GetParam().bytes);
    try {
        ReadSampleFile(Path("file.txt"));
        FAIL() << "no error";
    } catch (const ESampleFileWithoutNumbers& error) {
        EXPECT_STREQ(error.what(),
                     "В файле нет ни одной строки с числом. Введённые значения не изменены");
    }
}

// In the UTF-16 files a NUL stands beside each digit, and a NUL makes a line no number, so they
// yield nothing instead of wrong values. These literals need the s suffix to keep their NULs, and
// they are split before a digit because "\0" followed by 2 would read as the octal escape "\02".
// In the last case Ctrl+Z ends the import before the 1 is reached.
const NoNumbersCase kNoNumbersCases[] = {
    {"a_file_of_words", "abc\r\n"},
    {"a_utf16_file_of_numbers", "\xFF\xFE"
                                "1\0\r\0\n\0"
                                "2\0\r\0\n\0"s},
    {"a_utf16_big_endian_file_of_numbers", "\xFE\xFF\0"
                                           "1\0\r\0\n"s},
    {"nul_bytes", std::string(4096, '\0')},
    {"binary_bytes_without_a_line_end", "\x7F"
                                        "ELF\x02\x01\x01\x00\x00\x00\x00"s},
    {"a_ctrl_z_before_the_first_number", "\x1A\n1\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SampleFileWithoutNumbers, testing::ValuesIn(kNoNumbersCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleFileTest, ALeadingUtf8ByteOrderMarkIsSkipped) {
    Put(Path("bom.txt"), "\xEF\xBB\xBF"
                         "1,5\r\n2\r\n");
    // The expected vector stands in parentheses because the preprocessor would otherwise take the
    // comma between its braces as one between macro arguments.
    EXPECT_EQ(Strings(ReadSampleFile(Path("bom.txt"))), (std::vector<std::string>{"1,5", "2"}));
    // Only at the very start: elsewhere the mark is text, and its line no number.
    Put(Path("inner.txt"), "1\n\xEF\xBB\xBF"
                           "2\n");
    EXPECT_EQ(Strings(ReadSampleFile(Path("inner.txt"))), std::vector<std::string>{"1"});
}

// Sources that may never end or never answer are refused before anything is read.
struct NotAFileCase {
    const char* name;
    // A function and not a ready path, because the fixture's folder does not exist yet when the
    // table is built. The test body calls it after SetUp and passes itself in.
    std::function<std::string(const SampleFileTest&)> make; // returns the path to import
    FileKind kind;
    // Only the end of the message, which differs by kind; the test puts the shared opening in
    // front of it.
    const char* message;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

class SampleFileNotAFile : public SampleFileTest,
                           public testing::WithParamInterface<NotAFileCase> {};

TEST_P(SampleFileNotAFile, IsRefusedAtOnceWithAClearMessage) {
    const std::string path = GetParam().make(*this);
    try {
        ReadSampleFile(path);
        FAIL() << "no error";
    } catch (const ENotARegularFile& error) {
        EXPECT_EQ(error.Kind, GetParam().kind);
        EXPECT_EQ(std::string(error.what()),
                  std::string("Выборку можно прочитать только из обычного файла, ") +
                      GetParam().message);
    }
}

const NotAFileCase kNotAFileCases[] = {
    {"a_folder",
     [](const SampleFileTest& t) {
         fs::create_directory(t.Path("folder"));
         return t.Path("folder");
     },
     FileKind::Folder, "а выбрана папка"},
    {"endless_zeros", [](const SampleFileTest&) { return "/dev/zero"s; }, FileKind::Device,
     "а выбрано устройство"},
    {"endless_random_bytes", [](const SampleFileTest&) { return "/dev/urandom"s; },
     FileKind::Device, "а выбрано устройство"},
    {"the_null_device", [](const SampleFileTest&) { return "/dev/null"s; }, FileKind::Device,
     "а выбрано устройство"},
    {"a_named_pipe_without_a_writer",
     [](const SampleFileTest& t) {
         ::mkfifo(t.Path("pipe").c_str(), 0600);
         // Opening such a pipe for reading in the ordinary way waits until a writer appears, so a
         // reader that opened first and asked later would hang the test here.
         return t.Path("pipe");
     },
     FileKind::Pipe, "а выбран канал"},
    {"a_socket",
     [](const SampleFileTest& t) {
         const std::string path = t.Path("socket");
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // copy() adds no terminator; the structure starts as zeros and the last byte is left out
         // of the copy, so the path stays terminated.
         path.copy(address.sun_path, sizeof address.sun_path - 1);
         // Binding creates the socket's entry in the folder, and the entry stays after the
         // descriptor is closed, so the import meets a socket with nobody behind it.
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
         ::close(fd);
         return path;
     },
     FileKind::Socket, "а выбран сокет"},
    {"a_link_to_an_endless_device",
     [](const SampleFileTest& t) {
         // The .txt name belongs to the link only: the kind must be taken from the file the link
         // leads to.
         fs::create_symlink("/dev/zero", t.Path("zeros.txt"));
         return t.Path("zeros.txt");
     },
     FileKind::Device, "а выбрано устройство"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SampleFileNotAFile, testing::ValuesIn(kNotAFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleFileTest, ANamedPipeWhoseWriterStaysSilentIsRefusedWithoutWaiting) {
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A writer that never writes nor closes: a read would wait for ever.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    // Opening the pipe for both reading and writing does not wait for another end on Linux, and it
    // leaves the pipe with a live writer for as long as the descriptor is open.
    ASSERT_GE(writer, 0);
    EXPECT_THROW(ReadSampleFile(pipe), ENotARegularFile);
    ::close(writer);
}

// Lines of any length cost only what they keep.
TEST_F(SampleFileTest, AHugeLineOfBlanksAfterADigitIsReadWhole) {
    const std::string path = Path("blanks.txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << "1";
        const std::string blanks(1 << 20, ' ');
        // The line is written a mebibyte at a time, so the test itself never holds the 140 MiB in
        // one string. The enclosing block closes the stream, which flushes it before the import
        // begins.
        for (int i = 0; i < 140; ++i) {
            out << blanks;
        }
        out << "\r\n2.5\r\n";
    }
    const SampleTexts texts = ReadSampleFile(path);
    ASSERT_EQ(texts.size(), 2u);
    // Blanks after a number belong to its text, so the digit and 140 MiB of blanks make
    // 146,800,641 characters; the shorter line after them must still be found.
    EXPECT_EQ(texts[0].size(), 1u + (140u << 20));
    EXPECT_EQ(texts[0].substr(0, 2), "1 ");
    EXPECT_EQ(texts[0].find_first_not_of(' ', 1), std::string_view::npos);
    EXPECT_EQ(texts[1], "2,5");
}

TEST_F(SampleFileTest, LinesThatRunAcrossThePiecesOfTheReadAreJudgedWhole) {
    // Lines of every length around the piece size, so that line ends, carriage returns and
    // full stops fall on both sides of every piece boundary.
    const std::string path = Path("pieces.txt");
    std::string bytes;
    std::vector<std::string> expected;
    std::mt19937 random(7);
    while (bytes.size() < (3u << 20)) {
        // About a third of the lines get up to 1 MiB of leading blanks, the others fewer than 40,
        // so long lines that span pieces mix with short ones. The seed is fixed, which keeps the
        // boundaries in the same places on each run.
        const std::size_t blanks = random() % 3 == 0 ? random() % (1u << 20) : random() % 40;
        const std::string number = IntToStr(static_cast<int>(random() % 100000)) + ".5";
        const bool junk = random() % 4 == 0;
        // The x of a junk line comes after the number, so a line that looks valid in one piece can
        // still be spoiled by its last character in the next.
        bytes += std::string(blanks, ' ') + number + (junk ? "x" : "") + "\r\n";
        if (!junk) {
            std::string text = std::string(blanks, ' ') + number;
            // The number has exactly one full stop, so replacing it gives the text the import must
            // return: blanks and "123.5" become the same blanks and "123,5".
            text[text.find('.')] = ',';
            expected.push_back(text);
        }
    }
    Put(path, bytes);
    EXPECT_EQ(Strings(ReadSampleFile(path)), expected);
}

TEST_F(SampleFileTest, AHugeLineOfOtherTextCostsNothing) {
    const std::string path = Path("letters.txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << "1\n";
        const std::string letters(1 << 20, 'x');
        // Puts 64 MiB of letters between two numbers; both must be found, so the rejected line may
        // neither swallow its neighbour nor end the import.
        for (int i = 0; i < 64; ++i) {
            out << letters;
        }
        out << "\n2\n";
    }
    EXPECT_EQ(Strings(ReadSampleFile(path)), (std::vector<std::string>{"1", "2"}));
}

// The head of a file: its first texts kept, every text counted, lines of any length alike.
TEST_F(SampleFileTest, TheHeadOfAFileKeepsItsFirstTextsAndCountsThemAll) {
    struct Case {
        const char* name;
        // How many texts to keep at most; the count must not depend on it.
        std::size_t keep;
        std::vector<std::string> texts;
        std::size_t count;
    };
    std::string bytes = kHeader;
    for (int i = 1; i <= 600; ++i) {
        bytes += IntToStr(i) + (i % 3 == 0 ? ".5\r\n" : "\n");
        if (i % 100 == 0) {
            // After each hundredth number come two lines of about 3 MiB that are no numbers: an x
            // followed by digits, and blanks alone. They are longer than a piece of the read and
            // must not be counted.
            bytes += "x" + std::string(3 << 20, '1') + "\n" + std::string(3 << 20, ' ') + "\n";
        }
    }
    // The last number has a long tail of blanks and no line end, yet it counts: 600 + 1 = 601.
    bytes += "4" + std::string(3 << 20, ' ');
    Put(Path("s.txt"), bytes);
    // Keeping none, a few, and more than the file holds. The third value is "3,5" because
    // multiples of three are written with ".5"; the last case must match a full read.
    const Case cases[] = {
        {"none", 0, {}, 601},
        {"the first three", 3, {"1", "2", "3,5"}, 601},
        {"all of them", 1000, Strings(ReadSampleFile(Path("s.txt"))), 601},
    };
    for (const Case& c : cases) {
        const SampleFileHead head = ReadSampleFileHead(Path("s.txt"), c.keep);
        EXPECT_EQ(Strings(head.Texts), c.texts) << c.name;
        EXPECT_EQ(head.Count, c.count) << c.name;
    }
    Put(Path("none.txt"), "один\n");
    // The head reader refuses a file without numbers just as the full reader does, instead of
    // returning a count of zero.
    EXPECT_THROW(ReadSampleFileHead(Path("none.txt"), 500), ESampleFileWithoutNumbers);
}

TEST_F(SampleFileTest, MoreNumbersThanTheLimitAreRefusedInRussian) {
    const std::string path = Path("many.txt");
    {
        std::ofstream out(path, std::ios::binary);
        std::string ones;
        for (int i = 0; i < (1 << 19); ++i) {
            ones += "1\n";
        }
        // Writes blocks of 524,288 lines while the count so far is not above the limit, so the
        // file ends just past it. With the 30,000,000 numbers named in the message that is 58
        // blocks, or 30,408,704 lines. Their text is far below 1 GiB, so it is the number of
        // values that causes the refusal.
        for (std::size_t lines = 0; lines <= kMaxSampleTexts; lines += 1u << 19) {
            out << ones;
        }
    }
    try {
        ReadSampleFile(path);
        FAIL() << "no error";
    } catch (const ESampleFileTooLarge& error) {
        EXPECT_STREQ(error.what(), "Файл слишком велик: в нём больше 30 000 000 чисел или больше "
                                   "1 ГиБ их текста, столько не поместится в памяти. Введённые "
                                   "значения не изменены");
    }
    // Refused alike when only a few would be kept: the same file is accepted or refused by
    // every reader.
    EXPECT_THROW(ReadSampleFileHead(path, 500), ESampleFileTooLarge);
}

TEST_F(SampleFileTest, AReadCanBeCancelledBetweenPieces) {
    const std::string path = Path("large.txt");
    std::string bytes;
    // Six bytes a line reach exactly 3 MiB after 524,288 lines, so the file makes three full
    // pieces and the cancel after the second leaves one unread.
    while (bytes.size() < (3u << 20)) {
        bytes += "123,5\n";
    }
    Put(path, bytes);
    std::vector<std::uint64_t> told;
    const std::optional<SampleTexts> texts =
        ReadSampleFile(path, [&](std::uint64_t done, std::uint64_t total) {
            EXPECT_EQ(total, bytes.size());
            told.push_back(done);
            // Returns true at the first call, when one value has been recorded, and false at the
            // second, which asks the reader to stop.
            return told.size() < 2;
        });
    // Cancelling is no error: the caller gets an empty optional instead of an exception or a
    // partial sample.
    EXPECT_FALSE(texts.has_value());
    // The exact list shows that progress is reported after each piece of 1 MiB, not before the
    // first, and that no call follows the one that returned false.
    EXPECT_EQ(told, (std::vector<std::uint64_t>{1u << 20, 2u << 20}));
}

} // namespace
} // namespace pelor
