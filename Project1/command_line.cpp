// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "answer_check.h"
#include "answers_file.h"
#include "engine_errors.h"
#include "file_errors.h"
#include "file_path.h"
#include "grouped_file.h"
#include "grouped_results.h"
#include "lab_report.h"
#include "report_formats.h"
#include "safe_file.h"
#include "sample_file.h"
#include "sample_stats.h"
#include "variants_command.h"

#include <QDate>
#include <QDateTime>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifndef PELOR_VERSION
// The build can set the version from outside. This fallback must stay a narrow string literal,
// because it is passed both to QLatin1String and to QString::fromLatin1.
#define PELOR_VERSION "0"
#endif

namespace pelor {

namespace {

// Prefixes the messages and names the application. The help texts below spell the program's name
// out themselves, so a change here does not reach them.
constexpr const char* kProgram = "pelor9";

// Writes UTF-8 bytes whatever the locale is. The flush after each call keeps the order between
// standard output and standard error when both go to one terminal. A failed write goes unnoticed
// here, which is why WriteReport does its own writing and checks it.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The day a report is dated: today, or, when the environment sets SOURCE_DATE_EPOCH (the
// reproducible-builds convention), that moment's day in UTC, so that a build that makes a report
// makes the same bytes again.
QDate ReportDay() {
    // A variable that is set but empty counts as not set.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != 0) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        // The number must take up the whole text: "86400" gives 2 January 1970, while "86400x"
        // stops at the "x" and falls through to today's date.
        if (end != nullptr && *end == 0)
            return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).date();
    }
    // Today is taken in local time, unlike the day above, which is a UTC day.
    return QDate::currentDate();
}

// Returns the status it was given, so a caller can report and leave in one statement: return
// Fail(...). The message goes to standard error, so it never mixes with a report written to
// standard output.
int Fail(int status, const QString& message) {
    Print(stderr, QStringLiteral("%1: %2\n").arg(QLatin1String(kProgram), message));
    return status;
}

// Like Fail with the status of wrong arguments, plus a second line that points to --help.
int BadArguments(const QString& message) {
    return Fail(kExitBadArguments,
                message + QStringLiteral("\nПодробнее: %1 --help").arg(QLatin1String(kProgram)));
}

// The reason of a file error in words, by the codes of EInOutError.
QString FileErrorReason(const EInOutError& error) {
    // Codes without a phrase of their own keep their number in the message, so an unusual failure
    // can still be told from others.
    switch (error.ErrorCode) {
    case kFileNotFound:
        return QStringLiteral("файл не найден");
    case kAccessDenied:
        return QStringLiteral("доступ запрещён");
    case kDiskWriteError:
        return QStringLiteral("ошибка записи на диск");
    case kPipeWithoutReader:
        return QStringLiteral("канал никто не читает");
    default:
        return QStringLiteral("ошибка ввода-вывода %1").arg(error.ErrorCode);
    }
}

// Takes text that is already decoded. The overload for std::string below takes the raw bytes of a
// file name, so a name has to arrive here through it.
QString Quoted(const QString& text) {
    return QStringLiteral("«") + text + QStringLiteral("»");
}

// A file name for a message: its bytes as UTF-8, U+FFFD in place of those that are not. The
// name itself goes to the file system as it came.
QString Quoted(const std::string& name) {
    // shown() gives a QString, so this calls the overload above and not itself.
    return Quoted(FilePath{name}.shown());
}

// The help of the options; Qt's parser is not used, since it would read every argument into a
// QString and so lose the bytes of a name that is not UTF-8. The laws (%1 the default, %2, %3)
// and the levels (%4, %5 the default, %6) come from their definitions.
static_assert(kLawNames.size() == 3 && kLawNames[0].name == kDefaultLawName &&
                  kLevelNames.size() == 3 && kLevelNames[1].name == kDefaultLevelName,
              "the help's sentences list three of each with the default where it stands");
