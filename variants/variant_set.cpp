// SPDX-License-Identifier: MIT
#include "variant_set.h"

#include "file_errors.h"
#include "file_path.h"
#include "goodness_of_fit.h"
#include "lab_report.h"
#include "names_file.h"
#include "report_formats.h"
#include "safe_file.h"
#include "sample_file.h"
#include "sample_stats.h"

#include <QString>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace pelor {

namespace {

VariantSetOutcome Failed(VariantSetFailure failure, std::string message, int written = 0) {
    VariantSetOutcome outcome;
    outcome.failure = failure;
    outcome.message = std::move(message);
    outcome.written = written;
    return outcome;
}

std::string Quoted(const std::string& name) {
    return "«" + FilePath{name}.shown().toStdString() + "»";
}

// The reason of a file error in words, as the report's own messages give it.
std::string FileErrorReason(const EInOutError& error) {
    switch (error.ErrorCode) {
    case kFileNotFound:
        return "файл не найден";
    case kAccessDenied:
        return "доступ запрещён";
    case kDiskWriteError:
        return "ошибка записи на диск";
    default:
        return "ошибка ввода-вывода " + std::to_string(error.ErrorCode);
    }
}

std::string Numbered(int number, int count) {
    const int width = count >= 100 ? 3 : 2;
    std::string digits = std::to_string(number);
    return std::string(std::size_t(std::max(0, width - int(digits.size()))), '0') + digits;
}

ReportFormat FormatNamed(const std::string& name) {
    if (name == "pdf")
        return ReportFormat::Pdf;
    if (name == "odt")
        return ReportFormat::Odt;
    if (name == "html")
        return ReportFormat::Html;
    return ReportFormat::Text;
}

// Whether a file name is one this program gives a set's sample or key: "вариант-" or "ключ-",
// digits, and the extension of a sample or a key format.
bool IsSetFileName(const std::string& name) {
    const auto numbered = [&](std::string_view prefix, std::string_view extension) {
        if (!name.starts_with(prefix) || name.size() <= prefix.size() + extension.size() + 1)
            return false;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dot = rest.find('.');
        return dot != std::string_view::npos && dot > 0 && rest.substr(dot + 1) == extension &&
               std::all_of(rest.begin(), rest.begin() + std::ptrdiff_t(dot),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (numbered("вариант-", "txt"))
        return true;
    return std::any_of(kKeyFormatNames.begin(), kKeyFormatNames.end(),
                       [&](std::string_view format) { return numbered("ключ-", format); });
}

void RemoveFilesOfAnotherSet(const std::filesystem::path& folder, const VariantPlan& plan) {
    std::vector<std::filesystem::path> stale;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsSetFileName(name))
            continue;
        bool ours = false;
        for (int number = 1; number <= plan.count && !ours; ++number)
            ours = name == VariantFileName(number, plan.count) ||
                   name == KeyFileName(number, plan.count, plan.keyFormat);
        if (!ours && entry.is_regular_file(error))
            stale.push_back(entry.path());
    }
    for (const std::filesystem::path& path : stale)
        std::filesystem::remove(path, error);
}

std::string LawText(const VariantPlan& plan) {
    switch (plan.law.Law) {
    case TheoreticalLaw::Normal:
        return "нормальный, a = " + plan.firstText + ", σ = " + plan.secondText;
    case TheoreticalLaw::Uniform:
        return "равномерный на [" + plan.firstText + "; " + plan.secondText + "]";
    case TheoreticalLaw::Exponential:
        break;
    }
    return "показательный, среднее " + plan.firstText;
}

// The width of a text in a fixed-width font: its code points, less the combining marks
// (U+0300..U+036F, as the bar of "x̄"), which stand over the character before them.
std::size_t Characters(const std::string& text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const bool combining = (byte == 0xCC && next >= 0x80) || (byte == 0xCD && next < 0xB0);
        if ((byte & 0xC0) != 0x80 && !combining)
            ++width;
    }
    return width;
}

// The summary's table: columns as wide as their widest text, two blanks apart, the numbers
// (all but the name and the verdicts) to the right.
std::string Table(const std::vector<std::vector<std::string>>& rows,
                  const std::vector<bool>& right) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], Characters(row[c]));
    }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - Characters(row[c]), ' ');
            if (c > 0)
                line += "  ";
            line += right[c] ? pad + row[c] : row[c] + (c + 1 < row.size() ? pad : "");
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

