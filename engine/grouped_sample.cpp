// SPDX-License-Identifier: MIT
#include "grouped_sample.h"

#include "number_texts.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>

namespace pelor {

std::int64_t GroupedSample::Total() const {
    std::int64_t total = 0;
    for (const SampleGroup& group : Groups) {
        total += group.Frequency;
    }
    return total;
}

double GroupedSample::Representative(std::size_t group) const {
    const SampleGroup& g = Groups.at(group);
    return Kind == GroupedKind::Values ? g.Low : g.Low / 2 + g.High / 2;
}

namespace {

// "1 поле", "2 поля", "5 полей".
std::string FieldsWord(std::size_t count) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* word = "полей";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) {
            word = "поле";
        } else if (last >= 2 && last <= 4) {
            word = "поля";
        }
    }
    return std::to_string(count) + " " + word;
}

// The shortest of the general texts of 15 (FloatToStr's), 16, 17 and 18 significant digits that
// reads back as the same double, so that a value that needs more than 15 digits to be told from
// its neighbours keeps them and a saved file reads back as it was.
std::string ExactText(double value) {
    std::string text = FloatToStr(value);
    for (int precision = 16; precision <= 18; ++precision) {
        Extended back = 0;
        if (TryStrToFloat(text, back) && static_cast<double>(back) == value) {
            break;
        }
        text = FloatToStrF(value, TFloatFormat::ffGeneral, precision, 0);
    }
    return text;
}

// A number in a message, as the grid and the tables show it: two numbers that differ read
// differently, so that a refused gap of a last digit can be seen.
std::string Shown(double value) {
    return ExactText(value);
}

// An interval in a message: "[4; 6)".
std::string ShownInterval(const SampleGroup& group) {
    return "[" + Shown(group.Low) + "; " + Shown(group.High) + ")";
}

// The names of a row's fields in messages, in the nominative (for "… не число") and the
// genitive (for "нет …").
struct FieldName {
    const char* Nominative;
    const char* Genitive;
};

constexpr FieldName kValueField = {"значение", "значения"};
constexpr FieldName kLowField = {"начало интервала", "начала интервала"};
constexpr FieldName kHighField = {"конец интервала", "конца интервала"};
constexpr FieldName kFrequencyField = {"частота", "частоты"};

// A text as the grid and the files read a number: blanks around it dropped, its first "." the
// decimal comma. The value is the double nearest to what StrToFloat reads, as for a raw sample.
double NumberOfField(std::string_view field, const FieldName& name, int row) {
    const std::string_view text = TrimBlanks(field);
    if (text.empty()) {
        throw EGroupedData(row, std::string("нет ") + name.Genitive);
    }
    std::string comma(text);
    if (const std::size_t dot = comma.find('.'); dot != std::string::npos) {
        comma[dot] = ',';
    }
    Extended value = 0;
    if (!TryStrToFloat(comma, value)) {
        throw EGroupedData(row, std::string(name.Nominative) + " " + QuotedForMessage(text) +
                                    " не число");
    }
    // As StoreDouble rounds a raw sample's value, a value beyond the largest double by less
    // than half its last unit is that double.
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) {
        throw EGroupedData(row, std::string(name.Nominative) + " " + QuotedForMessage(text) +
                                    " вне диапазона чисел (по модулю не больше 1,79E308)");
    }
    return stored;
}

std::int64_t FrequencyOfField(std::string_view field, int row) {
    const std::string_view text = TrimBlanks(field);
    if (text.empty()) {
        throw EGroupedData(row, std::string("нет ") + kFrequencyField.Genitive);
    }
    std::string comma(text);
    if (const std::size_t dot = comma.find('.'); dot != std::string::npos) {
        comma[dot] = ',';
    }
    Extended value = 0;
    if (!TryStrToFloat(comma, value)) {
        throw EGroupedData(row, "частота " + QuotedForMessage(text) + " не число");
    }
    // The extended type holds every whole number up to 2^64 and the fraction of every number
    // below MaxGroupedTotal, so "12,0" is whole and "2,5" is not, as written.
    if (value != std::floor(value)) {
        throw EGroupedData(row, "частота " + QuotedForMessage(text) + " не целое число");
    }
    if (value < 0) {
        throw EGroupedData(row, "частота " + QuotedForMessage(text) + " отрицательна");
    }
    if (value > static_cast<Extended>(MaxGroupedTotal)) {
        throw EGroupedData(row, "частота " + QuotedForMessage(text) +
                                    " больше 10¹⁵, наибольшей суммы частот");
    }
    return static_cast<std::int64_t>(value);
}