// Help fills the six markers in order, and QString::arg would take any other percent sign followed
// by a digit for a marker too. The text is kept apart from kEpilogue because %1 means something
// else there.
const char* const kUsage =
    "Использование: pelor9 [ВЫБОРКА]\n"
    "               pelor9 --grouped ГРУППЫ\n"
    "               pelor9 --report ФАЙЛ [--law ЗАКОН] [--alpha УРОВЕНЬ]\n"
    "                      [--student ТЕКСТ] [--group ТЕКСТ] [--variant ТЕКСТ]\n"
    "                      [--teacher ТЕКСТ] [--no-working] ВЫБОРКА\n"
    "               pelor9 --check ОТВЕТЫ [--law ЗАКОН] [--alpha УРОВЕНЬ] ВЫБОРКА\n"
    "               pelor9 --variants N ЗАКОН --size n [--decimals d] [--seed S]\n"
    "                      [--names ФАЙЛ] [--key-format pdf|odt|html|txt] --out ПАПКА\n"
    "                      [--force]\n"
    "               pelor9 --check-keys | --help | --version\n"
    "Пелор_9: расчет параметров одномерной выборки.\n"
    "Без аргументов открывается окно программы; с файлом ВЫБОРКА — окно с этой выборкой,\n"
    "импортированной так же, как командой «Файл → Импорт выборки»; с --report отчёт о\n"
    "выборке записывается без окна; с --check ответы студента проверяются по выборке.\n"
    "С --grouped вместо выборки берутся сгруппированные данные из файла ГРУППЫ: окно\n"
    "открывается с ними, как командой «Файл → Импорт сгруппированных данных...», а\n"
    "--report и --check работают по ним (--grouped ГРУППЫ на месте ВЫБОРКА).\n"
    "\n"
    "Параметры:\n"
    "  --report <ФАЙЛ>    Записать отчёт о выборке в ФАЙЛ; формат по расширению, \"-\"\n"
    "                     — текст в стандартный вывод.\n"
    "  --law <ЗАКОН>      Закон распределения для критериев согласия: %1 (по\n"
    "                     умолчанию), %2 или %3.\n"
    "  --alpha <УРОВЕНЬ>  Уровень значимости: %4, %5 (по умолчанию) или %6;\n"
    "                     можно с запятой.\n"
    "  --student <ТЕКСТ>  Студент в титульном блоке отчёта.\n"
    "  --group <ТЕКСТ>    Группа в титульном блоке.\n"
    "  --variant <ТЕКСТ>  Вариант в титульном блоке.\n"
    "  --teacher <ТЕКСТ>  Преподаватель в титульном блоке. Поле, которое не задано или\n"
    "                     пусто, в блок не входит.\n"
    "  --no-working       Не включать в отчёт ход решения.\n"
    "  --check <ОТВЕТЫ>   Проверить ответы из файла ОТВЕТЫ по выборке: строка на ответ,\n"
    "                     «верно» или «неверно» с вероятной ошибкой; с --report —\n"
    "                     раздел «Проверка ответов» в отчёте.\n"
    "  --check-keys       Показать ключи величин для файла ответов и выйти.\n"
    "  --grouped          Файл — сгруппированные данные ГРУППЫ, а не выборка.\n"
    "  -h, --help         Показать эту справку и выйти.\n"
    "  -v, --version      Показать версию программы и выйти.\n"
    "  --                 Конец параметров: всё, что после него, — имена файлов.\n"
    "\n"
    "Аргументы:\n"
    "  ВЫБОРКА            Текстовый файл выборки, одно значение в строке.\n"
    "  ГРУППЫ             Текстовый файл сгруппированных данных, группа в строке.\n"
    "\n"
    "Окну можно задать и параметры Qt: -style ИМЯ, -platform ИМЯ, -reverse и другие.\n";