std::string Verdict(bool applies, bool agrees) {
    return !applies ? "не применим" : agrees ? "согласуется" : "не согласуется";
}

// Qt's PDF writer stamps the moment it wrote the file, which would make every run's keys differ:
// the key's own day at midnight takes its place, digit for digit, so no offset of the file moves.
void StampCreationDay(QByteArray& pdf, QDate day) {
    const QByteArray mark = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(mark);
    const QByteArray stamp = day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "000000";
    const qsizetype first = at + mark.size();
    if (at < 0 || first + stamp.size() > pdf.size())
        return;
    for (qsizetype i = 0; i < stamp.size(); ++i) {
        if (pdf[first + i] < '0' || pdf[first + i] > '9')
            return;
    }
    pdf.replace(first, stamp.size(), stamp);
}

// Qt's ODT writer stamps every entry of the ZIP container with the moment it was written: the
// key's own day at midnight takes its place, in each entry of the central directory and in its
// local header. The entries' data and checksums are untouched.
void StampZipDay(QByteArray& zip, QDate day) {
    const auto u16 = [&](qsizetype at) {
        return quint32(uchar(zip[at])) | quint32(uchar(zip[at + 1])) << 8;
    };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    const auto put16 = [&](qsizetype at, quint32 value) {
        zip[at] = char(value & 0xFF);
        zip[at + 1] = char(value >> 8 & 0xFF);
    };
    const quint32 date =
        quint32(day.year() - 1980) << 9 | quint32(day.month()) << 5 | quint32(day.day());
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size() || day.year() < 1980)
        return;
    qsizetype entry = qsizetype(u32(end + 16));
    for (quint32 n = u16(end + 10); n > 0; --n) {
        if (entry < 0 || entry + 46 > zip.size() || u32(entry) != 0x02014B50)
            return;
        const auto local = qsizetype(u32(entry + 42));
        if (local < 0 || local + 30 > zip.size() || u32(local) != 0x04034B50)
            return;
        put16(entry + 12, 0);
        put16(entry + 14, date);
        put16(local + 10, 0);
        put16(local + 12, date);
        entry += 46 + qsizetype(u16(entry + 28) + u16(entry + 30) + u16(entry + 32));
    }
}

// The conventions the keys follow, as a line of the summary, when any is not the program's own:
// a teacher comparing a hand-in with its key must know which textbook rule the key used. None
// for the program's own rules, so that such a summary reads as it always has.
std::string ConventionsLine(const Conventions& conventions) {
    const std::string marks = ConventionSuffix(
        conventions,
        {.Intervals = true, .Merge = true, .Sigma = true, .Kolmogorov = true, .Quartiles = true});
    // " (a; b)" without its blank and parentheses.
    return marks.empty() ? std::string()
                         : "Соглашения: " + marks.substr(2, marks.size() - 3) + "\n";
}

// One variant: its sample's texts, its key's bytes and its row of the summary.
struct MadeVariant {
    std::vector<std::string> texts;
    QByteArray key;
    std::vector<std::string> row;
};

MadeVariant MakeVariant(const VariantPlan& plan, int number, const std::string& name,
                        const std::string& date, QDate day, ReportFormat format) {
    MadeVariant made;
    made.texts = VariantSampleTexts(plan.law, plan.size, plan.decimals, plan.seed, number);
    TSampleStats stats;
    LoadSample(stats, plan.size, made.texts, nullptr, plan.conventions);

    ReportSource source;
    source.fileName = VariantFileName(number, plan.count);
    source.date = date;
    source.law = plan.law.Law;
    source.alpha = DefaultSignificanceLevel;
    source.variant = std::to_string(number);
    source.student = name;
    source.conventions = plan.conventions;
    const LabReport key = BuildLabReport(stats, source);
    made.key = ReportBytes(key, format);
    if (format == ReportFormat::Pdf)
        StampCreationDay(made.key, day);
    if (format == ReportFormat::Odt)
        StampZipDay(made.key, day);

    made.row = {std::to_string(number)};
    if (!name.empty())
        made.row.push_back(name);
    made.row.push_back(key.fingerprint);
    made.row.push_back(std::to_string(plan.size));
    made.row.push_back(key.estimates[0].value);
    made.row.push_back(key.estimates[3].value);
    try {
        const GoodnessOfFitResult fit =
            GoodnessOfFit(stats, plan.law.Law, source.alpha, plan.conventions);
        made.row.push_back(Verdict(fit.Pearson.Decides(), fit.Pearson.Agrees));
        made.row.push_back(Verdict(fit.Kolmogorov.NotApplicable.empty(), fit.Kolmogorov.Agrees));
    } catch (const std::exception&) {
        made.row.push_back("ошибка вычисления");
        made.row.push_back("ошибка вычисления");
    }
    return made;
}