// The rules of one group against the group before it (none for the first). Frequencies are
// checked one by one, so that their running total (at most MaxGroups · MaxGroupedTotal) cannot
// leave an int64_t.
void CheckGroup(GroupedKind kind, const SampleGroup* previous, const SampleGroup& group, int row) {
    if (!std::isfinite(group.Low) || !std::isfinite(group.High)) {
        throw EGroupedData(row, "граница группы не конечное число");
    }
    if (group.Frequency < 0) {
        throw EGroupedData(row, "частота " + std::to_string(group.Frequency) + " отрицательна");
    }
    if (group.Frequency > MaxGroupedTotal) {
        throw EGroupedData(row, "частота " + std::to_string(group.Frequency) +
                                    " больше 10¹⁵, наибольшей суммы частот");
    }
    if (kind == GroupedKind::Values) {
        if (group.Low != group.High) {
            throw EGroupedData(row, "в ряду значений группа задана интервалом");
        }
        if (previous != nullptr) {
            if (group.Low == previous->Low) {
                throw EGroupedData(row, "значение " + Shown(group.Low) +
                                            " повторяет предыдущее: каждое значение xi "
                                            "даётся одной строкой со своей частотой");
            }
            if (group.Low < previous->Low) {
                throw EGroupedData(row, "значение " + Shown(group.Low) + " меньше предыдущего (" +
                                            Shown(previous->Low) +
                                            "): значения xi идут по возрастанию");
            }
        }
        return;
    }
    if (!(group.Low < group.High)) {
        throw EGroupedData(row, "начало интервала " + Shown(group.Low) + " не меньше его конца " +
                                    Shown(group.High));
    }
    if (previous == nullptr || group.Low == previous->High) {
        return;
    }
    if (group.High <= previous->Low) {
        throw EGroupedData(row, "интервал " + ShownInterval(group) + " лежит ниже предыдущего " +
                                    ShownInterval(*previous) + ": интервалы идут по возрастанию");
    }
    if (group.Low < previous->High) {
        throw EGroupedData(row, "интервал " + ShownInterval(group) +
                                    " перекрывается с предыдущим " + ShownInterval(*previous) +
                                    ": каждый интервал начинается там, где кончился предыдущий");
    }
    throw EGroupedData(row, "между интервалом " + ShownInterval(group) + " и предыдущим " +
                                ShownInterval(*previous) +
                                " пропуск: каждый интервал начинается там, где кончился "
                                "предыдущий");
}

constexpr const char* kNoGroup = "нет ни одной группы";

[[noreturn]] void ThrowTooFew(const std::string& reason) {
    EGroupedData tooFew(-1, reason);
    tooFew.TooFew = true;
    throw tooFew;
}

// The rules of the whole, once every group has passed its own.
void CheckWhole(std::size_t groups, std::int64_t total) {
    if (groups == 0) {
        ThrowTooFew(kNoGroup);
    }
    if (groups > MaxGroups) {
        throw EGroupedData(-1, "групп больше 10 000");
    }
    if (total > MaxGroupedTotal) {
        throw EGroupedData(-1, "сумма частот больше 10¹⁵");
    }
    if (total < MinGroupedTotal) {
        ThrowTooFew("сумма частот n = " + std::to_string(total) + ", а нужно не меньше 3");
    }
}

// Adds a checked frequency (at most MaxGroupedTotal) to a running total, which stays just above
// MaxGroupedTotal once it has passed it.
std::int64_t Accumulated(std::int64_t total, std::int64_t frequency) {
    return total > MaxGroupedTotal ? total : total + frequency;
}

int RowOf(std::size_t index) {
    return static_cast<int>(index);
}

} // namespace

GroupedSample GroupsOfFields(const std::vector<std::vector<std::string>>& rows) {
    GroupedSample sample;
    if (rows.empty()) {
        ThrowTooFew(kNoGroup);
    }
    const std::size_t firstFields = rows.front().size();
    if (firstFields != 2 && firstFields != 3) {
        throw EGroupedData(0,
                           FieldsWord(firstFields) + " вместо двух (xi; ni) или трёх (ai; bi; ni)");
    }
    sample.Kind = firstFields == 2 ? GroupedKind::Values : GroupedKind::Intervals;
    // A grid or a file of more rows than MaxGroups is refused as a whole; its rows past the
    // limit are not worth reading first.
    const std::size_t read = std::min(rows.size(), MaxGroups + 1);
    sample.Groups.reserve(read);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < read; ++i) {
        const std::vector<std::string>& fields = rows[i];
        const int row = RowOf(i);
        if (fields.size() != 2 && fields.size() != 3) {
            throw EGroupedData(row, FieldsWord(fields.size()) +
                                        " вместо двух (xi; ni) или трёх (ai; bi; ni)");
        }
        if (fields.size() != firstFields) {
            throw EGroupedData(
                row, FieldsWord(fields.size()) + ", а в первой группе " +
                         (firstFields == 2 ? "два" : "три") +
                         ": ряд значений (xi; ni) и интервальный ряд (ai; bi; ni) не смешиваются");
        }
        SampleGroup group;
        if (sample.Kind == GroupedKind::Values) {
            group.Low = group.High = NumberOfField(fields[0], kValueField, row);
        } else {
            group.Low = NumberOfField(fields[0], kLowField, row);
            group.High = NumberOfField(fields[1], kHighField, row);
        }
        group.Frequency = FrequencyOfField(fields.back(), row);
        CheckGroup(sample.Kind, sample.Groups.empty() ? nullptr : &sample.Groups.back(), group,
                   row);
        total = Accumulated(total, group.Frequency);
        sample.Groups.push_back(group);
    }
    CheckWhole(rows.size(), total);
    return sample;
}

void CheckGroups(const GroupedSample& sample) {
    const std::size_t checked = std::min(sample.Groups.size(), MaxGroups + 1);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < checked; ++i) {
        CheckGroup(sample.Kind, i == 0 ? nullptr : &sample.Groups[i - 1], sample.Groups[i],
                   RowOf(i));
        total = Accumulated(total, sample.Groups[i].Frequency);
    }
    CheckWhole(sample.Groups.size(), total);
}

std::vector<std::string> GroupFieldTexts(const GroupedSample& sample, std::size_t group) {
    const SampleGroup& g = sample.Groups.at(group);
    std::vector<std::string> texts;
    texts.push_back(ExactText(g.Low));
    if (sample.Kind == GroupedKind::Intervals) {
        texts.push_back(ExactText(g.High));
    }
    texts.push_back(std::to_string(g.Frequency));
    return texts;
}

} // namespace pelor