// %1: the largest sample.
const char* const kEpilogue =
    "\n"
    "Отчёт содержит вариационный ряд, точечные оценки, таблицу функции распределения,\n"
    "таблицы равноинтервальной и равновероятностной гистограмм и их графики, числовые\n"
    "характеристики с доверительными интервалами и критерии согласия Пирсона и Колмогорова\n"
    "для закона --law при уровне значимости --alpha. За результатами каждого расчёта\n"
    "следует его ход решения (без него с --no-working), в конце — выводы.\n"
    "Выборка читается так же, как при импорте в окне программы: каждая строка файла,\n"
    "которая после замены первой точки на запятую является числом, — значение выборки;\n"
    "берутся первые %1 значений.\n"
    "\n"
    "Формат отчёта задаёт расширение имени ФАЙЛ:\n"
    "  .pdf         документ PDF (A4, графики векторные)\n"
    "  .odt         текстовый документ OpenDocument (графики рисунками)\n"
    "  .html, .htm  веб-страница одним файлом (графики внутри страницы)\n"
    "  .txt         обычный текст UTF-8 (таблицы выровненными столбцами, без графиков)\n"
    "  -            обычный текст в стандартный вывод\n"
    "Существующий ФАЙЛ заменяется только полностью записанным отчётом.\n"
    "\n"
    "Файл ГРУППЫ — по группе в строке: «xi; ni» (ряд значений) или «ai; bi; ni»\n"
    "(интервальный ряд: интервалы [ai; bi) по возрастанию, каждый начинается там, где\n"
    "кончился предыдущий); поля через «;» или табуляцию, запятая или точка, пустые строки\n"
    "и комментарии после «#», UTF-8 или Windows-1251. Частоты — целые числа не меньше 0,\n"
    "их сумма n — от 3 до 10¹⁵, групп не больше 10 000. Неверная строка — неверный\n"
    "аргумент (код 2), сообщение называет её номер; сумма частот меньше 3 — код 4.\n"
    "\n"
    "Файл ОТВЕТЫ — текст UTF-8, по ответу в строке: «ключ = значение», например\n"
    "«var = 4,46»; запятая или точка, пустые строки и комментарии после «#». Ответ верен,\n"
    "если значение программы, округлённое до знаков ответа, совпадает с ним; с\n"
    "точностью округления — если отличается на единицу последнего знака или следует из\n"
    "верных ответов студента (например, дисперсия из его округлённого среднего).\n"
    "\n"
    "Варианты для группы (--variants N, N от 1 до 999): для каждого варианта в ПАПКУ\n"
    "записываются вариант-NN.txt — выборка в формате импорта (NN от 01, с 100 вариантов\n"
    "трёхзначные), ключ-NN.<формат> — отчёт о ней с критериями закона при α = 0,05,\n"
    "и затем сводка.txt — таблица вариантов: номер, имя, код выборки, n, x̄, Sₒ и вывод\n"
    "каждого критерия. ЗАКОН и его параметры (числа с запятой или точкой, по модулю\n"
    "не больше 1 000 000 000):\n"
    "  --law normal --mean A --sd S        нормальный, S > 0 (normal — по умолчанию)\n"
    "  --law uniform --min A --max B       равномерный, A < B, у A и B не больше d знаков\n"
    "                                      после запятой\n"
    "  --law exponential --mean A          показательный, A > 0\n"
    "  --size n          объём каждой выборки, от 3 до %1\n"
    "  --decimals d      знаков после запятой у значений, от 0 до 6 (по умолчанию 2)\n"
    "  --seed S          зерно, целое от 0 до 18446744073709551615; по умолчанию выводится\n"
    "                    из закона, его параметров, n и d, так что одна команда всегда даёт\n"
    "                    один набор, а набор из большего числа вариантов начинается с тех же\n"
    "  --names ФАЙЛ      имена студентов, одно в строке (UTF-8 или Windows-1251), ровно N\n"
    "  --key-format      формат ключей, по умолчанию txt\n"
    "  --force           заменить набор, который уже есть в ПАПКЕ (без него это\n"
    "                    неверные аргументы); его файлы, которых нет в новом, удаляются\n"
    "Одни и те же аргументы дают одни и те же файлы байт в байт на любой машине. Код\n"
    "выборки в заголовке каждого отчёта — восемь знаков из цифр и латинских букв без\n"
    "I, L, O и U; по нему работа студента находится в сводке. Коды завершения — как у\n"
    "отчёта; 3 — файл имён не прочитать, 6 — файл варианта не записать.\n"
    "\n"
    "Коды завершения:\n"
    "  0  отчёт записан; с --check — все ответы верны\n"
    "  1  другая ошибка (например, не хватило памяти)\n"
    "  2  неверные аргументы (в том числе ФАЙЛ — это сам файл выборки, а в файле ответов\n"
    "     есть строка не «ключ = значение»)\n"
    "  3  файл выборки не удаётся прочитать (нет файла, нет доступа, это не обычный файл)\n"
    "  4  в файле меньше 3 значений\n"
    "  5  вычисление не удалось (некорректно введены данные)\n"
    "  6  отчёт не удаётся записать\n"
    "  7  окно не открыть: нет графического дисплея (отчёту дисплей не нужен)\n"
    "  8  среди проверенных ответов есть неверные\n"
    "\n"
    "Дата в заголовке отчёта — сегодняшняя или, если задана переменная окружения\n"
    "SOURCE_DATE_EPOCH, дата этого момента (UTC).\n"
    "\n"
    "Пример:\n"
    "  pelor9 --report отчёт.pdf выборка.txt\n"
    "  pelor9 --check ответы.txt выборка.txt\n"
    "  pelor9 --report рост.pdf --grouped рост.txt\n";