// The threads that lay the keys out: up to eight, never more than a few variants ahead of the
// one being written, so a set of 999 PDF keys holds only a handful in memory. The destructor
// stops them and waits, also when the writing ends early.
class KeyMakers {
public:
    KeyMakers(const VariantPlan& plan, const std::vector<std::string>& names,
              const std::string& date, QDate day, ReportFormat format)
        : plan_(plan), names_(names), date_(date), day_(day), format_(format),
          made_(std::size_t(plan.count)), failures_(std::size_t(plan.count)) {
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        ahead_ = int(count) * 2;
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] { work(); });
    }
    ~KeyMakers() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    KeyMakers(const KeyMakers&) = delete;
    KeyMakers& operator=(const KeyMakers&) = delete;

    /// Variant `number` (taken in order from 1), once laid out; its failure rethrown.
    MadeVariant take(int number) {
        std::unique_lock lock(mutex_);
        const auto slot = std::size_t(number - 1);
        changed_.wait(lock, [&] { return made_[slot].has_value() || failures_[slot]; });
        if (failures_[slot])
            std::rethrow_exception(failures_[slot]);
        MadeVariant variant = std::move(*made_[slot]);
        made_[slot].reset();
        taken_ = number;
        lock.unlock();
        changed_.notify_all();
        return variant;
    }

private:
    void work() {
        for (;;) {
            int number = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(
                    lock, [&] { return stop_ || next_ > plan_.count || next_ <= taken_ + ahead_; });
                if (stop_ || next_ > plan_.count)
                    return;
                number = next_++;
            }
            std::optional<MadeVariant> variant;
            std::exception_ptr failure;
            try {
                variant = MakeVariant(
                    plan_, number, names_.empty() ? std::string() : names_[std::size_t(number - 1)],
                    date_, day_, format_);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                made_[std::size_t(number - 1)] = std::move(variant);
                failures_[std::size_t(number - 1)] = failure;
            }
            changed_.notify_all();
        }
    }

    const VariantPlan& plan_;
    const std::vector<std::string>& names_;
    const std::string& date_;
    QDate day_;
    ReportFormat format_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<MadeVariant>> made_;
    std::vector<std::exception_ptr> failures_;
    int next_ = 1;
    int taken_ = 0;
    int ahead_ = 1;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

} // namespace

std::string VariantFileName(int number, int count) {
    return "вариант-" + Numbered(number, count) + ".txt";
}

std::string KeyFileName(int number, int count, const std::string& format) {
    return "ключ-" + Numbered(number, count) + "." + format;
}

bool HoldsVariantFiles(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsSetFileName(name) || name == kSummaryFileName)
            return true;
    }
    return false;
}

std::vector<std::string> ReadVariantNames(const std::string& file, VariantSetOutcome& outcome) {
    const std::string shown = Quoted(file);
    try {
        return ReadNamesFile(file);
    } catch (const EInOutError& error) {
        outcome = Failed(VariantSetFailure::UnreadableNames,
                         "не удаётся прочитать файл имён " + shown + ": " + FileErrorReason(error));
    } catch (const ENotARegularFile& error) {
        outcome = Failed(VariantSetFailure::UnreadableNames, shown + ": " + error.what());
    } catch (const ENamesFile& error) {
        outcome =
            Failed(VariantSetFailure::UnreadableNames, "файл имён " + shown + ": " + error.what());
    }
    return {};
}