// A value text as a message quotes it: a text of a megabyte is cut to its start.
QString QuotedValue(std::string_view text) {
    // The limit counts bytes before decoding: a text of 40 bytes is shown whole, one of 41 is
    // shown as its first 40 bytes and an ellipsis.
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown)
        return Quoted(QString::fromUtf8(text.data(), qsizetype(text.size())));
    return Quoted(QString::fromUtf8(text.data(), qsizetype(kShown)) + QStringLiteral("…"));
}

// The sample of the file as the import and "Вычислить" take it: the first 500 values, n the
// count clamped as the import clamps the sample-size control. Only those are kept, however many
// the file holds; `count` receives how many it holds.
int Compute(const std::string& samplePath, TSampleStats& stats, std::size_t& count,
            const Conventions& conventions) {
    // Declared outside the try blocks because LoadSample reads from it later and the message about
    // a failed row quotes it after that.
    SampleTexts texts;
    // Reset first, so that a file without numbers, whose exception is swallowed below, reaches the
    // check of the minimum with 0 and ends as too few values.
    count = 0;
    const QString file = Quoted(samplePath);
    try {
        // The head carries two different sizes: Texts stops at the largest sample, Count goes on
        // to the end of the file. With a limit of 500, a file of 620 numbers gives 500 texts and a
        // count of 620; the callers compare the count with the limit to tell the user that values
        // were left out.
        SampleFileHead head = ReadSampleFileHead(samplePath, std::size_t(MaxSampleSize));
        texts = std::move(head.Texts);
        count = head.Count;
    } catch (const EInOutError& error) {
        // Each handler here returns, except the last one, which lets an empty result run on to the
        // check of the minimum.
        return Fail(kExitUnreadableSample,
                    QStringLiteral("не удаётся прочитать файл выборки %1: %2")
                        .arg(file, FileErrorReason(error)));
    } catch (const ENotARegularFile& error) {
        return Fail(kExitUnreadableSample,
                    QStringLiteral("%1: %2").arg(file, QString::fromUtf8(error.what())));
    } catch (const ESampleFileTooLarge&) {
        return Fail(kExitUnreadableSample,
                    QStringLiteral("файл выборки %1 слишком велик: в нём больше 30 000 000 чисел "
                                   "или больше 1 ГиБ их текста")
                        .arg(file));
    } catch (const ESampleFileWithoutNumbers&) {
        // No number at all: the same answer as for one or two.
    }
    // From here on there are enough values to compute with. A file of two numbers stops here with
    // its count in the message.
    if (count < std::size_t(MinSampleSize))
        return Fail(kExitTooFewValues,
                    QStringLiteral("в файле %1 найдено значений: %2, а нужно не меньше %3")
                        .arg(file, QString::number(count), QString::number(MinSampleSize)));
    // The cast cannot overflow, since no more than MaxSampleSize texts were asked for.
    const auto n = std::int32_t(texts.size());

    // Rows are numbered from 1, so 0 stands for "no single row is to blame".
    std::int32_t failedRow = 0;
    // Mean and spread are computed inside the same try as the loading, so that values which are
    // each in range but too far apart together are reported here as wrong data, and not later as
    // an internal error from the middle of a report.
    try {
        // Read where the texts lie: a value of a gigabyte is not copied.
        LoadSample(
            stats, n, [&](std::int32_t row) { return texts[std::size_t(row - 1)]; }, &failedRow,
            conventions);
        // Needed only as the input of the spread, whose own result is dropped: what counts is
        // whether either of them throws.
        const double mean = SampleMean(stats);
        (void)SampleSpread(stats, mean);
    } catch (const std::exception&) {
        QString detail;
        // The range check guards the index as well as choosing the wording: row 3 quotes texts[2],
        // while 0 means that the loading blamed no row and the failure is put down to the spread.
        if (failedRow >= 1 && failedRow <= n)
            detail = QStringLiteral(": значение № %1 (%2) не умещается в диапазон чисел")
                         .arg(failedRow)
                         .arg(QuotedValue(texts[std::size_t(failedRow - 1)]));
        else
            detail = QStringLiteral(": разброс значений не умещается в диапазон чисел");
        // Both kinds of failure share the opening phrase and the status; only the detail after it
        // differs.
        return Fail(kExitComputeFailed, QStringLiteral("Некорректно введены данные") + detail);
    }
    return kExitOk;
}

// The groups of a grouped file as "Вычислить" takes them, or the status of its failure. A file
// that cannot be read, one too large and one of fewer than 3 values end as a sample file's do;
// any other fault is a wrong argument whose message names the line, as an answers file's is.
int ComputeGroups(const std::string& path, GroupedSample& sample) {
    // Made before the try, since each handler below puts the name in its message.
    const QString file = Quoted(path);
    try {
        // On success the caller's sample is replaced as a whole; on a throw the status tells the
        // caller not to use it.
        sample = ReadGroupedFile(path);
    } catch (const EInOutError& error) {
        return Fail(kExitUnreadableSample,
                    QStringLiteral("не удаётся прочитать файл сгруппированных данных %1: %2")
                        .arg(file, FileErrorReason(error)));
    } catch (const ENotARegularFile& error) {
        return Fail(kExitUnreadableSample,
                    QStringLiteral("%1: %2").arg(file, QString::fromUtf8(error.what())));
    } catch (const EGroupedFile& error) {
        // The separator depends on whether a line is known: with a line number above 0 the text
        // follows after a comma, otherwise after a colon.
        const QString message =
            QStringLiteral("файл сгруппированных данных %1%2%3")
                .arg(file, error.Line > 0 ? QStringLiteral(", ") : QStringLiteral(": "),
                     QString::fromUtf8(error.what()));
        // The two flags give the statuses that a plain sample file would get, 3 for too large and
        // 4 for too few. They have to be tested before the general case, which would turn both
        // into status 2.
        if (error.TooLarge)
            return Fail(kExitUnreadableSample, message);
        if (error.TooFew)
            return Fail(kExitTooFewValues, message);
        // What is left is a fault in the content of the file, so the user also gets the pointer to
        // --help.
        return BadArguments(message);
    }
    // A trial run whose result is thrown away. It does for groups what the mean and spread do in
    // Compute: numbers out of range are found before a report or a check is begun.
    try {
        (void)GroupedEstimatesOf(sample);
    } catch (const std::exception&) {
        return Fail(kExitComputeFailed,
                    QStringLiteral("Некорректно введены данные: разброс значений не умещается в "
                                   "диапазон чисел"));
    }
    return kExitOk;
}