VariantSetOutcome WriteVariantSet(const VariantPlan& plan, QDate day,
                                  const VariantSetProgress& progress) {
    const std::string date = ReportDateText(day);
    std::vector<std::string> names;
    if (plan.namesFile) {
        VariantSetOutcome unread;
        names = ReadVariantNames(*plan.namesFile, unread);
        if (unread.failure != VariantSetFailure::None)
            return unread;
        if (int(names.size()) != plan.count)
            return Failed(VariantSetFailure::BadArguments,
                          "в файле имён " + Quoted(*plan.namesFile) +
                              " имён: " + std::to_string(names.size()) +
                              ", а вариантов: " + std::to_string(plan.count));
    }

    const std::filesystem::path folder(plan.outFolder);
    const std::string shownFolder = Quoted(plan.outFolder);
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status))
            return Failed(VariantSetFailure::BadArguments, shownFolder + " — не папка");
        if (!plan.force && HoldsVariantFiles(folder)) {
            VariantSetOutcome held =
                Failed(VariantSetFailure::BadArguments,
                       "в папке " + shownFolder +
                           " уже есть варианты; чтобы заменить их, добавьте --force");
            held.heldVariants = true;
            return held;
        }
    } else if (!std::filesystem::create_directories(folder, error) && error) {
        return Failed(VariantSetFailure::WriteFailed,
                      "не удаётся создать папку " + shownFolder + ": " + error.message());
    }

    const ReportFormat format = FormatNamed(plan.keyFormat);
    const bool named = !names.empty();
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"№"});
    if (named)
        rows.back().push_back("Имя");
    for (const char* header : {"Код", "n", "x̄", "Sₒ", "Пирсон", "Колмогоров"})
        rows.back().push_back(header);

    // A key of 500 values with its working runs to some fifty pages, so the keys are laid out
    // on threads of their own, each taking the next variant as it finishes one; each depends on
    // its own sample alone, and the files are written here in their order, so the bytes and the
    // first failure are the same however the threads run.
    int written = 0;
    bool cancelled = false;
    {
        KeyMakers makers(plan, names, date, day, format);
        for (int number = 1; number <= plan.count; ++number) {
            MadeVariant variant = makers.take(number);
            const std::string sampleName = VariantFileName(number, plan.count);
            const std::string keyName = KeyFileName(number, plan.count, plan.keyFormat);
            std::string writing = sampleName;
            try {
                WriteSampleFile((folder / sampleName).string(), variant.texts);
                writing = keyName;
                WriteFileSafely(
                    (folder / keyName).string(),
                    std::string_view(variant.key.constData(), std::size_t(variant.key.size())));
            } catch (const EInOutError& failure) {
                return Failed(VariantSetFailure::WriteFailed,
                              "не удаётся записать " + Quoted((folder / writing).string()) + ": " +
                                  FileErrorReason(failure),
                              written);
            }
            rows.push_back(std::move(variant.row));
            written = number;
            if (progress.told)
                progress.told(written, plan.count);
            if (progress.cancel != nullptr && progress.cancel->load() && number < plan.count) {
                cancelled = true;
                break;
            }
        }
    }

    std::vector<bool> right(rows.front().size(), false);
    const std::size_t firstNumber = named ? 2 : 1;
    right[0] = true;
    for (std::size_t c = firstNumber + 1; c < firstNumber + 4; ++c)
        right[c] = true;
    // A stopped set says so in its first line, so that its summary is never taken for a whole
    // set's: the files of the variants after the last one written are not of this set.
    const std::string count = cancelled ? std::to_string(written) + " из " +
                                              std::to_string(plan.count) + " (запись прервана)"
                                        : std::to_string(plan.count);
    const std::string summary = "Варианты для группы: " + count + "\n" + "Закон: " + LawText(plan) +
                                "\n" + "Объём выборки: n = " + std::to_string(plan.size) +
                                ", знаков после запятой: " + std::to_string(plan.decimals) + "\n" +
                                "Зерно: " + std::to_string(plan.seed) +
                                (plan.seedGiven ? "" : " (по умолчанию)") + "\n" +
                                ConventionsLine(plan.conventions) +
                                "Критерии согласия при α = 0,05\n\n" + Table(rows, right);
    try {
        WriteFileSafely((folder / kSummaryFileName).string(), summary);
    } catch (const EInOutError& failure) {
        return Failed(VariantSetFailure::WriteFailed,
                      "не удаётся записать " + Quoted((folder / kSummaryFileName).string()) + ": " +
                          FileErrorReason(failure),
                      written);
    }
    VariantSetOutcome outcome;
    outcome.written = written;
    outcome.cancelled = cancelled;
    // A set replaced by a smaller one, or by keys of another format, would leave files of the
    // old set beside the new summary: only now that the new set is whole do they go.
    if (plan.force && !cancelled)
        RemoveFilesOfAnotherSet(folder, plan);
    return outcome;
}

} // namespace pelor