// The name "-" means standard output; any other name is a file. An exception other than
// EInOutError is not handled here and ends in RunGuarded.
int WriteReport(const std::string& out, const QByteArray& bytes) {
    if (out == "-") {
        // Written directly instead of through Print, since a short write has to become a failure
        // status.
        const std::size_t written =
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
        // The flush is part of the test: fwrite may only fill the buffer, and a full disk or a
        // closed pipe then shows up when the buffer is emptied.
        if (written != std::size_t(bytes.size()) || std::fflush(stdout) != 0)
            return Fail(kExitWriteFailed,
                        QStringLiteral("не удаётся записать отчёт в стандартный вывод"));
        return kExitOk;
    }
    try {
        // The view carries its length, so binary formats with zero bytes inside are written whole.
        WriteFileSafely(out, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const EInOutError& error) {
        return Fail(kExitWriteFailed, QStringLiteral("не удаётся записать отчёт %1: %2")
                                          .arg(Quoted(out), FileErrorReason(error)));
    }
    return kExitOk;
}

// Passes the length explicitly, because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The keys of an answers file with their names, one a line, the names in one column.
QString CheckKeys() {
    // The first pass finds the longest key, the second pads to it. The width is in bytes while arg
    // pads by characters, so the names line up as long as the keys are ASCII.
    std::size_t width = 0;
    for (const AnswerKey& key : AnswerKeys())
        width = std::max(width, key.Key.size());
    // The negative width below aligns to the left: with a longest key of 8, a key of 3 is followed
    // by 5 spaces before the gap.
    QString text = QStringLiteral("Ключи файла ответов (<j> — номер строки таблицы, от 1):\n");
    for (const AnswerKey& key : AnswerKeys())
        text += QStringLiteral("  %1  %2\n")
                    .arg(FromUtf8(key.Key), -int(width))
                    .arg(FromUtf8(key.Name));
    return text;
}

// The answers of the file, or the status of its failure.
int ReadAnswers(const std::string& path, std::vector<StudentAnswer>& answers) {
    const QString file = Quoted(path);
    try {
        answers = ReadAnswersFile(path);
    } catch (const EInOutError& error) {
        // An answers file that cannot be read is a wrong argument, status 2; status 3 is kept for
        // the sample and the groups.
        return BadArguments(QStringLiteral("не удаётся прочитать файл ответов %1: %2")
                                .arg(file, FileErrorReason(error)));
    } catch (const ENotARegularFile& error) {
        return BadArguments(QStringLiteral("%1: %2").arg(file, FromUtf8(error.what())));
    } catch (const EAnswersFile& error) {
        return BadArguments(
            QStringLiteral("файл ответов %1, %2").arg(file, FromUtf8(error.what())));
    }
    // Without this, a check of a file that holds only comments would find nothing wrong and end
    // with the status for "all correct".
    if (answers.empty())
        return BadArguments(QStringLiteral("в файле ответов %1 нет ни одного ответа").arg(file));
    return kExitOk;
}

// One line per answer on standard output, in the file's order.
int RunCheck(const Arguments& arguments) {
    // Needs arguments.sampleFile to be set, which Run tests before calling. The answers are read
    // first, so a fault in them is reported without the work on the sample.
    std::vector<StudentAnswer> answers;
    if (const int status = ReadAnswers(arguments.answersFile, answers); status != kExitOk)
        return status;
    // Only one of the two is filled, as arguments.grouped decides. The judging below must branch
    // on the same flag, or it would work on an empty object.
    TSampleStats stats;
    GroupedSample groups;
    // Stays 0 for grouped data, so the notice about values left out cannot appear for it.
    std::size_t count = 0;
    if (const int status =
            arguments.grouped ? ComputeGroups(*arguments.sampleFile, groups)
                              : Compute(*arguments.sampleFile, stats, count, arguments.conventions);
        status != kExitOk)
        return status;
    const TheoreticalLaw law = LawNamed(arguments.law);
    const double alpha = LevelNamed(arguments.alpha);
    // The two branches give judgements of the same type, so the printing and the exit status below
    // need not know where the data came from.
    const std::vector<AnswerJudgement> judged =
        arguments.grouped ? AnswerCheck(groups, law, alpha, arguments.conventions).judge(answers)
                          : CheckAnswers(stats, law, alpha, answers, arguments.conventions);
    // All lines are gathered first and printed in one go, before the notice on standard error.
    QString text;
    bool wrong = false;
    for (const AnswerJudgement& judgement : judged) {
        text += FromUtf8(judgement.Key) + QStringLiteral(": ") +
                FromUtf8(JudgementText(judgement)) + QLatin1Char('\n');
        // Only the verdict Wrong spoils the status; an answer with any other verdict counts as
        // passed.
        wrong = wrong || judgement.Verdict == AnswerVerdict::Wrong;
    }
    Print(stdout, text);
    // The check itself has succeeded, so this is a notice on standard error and leaves the exit
    // status alone.
    if (count > std::size_t(MaxSampleSize))
        Print(stderr, QStringLiteral("%1: в файле %2 найдено значений: %3; ответы проверены по "
                                     "первым %4\n")
                          .arg(QLatin1String(kProgram), Quoted(*arguments.sampleFile),
                               QString::number(count), QString::number(MaxSampleSize)));
    return wrong ? kExitWrongAnswers : kExitOk;
}

QString Help() {
    const auto name = [](std::string_view text) {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    // Each call of arg replaces the lowest-numbered marker still in the text. The three laws
    // therefore take %1 to %3 and the three levels %4 to %6, and swapping the loops would put the
    // names in the wrong sentences.
    QString usage = QString::fromUtf8(kUsage);
    for (const LawName& law : kLawNames)
        usage = usage.arg(name(law.name));
    for (const LevelName& level : kLevelNames)
        usage = usage.arg(name(level.name));
    // The epilogue gets its number before it is joined on; joined earlier, its %1 would have
    // received the first law's name. One call fills both places where %1 stands.
    return usage + QString::fromUtf8(kEpilogue).arg(MaxSampleSize);
}

// Answers the simple actions inside the switch; only a report carries on below it. The order there
// is deliberate: the cheap refusals come first, then the reading and computing, and the output
// file is touched last.
int Run(const Arguments& arguments) {
    switch (arguments.action) {
    case Arguments::Action::Refused:
        return BadArguments(
            QString::fromUtf8(arguments.refusal.data(), qsizetype(arguments.refusal.size())));
    case Arguments::Action::Help:
        Print(stdout, Help());
        return kExitOk;
    case Arguments::Action::Version:
        Print(stdout,
              QStringLiteral("%1 %2\n").arg(QLatin1String(kProgram), QLatin1String(PELOR_VERSION)));
        return kExitOk;
    case Arguments::Action::CheckKeys:
        Print(stdout, CheckKeys());
        return kExitOk;
    case Arguments::Action::Check:
        // A check without a sample leaves the switch and is caught by the test below it as an
        // internal error, so RunCheck can dereference the name.
        if (!arguments.sampleFile)
            break;
        return RunCheck(arguments);
    case Arguments::Action::Variants:
        // The day is settled here and handed over, so the variants follow SOURCE_DATE_EPOCH just
        // as a report does.
        return RunVariants(arguments.variants, ReportDay());
    case Arguments::Action::Window:
    case Arguments::Action::Report:
        break;
    }
    // Guards the dereference of sampleFile below. The window action also ends here with status 1,
    // because it is not this function's to run.
    if (arguments.action != Arguments::Action::Report || !arguments.sampleFile)
        return Fail(kExitOtherError, QStringLiteral("внутренняя ошибка: нет отчёта"));
    const std::string& out = arguments.reportFile;
    const std::string& samplePath = *arguments.sampleFile;
    // The value that stands when the output is "-", which has no extension to judge by.
    ReportFormat format = ReportFormat::Text;
    if (out != "-") {
        // An unknown extension gives an empty optional and is refused before any file is read.
        const std::optional<ReportFormat> named =
            ReportFormatForFileName(QString::fromUtf8(out.data(), qsizetype(out.size())));
        if (!named)
            return BadArguments(
                QStringLiteral("неизвестный формат отчёта %1: нужно расширение .pdf, .odt, "
                               ".html, .htm или .txt")
                    .arg(Quoted(out)));
        format = *named;
    }

    // The report written over the sample it is made of would lose the sample.
    std::error_code unknown;
    // Compares the files and not the spelling of their names, so a relative path or a link to the
    // sample is recognised too. With the error_code overload a report that does not exist yet
    // gives false instead of an exception, and the run goes on.
    if (out != "-" && std::filesystem::equivalent(out, samplePath, unknown))
        return BadArguments(QStringLiteral("файл отчёта %1 — это файл выборки").arg(Quoted(out)));
    // Stays empty when no answers file was named; the test near the end relies on that to skip the
    // judging.
    std::vector<StudentAnswer> answers;
    if (!arguments.answersFile.empty())
        if (const int status = ReadAnswers(arguments.answersFile, answers); status != kExitOk)
            return status;
    TSampleStats stats;
    GroupedSample groups;
    std::size_t count = 0;
    if (const int status = arguments.grouped
                               ? ComputeGroups(samplePath, groups)
                               : Compute(samplePath, stats, count, arguments.conventions);
        status != kExitOk)
        return status;

    ReportSource source;
    // Only the last part of the path goes into the report. It passes through the shown form, so
    // bytes that are not UTF-8 are already replaced when the text reaches the document.
    source.fileName = FilePath{samplePath}.shownFileName().toUtf8().toStdString();
    source.date = ReportDateText(ReportDay());
    source.law = LawNamed(arguments.law);
    source.alpha = LevelNamed(arguments.alpha);
    source.student = arguments.student;
    source.group = arguments.group;
    source.variant = arguments.variant;
    source.teacher = arguments.teacher;
    source.includeWorking = arguments.includeWorking;
    // The report gets the answers for its own section; the local vector is used again after the
    // writing to work out the exit status.
    source.answers = answers;
    source.conventions = arguments.conventions;
    const LabReport lab =
        arguments.grouped ? BuildLabReport(groups, source) : BuildLabReport(stats, source);
    // The report is turned into bytes in full before the output is opened, so a failure while
    // making it leaves an existing file as it was.
    const int status = WriteReport(out, ReportBytes(lab, format));
    // The values left out are no failure, but the reader of the report should know of them.
    if (status == kExitOk && count > std::size_t(MaxSampleSize))
        Print(stderr, QStringLiteral("%1: в файле %2 найдено значений: %3; отчёт составлен по "
                                     "первым %4\n")
                          .arg(QLatin1String(kProgram), Quoted(samplePath), QString::number(count),
                               QString::number(MaxSampleSize)));
    // Judged only once the report is written: wrong answers do not hold the report back, they only
    // change the status from 0 to 8. A failed write keeps its own status.
    if (status == kExitOk && !answers.empty()) {
        const std::vector<AnswerJudgement> judged =
            arguments.grouped
                ? AnswerCheck(groups, source.law, source.alpha, source.conventions).judge(answers)
                : CheckAnswers(stats, source.law, source.alpha, answers, source.conventions);
        if (std::any_of(judged.begin(), judged.end(), [](const AnswerJudgement& judgement) {
                return judgement.Verdict == AnswerVerdict::Wrong;
            }))
            return kExitWrongAnswers;
    }
    return status;
}

// Qt's own notes (a missing runtime folder of the offscreen platform, a font fallback) are no
// business of a report's reader: standard error carries this program's messages only.
void KeepQtNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped. A fatal one is only printed here; Qt itself
    // ends the process once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, QStringLiteral("%1: %2\n").arg(QLatin1String(kProgram), message));
}

// The last net for standard exceptions that no step has turned into a status of its own, running
// out of memory among them. They become status 1 with a message instead of ending the process
// abruptly.
int RunGuarded(const Arguments& arguments) {
    try {
        return Run(arguments);
    } catch (const std::exception& error) {
        return Fail(kExitOtherError,
                    QStringLiteral("внутренняя ошибка: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

int RunCommandLine(const Arguments& arguments, const char* programPath) {
    // Only a report needs Qt's painting; the rest is answered before any of Qt starts.
    if (arguments.action != Arguments::Action::Report &&
        arguments.action != Arguments::Action::Variants)
        return RunGuarded(arguments);
    // Installed before the application object is made, since starting the platform can already
    // produce such notes.
    qInstallMessageHandler(KeepQtNotesQuiet);
    // Qt's hashes are seeded at random in every process, and the order of an ODT's styles
    // follows them: a fixed seed makes one command's files the same bytes in every run.
    QHashSeed::setDeterministicGlobalSeed();
    // The offscreen platform by the application's own arguments: no display is needed, and a
    // QT_QPA_PLATFORM of the environment cannot bring one in.
    std::vector<char*> qtArguments = {const_cast<char*>(programPath)};
    // Arrays and not literals, because Qt takes its arguments as char** and may change them. They
    // are declared before the application object and so outlive it.
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    qtArguments.push_back(platformOption);
    qtArguments.push_back(platformName);
    // Counted before the closing null is added: 3 arguments in a vector of 4. QGuiApplication
    // keeps a reference to this variable, so it has to live as long as the application does.
    int qtArgc = int(qtArguments.size());
    // Nothing may be added to the vector after this, since growing it could move the array that
    // the application object points to.
    qtArguments.push_back(nullptr);
    // Lives until the function returns, so it is there for all the painting that RunGuarded sets
    // off.
    QGuiApplication app(qtArgc, qtArguments.data());
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(PELOR_VERSION));

    return RunGuarded(arguments);
}

} // namespace pelor
