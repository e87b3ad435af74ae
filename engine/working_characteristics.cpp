// SPDX-License-Identifier: MIT
// The working of the characteristics table: each row's formula, the same formula with the
// sample's numbers and the row's value as the table shows it.
//
// Which texts stand in a step: a characteristic substituted into a later formula is its table
// text, x(1) and x(n) included; a value of the sample in a sum or in a quantile's rule is written
// as the sample reads (FloatToStr, as the estimates' working writes it); an intermediate value
// the table does not show (a sum, S², the width h of the modal interval) is written with 10
// significant digits. Where the result does not follow by hand from the rounded texts
// substituted (t with its 4 decimals times S with its 6 digits), the step's note gives the inputs
// with as many digits as it takes to reach the shown result.
#include "working.h"

#include "builder_helpers.h"
#include "equal_interval.h"
#include "failure_explanation.h"
#include "statistics_texts.h"
#include "working_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

using builder::X;

// Significant digits of an intermediate value the table does not show.
constexpr int IntermediateDigits = 10;

// Completes the phrase "результат округлён до …" in the notes NoteRounding writes, so it has to
// read on after that preposition.
const char* const SixDigits = "6 значащих цифр";

// Writes a value with a chosen number of significant digits. The default of 10 is for
// intermediates; ShowsWhole asks for 15, and NoteRounding goes up to 18 when it looks for digits
// that reproduce a result.
std::string Precise(Extended value, int digits = IntermediateDigits) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, digits, 0);
}

// A value of the sample, as the sample reads (15 significant digits: 2,5 stays 2,5).
std::string SampleText(Extended value) {
    return FloatToStr(value);
}

// A number raised to a power is bracketed where the power would read as part of it:
// (1,5E-8)^{2}, (-2)^{2}.
std::string Base(const std::string& text) {
    // find_first_of looks for either character, so a minus or an exponent anywhere is enough: 2,5
    // stays 2,5, while -2 and 1E5 are bracketed. A positive number without an exponent needs no
    // brackets, since the power cannot be taken for a part of it.
    return text.find_first_of("E-") != std::string::npos ? "(" + text + ")" : text;
}

std::string OrderStatistic(std::int64_t i) {
    return "x_{(" + working::CountText(i) + ")}";
}

std::string CountSymbol(int j) {
    return "V_{" + IntToStr(j) + "}";
}

// The value of a number text of the working. A moment of a sample of huge or tiny values may
// have an exponent beyond the reader's ±500: its mantissa and exponent are read apart.
Extended Read(const std::string& text) {
    // The plain reading comes first and serves ordinary numbers. The split below is tried only
    // when the whole text is refused.
    Extended value = 0;
    if (TryStrToFloat(text, value)) {
        return value;
    }
    // The exponent is looked for as a capital E, the form these texts use; a lower-case e would
    // not be found and the text would count as unreadable.
    const std::size_t e = text.find('E');
    Extended mantissa = 0;
    // A text with no exponent, or with a mantissa that cannot be read, gives NaN, which passes
    // through the recomputation as a value instead of ending the whole working with an exception.
    if (e == std::string::npos || !TryStrToFloat(text.substr(0, e), mantissa)) {
        return std::nan("");
    }
    // 1,5E-600 is read as 1,5 and -600 and put together as 1,5·10^-600 in extended precision.
    return mantissa * std::pow(10.0L, static_cast<Extended>(std::stoi(text.substr(e + 1))));
}

// The texts a step's result shows, recomputed from its inputs' values.
using Recompute = std::function<std::vector<std::string>(const std::vector<Extended>&)>;

// The parts of a note that are not empty, joined as one clause after another.
std::string Joined(std::initializer_list<std::string> parts) {
    // The separator goes in only before a part that follows another non-empty one, so callers may
    // pass clauses that are empty in some cases without leaving a stray "; ".
    std::string joined;
    for (const std::string& part : parts) {
        if (!part.empty()) {
            joined += (joined.empty() ? "" : "; ") + part;
        }
    }
    return joined;
}

// Whether a text shows its value to 15 significant digits, so that nothing of it is left out.
bool ShowsWhole(const WorkingNumber& number) {
    // Both sides are written with 15 digits and compared as text, which ignores differences beyond
    // the 15th digit. A mean of 7/3 shown as 2,33333 is not whole, because its value reads
    // 2,33333333333333; a mean of 2,5 shown as 2,5 is.
    return Precise(Read(number.Text), 15) == Precise(number.Value, 15);
}

// Says in the step's note where rounding enters. When the shown result follows from the texts
// substituted, only intermediates written with 10 digits that have more need a word; otherwise
// the note gives the rounded inputs with the fewest digits (10, 15 or 18) from which the shown
// result does follow.
void NoteRounding(WorkingStep& step, const std::vector<WorkingNumber>& inputs,
                  const std::vector<std::string>& shown, const Recompute& recompute,
                  const std::string& rounding,
                  const std::vector<WorkingNumber>& intermediates = {}) {
    // First the reader's own computation is tried: each input is read back from the text
    // substituted in the formula. The order of `inputs` is the contract with `recompute`, whose
    // v[0], v[1] and so on are the inputs in that same order.
    std::vector<Extended> read;
    for (const WorkingNumber& input : inputs) {
        read.push_back(Read(input.Text));
    }
    // Results are compared as formatted texts and not as numbers, since the question is whether
    // the reader arrives at the very digits the table shows.
    if (recompute(read) == shown) {
        // One intermediate with more digits than shown is enough for the note, which names none of
        // them, so the loop ends at the first. If there is none, step.Note is left as it was.
        for (const WorkingNumber& intermediate : intermediates) {
            if (!ShowsWhole(intermediate)) {
                // The note is assigned, not appended. A caller with words of its own, such as Mean
                // or Mode, therefore joins them to the note after this call.
                step.Note = "промежуточные значения с " + IntToStr(IntermediateDigits) +
                            " значащими цифрами; результат округлён до " + rounding;
                break;
            }
        }
        return;
    }
    // The precisions are tried from the shortest up and the first that reproduces the shown texts
    // wins, so the note carries no more digits than the reader needs.
    for (const int digits : {IntermediateDigits, 15, 18}) {
        std::vector<Extended> values;
        std::string listed;
        for (const WorkingNumber& input : inputs) {
            // An input whose text already shows it whole keeps that text and is not listed. With n
            // = 10 and a rounded S, only S is repeated in the note with more digits.
            const bool rounded = !ShowsWhole(input);
            const std::string text = rounded ? Precise(input.Value, digits) : input.Text;
            // The value is read back from the text just written instead of taken from input.Value:
            // what is tested is the computation with exactly the digits the note will print.
            values.push_back(Read(text));
            if (rounded) {
                listed += (listed.empty() ? "" : ", ") + MathPlainText(input.Symbol) + " = " + text;
            }
        }
        // An empty list means no input was rounded, so the note would have no digits to offer.
        // That case goes on to the general note after the loop.
        if (recompute(values) == shown && !listed.empty()) {
            step.Note = "по округлённым значениям результат не получается; промежуточные "
                        "значения с " +
                        IntToStr(digits) + " значащими цифрами: " + listed +
                        "; результат округлён до " + rounding;
            return;
        }
    }
    // Reached when even 18 digits do not give the shown text, or when there is no rounded input to
    // blame. The note then says only that the unrounded values were used.
    step.Note = "результат вычислен по неокруглённым значениям и округлён до " + rounding;
}

using working::CharacteristicsSource;

// Builds the steps of one characteristics table. The row methods append to steps_ in the order of
// the plan in Steps() and read earlier rows through Item, Text and Number. Source and result are
// held by reference and must outlive the object, and Steps() moves the list out, so an object
// serves for one call.
class StepsOfCharacteristics {
public:
    // w_ is fixed here once for the whole working: it is appended to the symbols of sums over the
    // sample, so that Σx_{i} of raw values becomes Σx_{i}·n_{i} for a grouped series.
    StepsOfCharacteristics(const CharacteristicsSource& source, const CharacteristicsResult& result)
        : source_(source), result_(result), moments_(source.Moments), n_(source.SampleSize),
          w_(source.Weighted ? "·n_{i}" : "") {
        // The value texts are taken from the table itself and not formatted anew, so that the
        // working cannot differ from it. Row 0 of the table is its header, hence i + 1, and the
        // value is the last cell of a row. This needs one table row for each item, in the order of
        // Items.
        const std::vector<TableRow> rows = TableOf(result);
        for (std::size_t i = 0; i < result.Items.size(); ++i) {
            cells_.push_back(rows[i + 1].Cells.back());
        }
    }

    // Walks the plan, adds the closing step if the computation stopped, and hands the list over.
    // Table order matters beyond looks: a step may read the rows of the steps before it, as the
    // standard error reads S.
    std::vector<WorkingStep> Steps() {
        // Each step needs the row it works out; the list of rows ends where the computation
        // stopped, and so do the steps.
        using Maker = void (StepsOfCharacteristics::*)();
        // Pairs a row with the method that works it out. The id serves only to ask whether the row
        // exists; the method names its own row again.
        struct Planned {
            CharacteristicId Id;
            Maker Make;
        };
        // The order has to follow the rows of the result, because the loop below ends at the first
        // id it does not find: an entry placed ahead of its row's turn would cut off the steps
        // after it. The significance level has no entry and appears as an input of the confidence
        // step and of the quantiles.
        static constexpr Planned Plan[] = {
            {CharacteristicId::SampleSize, &StepsOfCharacteristics::SampleSize},
            {CharacteristicId::Minimum, &StepsOfCharacteristics::Minimum},
            {CharacteristicId::Maximum, &StepsOfCharacteristics::Maximum},
            {CharacteristicId::Range, &StepsOfCharacteristics::Range},
            {CharacteristicId::Mean, &StepsOfCharacteristics::Mean},
            {CharacteristicId::StandardDeviation, &StepsOfCharacteristics::StandardDeviation},
            {CharacteristicId::Median, &StepsOfCharacteristics::Median},
            {CharacteristicId::LowerQuartile, &StepsOfCharacteristics::LowerQuartile},
            {CharacteristicId::UpperQuartile, &StepsOfCharacteristics::UpperQuartile},
            {CharacteristicId::ModalInterval, &StepsOfCharacteristics::ModalInterval},
            {CharacteristicId::Mode, &StepsOfCharacteristics::Mode},
            {CharacteristicId::M2, &StepsOfCharacteristics::SecondMoment},
            {CharacteristicId::M3, &StepsOfCharacteristics::ThirdMoment},
            {CharacteristicId::M4, &StepsOfCharacteristics::FourthMoment},
            {CharacteristicId::Skewness, &StepsOfCharacteristics::Skewness},
            {CharacteristicId::Kurtosis, &StepsOfCharacteristics::Kurtosis},
            {CharacteristicId::Variation, &StepsOfCharacteristics::Variation},
            {CharacteristicId::StandardError, &StepsOfCharacteristics::StandardError},
            {CharacteristicId::Confidence, &StepsOfCharacteristics::Confidence},
            {CharacteristicId::StudentQuantile, &StepsOfCharacteristics::StudentQuantile},
            {CharacteristicId::MeanInterval, &StepsOfCharacteristics::MeanInterval},
            {CharacteristicId::ChiSquareQuantiles, &StepsOfCharacteristics::ChiSquareQuantiles},
            {CharacteristicId::VarianceInterval, &StepsOfCharacteristics::VarianceInterval},
            {CharacteristicId::DeviationInterval, &StepsOfCharacteristics::DeviationInterval},
        };
        for (const Planned& planned : Plan) {
            // A row that exists but is not defined still gets its step, through NotDefined. Only a
            // row that is absent ends the list.
            if (result_.Find(planned.Id) == nullptr) {
                break;
            }
            (this->*planned.Make)();
        }
        // Comes after the loop, so that the message about the interruption follows the last row
        // that was worked out.
        if (result_.Stopped) {
            Stopped();
        }
        // A final pass over finished steps, so that no row method has to watch for a space at the
        // end of the note it composes.
        for (WorkingStep& step : steps_) {
            while (!step.Note.empty() && step.Note.back() == ' ') {
                step.Note.pop_back();
            }
        }
        // steps_ is a member, so it has to be moved explicitly; a plain return would copy the
        // whole list, the deviations table included.
        return std::move(steps_);
    }

private:
    // Dereferences the found row without a check. It may be called only for a row known to be
    // there: the one Steps() has just found, or one that the table gives before it. The level must
    // be present whenever the confidence row is.
    const Characteristic& Item(CharacteristicId id) const { return *result_.Find(id); }

    // Tells a row with a number from one that stands in the table with words instead, such as the
    // skewness of a sample without spread.
    bool Defined(CharacteristicId id) const {
        return Item(id).State == CharacteristicState::Defined;
    }

    // The value cell of the row, as the table shows it.
    std::string Text(CharacteristicId id) const {
        // cells_ runs parallel to Items, so the position of the id in the one is the position of
        // its text in the other. An id without a row gives an empty text.
        for (std::size_t i = 0; i < result_.Items.size(); ++i) {
            if (result_.Items[i].Id == id) {
                return cells_[i];
            }
        }
        return {};
    }

    // Keeps the unrounded value beside the rounded text of the cell. NoteRounding depends on
    // having both: it computes with the text first and goes back to the value when that does not
    // reach the result.
    WorkingNumber Number(std::string symbol, CharacteristicId id) const {
        return {std::move(symbol), Item(id).Value, Text(id)};
    }

    // The two ends of an interval row, as the table shows them.
    std::vector<WorkingNumber> Ends(CharacteristicId id, std::string lowSymbol,
                                    std::string highSymbol) const {
        // The χ² quantiles have a format of their own, 3 decimals, while other intervals are
        // formatted by EndTexts, which takes both ends in one call. The symbols come from the
        // caller, since the same interval is called A and B in one step and written out as
        // formulas in another.
        const Characteristic& item = Item(id);
        const std::vector<std::string> texts =
            id == CharacteristicId::ChiSquareQuantiles
                ? std::vector<std::string>{QuantileText(item.Low, 3), QuantileText(item.High, 3)}
                : EndTexts({item.Low, item.High});
        return {{std::move(lowSymbol), item.Low, texts[0]},
                {std::move(highSymbol), item.High, texts[1]}};
    }

    WorkingNumber SizeNumber() const { return Number("n", CharacteristicId::SampleSize); }

    // The returned reference points into steps_, so it holds only until the next step is appended.
    // A method that adds two steps must finish the note of the first before it adds the second.
    WorkingStep& Add(std::string what, std::string formula, std::string substituted,
                     std::string result, std::vector<WorkingNumber> numbers) {
        steps_.push_back(EquationStep(std::move(what), std::move(formula), std::move(substituted),
                                      std::move(result), std::move(numbers)));
        return steps_.back();
    }

    // A step for a row that is not defined: the table's words, and why in the note.
    void NotDefined(std::string what, std::string formula, CharacteristicId id, std::string why) {
        // The substitution and the numbers are left empty, since nothing is computed. The result
        // is the cell's wording, so the step says the same as the table.
        WorkingStep& step = Add(std::move(what), std::move(formula), {}, Text(id), {});
        step.Note = std::move(why);
    }

    // Valid only for a sample whose smallest and largest values coincide: it prints the minimum's
    // text as the value of both. Callers use it for rows that zero spread leaves undefined.
    std::string AllEqualReason() const {
        return MathPlainText("x_{(1)} = x_{(n)} = " + Text(CharacteristicId::Minimum)) +
               ": размах равен 0, у выборки нет разброса";
    }

    // The terms of a sum over x(1)..x(n), each written by `term`, the values it shows added to
    // `numbers`; "…" in place of the middle terms of a long sample.
    std::string Terms(const std::function<std::string(const std::string&)>& term,
                      std::vector<WorkingNumber>& numbers) const {
        // The index runs from 1, and the callback is called for the terms that are written out.
        // `numbers` therefore receives the values the reader sees and not the whole of a long
        // sample.
        return ElidedTerms(static_cast<std::int32_t>(source_.Terms), [&](std::int32_t i) {
            const double value = source_.TermValue(i);
            const std::string text = SampleText(value);
            // The value is appended here, ahead of whatever the caller adds later, so a step's
            // numbers come in the order in which the formula uses them.
            numbers.push_back({TermSymbol(i), value, text});
            roundedValues_ = roundedValues_ || !ShowsWhole(numbers.back());
            return term(text) + WeightText(i);
        });
    }

    // The i-th term's value as a sum writes it: x_{(i)} of the ordered sample, x_{i} of a group.
    std::string TermSymbol(std::int64_t i) const {
        // A group's value is not an order statistic: with 3 observations in the first group, the
        // second group's value is x_{2} of the series but x_{(4)} of the ordered sample. Hence the
        // index without parentheses.
        return source_.Weighted ? "x_{" + working::CountText(i) + "}" : OrderStatistic(i);
    }

    // "·n_{i}" of a group's term, with its frequency written out; nothing for a raw value.
    std::string WeightText(std::int64_t i) const {
        return source_.Weighted ? "·" + working::CountText(source_.TermWeight(i)) : "";
    }

    void SampleSize() {
        Add("Объём выборки", "n", {}, Text(CharacteristicId::SampleSize), {SizeNumber()});
    }

    void Minimum() {
        WorkingStep& step =
            Add("Наименьшее значение выборки", "x_{(1)}", {}, Text(CharacteristicId::Minimum),
                {Number("x_{(1)}", CharacteristicId::Minimum)});
        if (source_.GivenIntervals) {
            step.Note = "у интервального ряда — левый конец первого интервала a_{1}";
        }
    }

    void Maximum() {
        WorkingStep& step =
            Add("Наибольшее значение выборки", "x_{(n)}", {}, Text(CharacteristicId::Maximum),
                {Number("x_{(n)}", CharacteristicId::Maximum)});
        if (source_.GivenIntervals) {
            step.Note = "у интервального ряда — правый конец последнего интервала b_{k}";
        }
    }

    void Range() {
        const WorkingNumber last = Number("x_{(n)}", CharacteristicId::Maximum);
        const WorkingNumber first = Number("x_{(1)}", CharacteristicId::Minimum);
        const WorkingNumber range = Number("R", CharacteristicId::Range);
        WorkingStep& step =
            Add("Размах выборки", "R = x_{(n)} − x_{(1)}", last.Text + " − " + TermText(first.Text),
                range.Text, {last, first, range});
        // Needed when the ends nearly coincide: with 1000,004 and 999,9996 shown with 6 digits,
        // both read 1000 and their difference by hand is 0, while the range is 0,0044. The note
        // then gives the ends with more digits.
        NoteRounding(
            step, {last, first}, {range.Text},
            [](const std::vector<Extended>& v) {
                return std::vector<std::string>{ScaleText(v[0] - v[1])};
            },
            SixDigits);
    }

    // Shows the terms, their sum and the division by n. The sum is an intermediate that the table
    // has no row for, so it is passed to NoteRounding both as an input and as an intermediate.
    void Mean() {
        std::vector<WorkingNumber> numbers;
        const std::string terms = Terms([&](const std::string& x) { return TermText(x); }, numbers);
        // The sum is recovered from the mean as mean·n instead of being added up again, so the two
        // cannot disagree: a mean of 2,5 over 4 values gives 10.
        const Extended sum = Item(CharacteristicId::Mean).Value * static_cast<Extended>(n_);
        const WorkingNumber total{"Σx_{i}" + w_, sum, Precise(sum)};
        const WorkingNumber size = SizeNumber();
        const WorkingNumber mean = Number("\\bar{x}", CharacteristicId::Mean);
        numbers.push_back(total);
        numbers.push_back(size);
        numbers.push_back(mean);
        WorkingStep& step =
            Add("Выборочное среднее", "\\bar{x} = Σx_{i}" + w_ + " / n",
                "(" + terms + ") / " + size.Text + " = " + TermText(total.Text) + " / " + size.Text,
                mean.Text, std::move(numbers));
        // v[0] is the sum as written with 10 digits and v[1] is n. If the quotient gives the shown
        // mean, a remark appears only when the sum has more digits than those 10.
        NoteRounding(step, {total, size}, {mean.Text},
                     [](const std::vector<Extended>& v) {
                         return std::vector<std::string>{ScaleText(v[0] / v[1])};
                     },
                     SixDigits, {total});
        // Joined only now, since NoteRounding may have assigned the note a moment ago; words
        // written before it could be lost.
        step.Note = Joined({ValuesRoundingNote(), step.Note});
    }

    // "(x − x̄)^{power}" summed over the sample, and the note on the mean it is taken about.
    struct MomentSum {
        // The terms go into the substitution, in brackets over n or n − 1; the sum is the number
        // that follows the second equals sign.
        std::string Terms;
        WorkingNumber Sum;
    };

    // Shared by S and the three moments. It appends the mean and then the sample values to
    // `numbers`; the caller adds the sum and what follows, so that the list keeps the order of the
    // formula.
    MomentSum DeviationSum(int power, std::vector<WorkingNumber>& numbers) const {
        const WorkingNumber mean = Number("\\bar{x}", CharacteristicId::Mean);
        numbers.push_back(mean);
        const std::string exponent = "^{" + IntToStr(power) + "}";
        const std::string terms = Terms(
            [&](const std::string& x) {
                return "(" + x + " − " + TermText(mean.Text) + ")" + exponent;
            },
            numbers);
        // Takes 2, 3 or 4: any other power would be given the fourth moment. The moments come from
        // the source already computed, and the terms above are for display only.
        const Extended moment = power == 2 ? moments_.M2 : power == 3 ? moments_.M3 : moments_.M4;
        // A central moment is its sum divided by n, so multiplying by n gives the sum back: m2 =
        // 1,25 over 4 values gives Σ = 5. S divides this same sum by n − 1.
        const Extended sum = moment * static_cast<Extended>(n_);
        return {terms, {"Σ(x_{i} − \\bar{x})" + exponent + w_, sum, Precise(sum)}};
    }

    // Where the values shown in a sum are rounded, the sum is still that of the values.
    std::string ValuesRoundingNote() const {
        return roundedValues_ ? "значения выборки показаны с 15 значащими цифрами; сумма взята по "
                                "точным значениям"
                              : "";
    }

    // Where the shown mean is rounded, the deviations are taken from the mean itself.
    std::string MeanRoundingNote() const {
        // Explains why the brackets in a sum cannot be worked out exactly from the shown mean.
        // With a mean of 7/3 the formula shows 2,33333, and this note adds the mean with 10
        // digits.
        const Extended mean = Item(CharacteristicId::Mean).Value;
        if (ShowsWhole(Number("\\bar{x}", CharacteristicId::Mean))) {
            return ValuesRoundingNote();
        }
        return Joined({ValuesRoundingNote(), "отклонения взяты от неокруглённого среднего " +
                                                 MathPlainText("\\bar{x}") + " = " +
                                                 Precise(mean)});
    }

    // The table of the deviations from the mean and their powers, whose columns the sums of S
    // and of the moments add up, and their control: the deviations from the mean add up to 0.
    void Deviations() {
        // Appends two steps, the table and its control, ahead of the step for S. Everything is
        // taken about the unrounded mean, and one pass over the terms fills the rows and gathers
        // the figures the control needs.
        const Extended mean = Item(CharacteristicId::Mean).Value;
        WorkingStep step;
        step.What = "Отклонения от выборочного среднего и их степени";
        const bool weighted = source_.Weighted;
        const std::int64_t terms = source_.Terms;
        if (weighted) {
            // Seven columns for a grouped series. The powers are already multiplied by the
            // frequency, so that their columns add up to the sums, while the deviation itself is
            // shown for a single value.
            step.Rows.push_back({"i", "x_{i}", "n_{i}", "x_{i} − \\bar{x}",
                                 "(x_{i} − \\bar{x})^{2}·n_{i}", "(x_{i} − \\bar{x})^{3}·n_{i}",
                                 "(x_{i} − \\bar{x})^{4}·n_{i}"});
        } else {
            // The header, one row for each value and the row of totals make n + 2 rows.
            step.Rows.reserve(static_cast<std::size_t>(n_) + 2);
            step.Rows.push_back({"i", "x_{(i)}", "x_{(i)} − \\bar{x}", "(x_{(i)} − \\bar{x})^{2}",
                                 "(x_{(i)} − \\bar{x})^{3}", "(x_{(i)} − \\bar{x})^{4}"});
        }
        Extended sum = 0;
        Extended correction = 0;
        Extended spread = 0;
        Extended largest = 0;
        // A grouped table of many groups shows its first and last rows: the sums are of all.
        const auto shown = [&](std::int64_t i) {
            // Raw values are listed in full, as are series of up to 20 groups. For 30 groups the
            // rows are 1 to 5 and 26 to 30.
            return !weighted || terms <= 20 || i <= 5 || i > terms - 5;
        };
        for (std::int64_t i = 1; i <= terms; ++i) {
            const double value = source_.TermValue(i);
            // The frequency of the term. For raw values it is 1, which lets the running sums below
            // use one formula for both kinds of sample.
            const auto f = static_cast<Extended>(source_.TermWeight(i));
            const Extended d = static_cast<Extended>(value) - mean;
            const Extended d2 = d * d;
            if (weighted && shown(i)) {
                step.Rows.push_back({working::CountText(i), SampleText(value),
                                     working::CountText(source_.TermWeight(i)), Precise(d),
                                     Precise(d2 * f), Precise(d2 * d * f), Precise(d2 * d2 * f)});
            } else if (weighted && i == 6) {
                step.Rows.push_back(std::vector<std::string>(7, "…"));
            } else if (!weighted) {
                step.Rows.push_back({working::CountText(i), SampleText(value), Precise(d),
                                     Precise(d2), Precise(d2 * d), Precise(d2 * d2)});
            }
            // Neumaier's compensated sum, so that the control shows the rounding of x̄ alone.
            const Extended term = d * f;
            const Extended next = sum + term;
            // Recovers the low digits lost in sum + term, starting from the larger of the two:
            // adding 1 to 1E40 leaves 1E40, and (sum − next) + term gives the lost 1 back. In
            // exact arithmetic the expression is 0, so it must not be simplified or compiled with
            // reordering of floating-point operations.
            correction +=
                std::fabs(sum) >= std::fabs(term) ? (sum - next) + term : (term - next) + sum;
            sum = next;
            // The sum of the absolute deviations is the scale against which the control judges the
            // remainder. The plain sum is close to 0 and could not serve as one.
            spread += std::fabs(term);
            // A group with zero frequency adds nothing to the column, so its deviation, however
            // large, must not raise the threshold below which the total reads 0.
            if (f > 0) {
                largest = std::max(largest, std::fabs(d));
            }
        }
        // The deviations are shown with 10 significant digits, so their sum is known to 1E-10 of
        // the largest of them: a sum below that reads 0, as the column adds up by hand.
        const Extended total = sum + correction;
        // With a largest deviation of 3,5 the threshold is 3,5E-10, so a remainder of 2E-17 is
        // shown as 0. If every deviation is 0 the threshold is 0 too, and the total goes through
        // Precise.
        const std::string totalText =
            std::fabs(total) < 1e-10L * largest ? std::string("0") : Precise(total);
        // The cells follow the columns of the header: the sum of the values as mean·n, the sum of
        // the deviations, then the sums of the powers as n times each moment. They are not added
        // from the shown rows, so rows left out do not affect them.
        std::vector<std::string> sums = {"Σ",
                                         Precise(mean * static_cast<Extended>(n_)),
                                         totalText,
                                         Precise(moments_.M2 * static_cast<Extended>(n_)),
                                         Precise(moments_.M3 * static_cast<Extended>(n_)),
                                         Precise(moments_.M4 * static_cast<Extended>(n_))};
        if (weighted) {
            // The grouped table has the column n_{i} in third place. Inserting the total frequency
            // there moves the later sums under their own columns.
            sums.insert(sums.begin() + 2, working::CountText(n_));
        }
        step.Rows.push_back(std::move(sums));
        step.Note = "отклонения от " + MathPlainText("\\bar{x}") + " = " + Precise(mean) +
                    " с 10 значащими цифрами";
        // Uses the same limit of 20 as `shown` above. The two have to change together, or the note
        // would speak of omitted rows that are there, or stay silent about a gap.
        if (weighted && terms > 20) {
            step.Note += "; показаны первые и последние 5 строк из " + working::CountText(terms) +
                         ", суммы — по всем строкам";
        }
        // The table has to be in steps_ before the control is built, because the control's terms
        // are read from steps_.back().
        steps_.push_back(std::move(step));

        // x̄ is the exact sum over n rounded once, so the deviations add up to a few units of the
        // last place of x̄ times n, far below the 10 digits shown.
        WorkingStep control;
        control.What = "Контроль: сумма отклонений от среднего равна 0";
        control.Formula = "Σ(x_{i} − \\bar{x})" + w_;
        // The grouped terms are computed again, since the rows of a shortened table do not match
        // the group numbers: with 30 groups, row 7 holds group 26.
        control.Substituted = ElidedTerms(static_cast<std::int32_t>(terms), [&](std::int32_t i) {
            if (weighted) {
                return TermText(Precise(static_cast<Extended>(source_.TermValue(i)) - mean)) +
                       WeightText(i);
            }
            // The raw table is complete and its row 0 is the header, so term i stands in row i,
            // with the deviation in column 2. Taking the text from there makes the control show
            // the same digits as the table.
            return TermText(steps_.back().Rows[static_cast<std::size_t>(i)][2]);
        });
        // The result uses the text of the table's total, while the number keeps the unrounded
        // remainder.
        control.Result = totalText;
        control.Numbers = {{"Σ(x_{i} − \\bar{x})" + w_, total, totalText}};
        // The remainder is judged relative to the deviations: with absolute deviations adding up
        // to 100, up to 1E-10 passes. The comparison includes equality, so a sample of equal
        // values, where both sides are 0, holds as well.
        const bool holds = std::fabs(total) <= 1e-12L * spread;
        control.Check = holds ? WorkingCheck::Holds : WorkingCheck::Fails;
        control.Note = "сумма должна быть равна 0";
        // The result may read 0 although the remainder is not exactly 0. The note then gives the
        // remainder itself, so the reader sees how small it is.
        if (holds && total != 0) {
            control.Note += "; сумма неокруглённых отклонений равна " + Precise(total) +
                            ": отличие от 0 — погрешность округления " + MathPlainText("\\bar{x}");
        } else if (!holds) {
            control.Note += "; сумма отклонений отличается от 0 на " + Precise(total) +
                            ", больше погрешности округления среднего";
        }
        steps_.push_back(std::move(control));
    }

    // Puts the deviations table and its control first, then the formula for S in three stages: the
    // sum of squares over n − 1, that sum as one number, and the root of the variance. The moments
    // later refer to the same table.
    void StandardDeviation() {
        Deviations();
        std::vector<WorkingNumber> numbers;
        const MomentSum squares = DeviationSum(2, numbers);
        const WorkingNumber size = SizeNumber();
        const auto df = static_cast<Extended>(n_ - 1);
        const WorkingNumber dfNumber{"n − 1", df, working::CountText(n_ - 1)};
        // Taken from the source's moments and not by squaring the shown S, which would bring the
        // rounding of S into the number under the root.
        const WorkingNumber variance{"S^{2}", moments_.UnbiasedVariance,
                                     Precise(moments_.UnbiasedVariance)};
        const WorkingNumber s = Number("S", CharacteristicId::StandardDeviation);
        numbers.push_back(squares.Sum);
        numbers.push_back(dfNumber);
        numbers.push_back(variance);
        numbers.push_back(s);
        WorkingStep& step =
            Add("Исправленное среднее квадратическое отклонение",
                "S = √(Σ(x_{i} − \\bar{x})^{2}" + w_ + " / (n − 1))",
                "√((" + squares.Terms + ") / " + dfNumber.Text + ") = √(" + squares.Sum.Text +
                    " / " + dfNumber.Text + ") = √" + variance.Text,
                s.Text, std::move(numbers));
        // S is recomputed from the sum and n − 1 alone. The variance on the way is listed only as
        // an intermediate, so that a variance cut to 10 digits is mentioned in the note.
        NoteRounding(step, {squares.Sum, dfNumber}, {s.Text},
                     [](const std::vector<Extended>& v) {
                         return std::vector<std::string>{ScaleText(std::sqrt(v[0] / v[1]))};
                     },
                     SixDigits, {squares.Sum, variance});
        // The remark on which deviation S is stands first, whatever NoteRounding found, followed
        // by the rounding of the mean and then that of the result.
        step.Note = Joined({"S — исправленное среднее квадратическое отклонение, как в таблице "
                            "характеристик (Sₒ главного окна, s учебника), от точного среднего",
                            MeanRoundingNote(), step.Note});
    }

    // A quantile by linear interpolation between the order statistics around h = (n − 1)·p + 1.
    void Quantile(CharacteristicId id, const char* what, const char* genitive, const char* symbol,
                  Extended p) {
        // Adds two steps, the position h and then the interpolation. A single-value sample takes
        // the shorter second step.
        const WorkingNumber size = SizeNumber();
        const WorkingNumber pNumber{"p", p, FloatToStr(p)};
        // With n = 10 and p = 0,25 this is 9·0,25 + 1 = 3,25, so the quartile is x(3) + 0,25·(x(4)
        // − x(3)).
        const Extended h = static_cast<Extended>(n_ - 1) * p + 1;
        const auto floor = static_cast<std::int64_t>(std::floor(h));
        const WorkingNumber hNumber{"h", h, FloatToStr(h)};
        const WorkingNumber floorNumber{"⌊h⌋", static_cast<Extended>(floor),
                                        working::CountText(floor)};
        WorkingStep& position =
            Add(std::string("Положение ") + genitive + " в вариационном ряду", "h = (n − 1)·p + 1",
                "(" + size.Text + " − 1)·" + pNumber.Text + " + 1", hNumber.Text,
                {size, pNumber, hNumber});
        // Filled in before the next step is added, since `position` does not outlive the next
        // append to steps_.
        position.Note = "p = " + pNumber.Text + "; ⌊h⌋ = " + floorNumber.Text +
                        " — целая часть h; квантили: линейная интерполяция между порядковыми "
                        "статистиками";
        const WorkingNumber q = Number(symbol, id);
        const std::string formula =
            std::string(symbol) + " = x_{(⌊h⌋)} + (h − ⌊h⌋)·(x_{(⌊h⌋+1)} − x_{(⌊h⌋)})";
        // For p below 1, h reaches n only when n = 1. Without this branch the code below would ask
        // for the order statistic after the last one.
        if (floor >= n_) {
            // Only a sample of one value reaches past its last order statistic.
            const WorkingNumber last{OrderStatistic(n_), source_.Ordered(n_),
                                     SampleText(source_.Ordered(n_))};
            WorkingStep& step = Add(what, std::string(symbol) + " = " + OrderStatistic(n_),
                                    last.Text, q.Text, {last, q});
            step.Note = "h не меньше n: берётся последняя порядковая статистика";
            return;
        }
        const WorkingNumber a{OrderStatistic(floor), source_.Ordered(floor),
                              SampleText(source_.Ordered(floor))};
        const WorkingNumber b{OrderStatistic(floor + 1), source_.Ordered(floor + 1),
                              SampleText(source_.Ordered(floor + 1))};
        // With the p used here, 0,25, 0,5 and 0,75, the fraction is 0 or a multiple of a quarter
        // and is written exactly. When it is 0 the formula stays the same and gives x(⌊h⌋).
        const Extended fraction = h - static_cast<Extended>(floor);
        const WorkingNumber fractionNumber{"h − ⌊h⌋", fraction, FloatToStr(fraction)};
        WorkingStep& step =
            Add(what, formula,
                a.Symbol + " + (" + hNumber.Text + " − " + floorNumber.Text + ")·(" + b.Symbol +
                    " − " + a.Symbol + ") = " + a.Text + " + " + fractionNumber.Text + "·(" +
                    b.Text + " − " + TermText(a.Text) + ")",
                q.Text, {hNumber, floorNumber, a, b, fractionNumber, q});
        // The order statistics come first, then the fraction, so v[2] in the recomputation is the
        // weight and not a value of the sample.
        NoteRounding(
            step, {a, b, fractionNumber}, {q.Text},
            [](const std::vector<Extended>& v) {
                return std::vector<std::string>{ScaleText(v[0] + v[2] * (v[1] - v[0]))};
            },
            SixDigits);
    }

    // A quartile as the median of a half of the ordered sample, as the table finds it under
    // that rule: each half holds ⌊n / 2⌋ values, the median of an odd n in neither.
    void HalfQuantile(CharacteristicId id, const char* what, const char* symbol, bool upper) {
        const WorkingNumber size = SizeNumber();
        // For n = 11 each half has 5 values: the lower is x(1) to x(5), the upper x(7) to x(11),
        // and the median x(6) is left out. For n = 12 the halves are x(1) to x(6) and x(7) to
        // x(12).
        const std::int64_t half = n_ / 2;
        const std::int64_t first = upper ? n_ - half + 1 : 1;
        const std::int64_t last = first + half - 1;
        // Integer division gives the middle of an odd half, and the left one of the two middle
        // values of an even half: 3 for positions 1 to 5, and also 3 for 1 to 6, where x(4) is the
        // other.
        const std::int64_t middle = (first + last) / 2;
        const WorkingNumber halfNumber{"⌊n / 2⌋", static_cast<Extended>(half),
                                       working::CountText(half)};
        WorkingStep& part =
            Add(std::string(upper ? "Верхняя" : "Нижняя") + " половина выборки", "⌊n / 2⌋",
                "⌊" + size.Text + " / 2⌋", halfNumber.Text, {size, halfNumber});
        part.Note = std::string(upper ? "Верхняя" : "Нижняя") + " половина — значения " +
                    OrderStatistic(first) + " … " + OrderStatistic(last) +
                    (n_ % 2 == 1 ? "; n нечётно: медиана " + OrderStatistic(n_ / 2 + 1) +
                                       " в половины не входит"
                                 : std::string()) +
                    "; квартили: медианы половин выборки";
        const WorkingNumber q = Number(symbol, id);
        const WorkingNumber a{OrderStatistic(middle), source_.Ordered(middle),
                              SampleText(source_.Ordered(middle))};
        // An odd half has one middle value, and the quartile is that value; there is no arithmetic
        // to check, so NoteRounding is not called.
        if (half % 2 == 1) {
            WorkingStep& step =
                Add(what, std::string(symbol) + " = " + a.Symbol, a.Text, q.Text, {a, q});
            step.Note = "Медиана половины из " + halfNumber.Text + " значений — её середина";
            return;
        }
        const WorkingNumber b{OrderStatistic(middle + 1), source_.Ordered(middle + 1),
                              SampleText(source_.Ordered(middle + 1))};
        WorkingStep& step =
            Add(what, std::string(symbol) + " = (" + a.Symbol + " + " + b.Symbol + ") / 2",
                "(" + a.Text + " + " + TermText(b.Text) + ") / 2", q.Text, {a, b, q});
        step.Note = "Медиана половины из " + halfNumber.Text + " значений — среднее двух средних";
        NoteRounding(
            step, {a, b}, {q.Text},
            [](const std::vector<Extended>& v) {
                return std::vector<std::string>{ScaleText((v[0] + v[1]) / 2)};
            },
            SixDigits);
    }

    // The rule is read from the choices stored with the result, so the working follows the rule
    // the table was computed by.
    bool Halves() const { return result_.Choices.Quartiles == QuartileRule::Halves; }

    // A quantile of an interval series: the interval where the accumulated frequency first
    // reaches n·p, and within it linear interpolation, Me = a + h·(n/2 − N) / n_m.
    void IntervalQuantile(CharacteristicId id, const char* what, const char* genitive,
                          const char* symbol, Extended p) {
        // Adds two steps: which interval holds the quantile, then the interpolation in it. For
        // example, n = 40 and p = 0,25 give n·p = 10; if the interval [20; 30) has 6 values before
        // it and 8 in it, the quartile is 20 + 10·(10 − 6)/8 = 25.
        const WorkingNumber size = SizeNumber();
        const WorkingNumber pNumber{"p", p, FloatToStr(p)};
        const Extended share = static_cast<Extended>(n_) * p;
        const WorkingNumber shareNumber{"n·p", share, FloatToStr(share)};
        // The interval returned has fewer than n·p values before it and at least n·p with it. So
        // its own frequency is above 0, and the division by it below is sound.
        const CharacteristicsSource::Holding at = source_.IntervalHolding(share);
        const std::string m = working::CountText(static_cast<std::int64_t>(at.Index));
        WorkingStep& position =
            Add(std::string("Интервал, содержащий ") + genitive, "n·p",
                size.Text + "·" + pNumber.Text, shareNumber.Text, {size, pNumber, shareNumber});
        // Shows both inequalities with their numbers, so the reader can confirm the choice of the
        // interval without adding up the frequencies again.
        position.Note = "интервал " + m + " [" + SampleText(at.Low) + "; " + SampleText(at.High) +
                        "): накопленная частота до него " + working::CountText(at.Before) +
                        " < n·p, с ним " + working::CountText(at.Before + at.Frequency) +
                        " ≥ n·p; внутри интервала значения считаются распределёнными равномерно";
        const WorkingNumber a{"a_{" + m + "}", at.Low, SampleText(at.Low)};
        // The subtraction is done in extended precision, with one end converted before it, and the
        // width is written as the values of the sample are.
        const Extended width = static_cast<Extended>(at.High) - at.Low;
        const WorkingNumber h{"h_{" + m + "}", width, SampleText(width)};
        const WorkingNumber before{"N_{" + m + "−1}", static_cast<Extended>(at.Before),
                                   working::CountText(at.Before)};
        const WorkingNumber frequency{"n_{" + m + "}", static_cast<Extended>(at.Frequency),
                                      working::CountText(at.Frequency)};
        const WorkingNumber q = Number(symbol, id);
        WorkingStep& step =
            Add(what, std::string(symbol) + " = a_{m} + h_{m}·(n·p − N_{m−1}) / n_{m}",
                a.Text + " + " + TermText(h.Text) + "·(" + shareNumber.Text + " − " + before.Text +
                    ") / " + frequency.Text,
                q.Text, {a, h, shareNumber, before, frequency, q});
        NoteRounding(
            step, {a, h, shareNumber, before, frequency}, {q.Text},
            [](const std::vector<Extended>& v) {
                return std::vector<std::string>{ScaleText(v[0] + v[1] * (v[2] - v[3]) / v[4])};
            },
            SixDigits);
        // The meaning of m and N_{m−1} is put before the remark on rounding, which NoteRounding
        // has assigned by now.
        step.Note =
            Joined({"m = " + m + "; N_{m−1} — накопленная частота интервалов до m-го", step.Note});
    }

    // The function is set only for a series known by its intervals. Its presence is the switch:
    // the quantiles then come from accumulated frequencies and not from order statistics.
    bool ByIntervals() const { return static_cast<bool>(source_.IntervalHolding); }

    void Median() {
        if (ByIntervals()) {
            IntervalQuantile(CharacteristicId::Median, "Медиана", "медиану", "Me", 0.5L);
            return;
        }
        // The rule of halves is not consulted here, since the interpolation gives the usual median
        // in any case: for n = 5, h = 3 is the middle value, and for n = 4, h = 2,5 is the mean of
        // x(2) and x(3).
        Quantile(CharacteristicId::Median, "Медиана", "медианы", "Me", 0.5L);
    }
    // The interval series is asked about first, as its values within an interval are not known one
    // by one; only then does the chosen quartile rule decide. UpperQuartile has to keep the same
    // order, so that both quartiles come from one rule.
    void LowerQuartile() {
        if (ByIntervals()) {
            IntervalQuantile(CharacteristicId::LowerQuartile, "Нижний квартиль", "нижний квартиль",
                             "Q_{1}", 0.25L);
            return;
        }
        if (Halves()) {
            HalfQuantile(CharacteristicId::LowerQuartile, "Нижний квартиль", "Q_{1}", false);
            return;
        }
        Quantile(CharacteristicId::LowerQuartile, "Нижний квартиль", "нижнего квартиля", "Q_{1}",
                 0.25L);
    }
    void UpperQuartile() {
        if (ByIntervals()) {
            IntervalQuantile(CharacteristicId::UpperQuartile, "Верхний квартиль",
                             "верхний квартиль", "Q_{3}", 0.75L);
            return;
        }
        if (Halves()) {
            HalfQuantile(CharacteristicId::UpperQuartile, "Верхний квартиль", "Q_{3}", true);
            return;
        }
        Quantile(CharacteristicId::UpperQuartile, "Верхний квартиль", "верхнего квартиля", "Q_{3}",
                 0.75L);
    }

    // The counts V(0)..V(k + 1) of the equal-interval histogram, 0 beyond its ends.
    std::vector<double> PaddedCounts() const {
        // Slot 0 of the source's counts is not an interval: it is overwritten with 0 to stand for
        // V(0), and one more 0 is appended for V(k + 1). With k intervals the vector ends up with
        // k + 2 entries, and m − 1 and m + 1 are valid indices for every m from 1 to k.
        std::vector<double> counts = source_.Counts();
        counts.push_back(0);
        counts.front() = 0;
        return counts;
    }

    // V(j) as the histogram's table shows it; the neighbours beyond its ends, which it does not
    // show, as a plain 0.
    WorkingNumber CountNumber(const std::vector<double>& counts, int j) const {
        // Counts are written with one decimal because a value on an inner boundary gives a half to
        // each side. The two padded entries are written as 0.
        const double count = counts[static_cast<std::size_t>(j)];
        const bool shown = j >= 1 && j + 1 < static_cast<int>(counts.size());
        return {CountSymbol(j), count, shown ? builder::Fixed(count, 1) : "0"};
    }

    // Adds two steps, the largest count and then the interval that has it. The note of the first
    // gathers the special cases met in the loop: halved counts and a maximum reached more than
    // once.
    void ModalInterval() {
        const CharacteristicId id = CharacteristicId::ModalInterval;
        if (!Defined(id)) {
            NotDefined("Модальный интервал", "m: [A; B]", id, AllEqualReason());
            return;
        }
        const std::vector<double> counts = PaddedCounts();
        // Two of the entries are the padding, so k is again the number of real intervals.
        const int k = static_cast<int>(counts.size()) - 2;
        const int m = Item(id).Number;
        std::vector<WorkingNumber> numbers;
        std::string listed;
        int largest = 0;
        bool halves = false;
        for (int j = 1; j <= k; ++j) {
            numbers.push_back(CountNumber(counts, j));
            listed += (listed.empty() ? "" : "; ") + numbers.back().Text;
            // Exact equality is sound for whole and half counts, which a double holds without
            // rounding. Interval m itself is counted, so more than 1 means a tie.
            if (counts[static_cast<std::size_t>(j)] == counts[static_cast<std::size_t>(m)]) {
                ++largest;
            }
            // A count that differs from its floor has received a half from a boundary value, and
            // the note then has to explain where it comes from.
            halves = halves || std::floor(counts[static_cast<std::size_t>(j)]) !=
                                   counts[static_cast<std::size_t>(j)];
        }
        const WorkingNumber at = CountNumber(counts, m);
        numbers.push_back(at);
        WorkingStep& most =
            Add(source_.GivenIntervals ? "Наибольшая частота интервалов ряда"
                                       : "Наибольшая частота интервалов равной "
                                         "длины",
                "V_{m} = max(V_{1}; …; V_{k})", "max(" + listed + ")", at.Text, std::move(numbers));
        std::string note = source_.GivenIntervals
                               ? "частоты — заданные частоты интервалов ряда"
                               : "частоты — из таблицы равноинтервальной гистограммы";
        if (halves) {
            note += "; значение на внутренней границе интервалов считается по половине в каждый "
                    "из двух соседних интервалов";
        }
        if (largest > 1) {
            note += "; наибольшая частота встречается в нескольких интервалах, модальным берётся "
                    "первый из них";
        }
        // Set now because the Add that follows may move the steps and leave `most` dangling.
        most.Note = std::move(note);

        const std::vector<WorkingNumber> ends = Ends(id, "A", "B");
        WorkingStep& step = Add("Модальный интервал", "m: [A; B]", {}, Text(id), ends);
        step.Note = "интервал номер m = " + IntToStr(m) + " с наибольшей частотой " +
                    MathPlainText(at.Symbol) + " = " + at.Text +
                    (source_.GivenIntervals
                         ? std::string("; A и B — его концы, как их задаёт ряд")
                         : std::string("; A и B — его границы подсчёта частот (внутренние "
                                       "округлены до трёх знаков после запятой, таблица "
                                       "гистограммы показывает номинальные)"));
    }

    // Adds the width h as a step of its own and then the formula. For example, A = 10, h = 5 and
    // counts 4, 9, 6 give 10 + 5·5/(5 + 3) = 13,125.
    void Mode() {
        const CharacteristicId id = CharacteristicId::Mode;
        const char* formula =
            "Mo = A + h·(V_{m} − V_{m−1}) / ((V_{m} − V_{m−1}) + (V_{m} − V_{m+1}))";
        if (!Defined(id)) {
            NotDefined("Мода интервального ряда", formula, id, AllEqualReason());
            return;
        }
        const Characteristic& interval = Item(CharacteristicId::ModalInterval);
        const int m = interval.Number;
        const std::vector<double> counts = PaddedCounts();
        const int k = static_cast<int>(counts.size()) - 2;
        const std::vector<WorkingNumber> ends = Ends(CharacteristicId::ModalInterval, "A", "B");
        const WorkingNumber& a = ends[0];
        const WorkingNumber& b = ends[1];
        // Taken from the unrounded ends, so h may differ from the difference of the shown ones;
        // the branch below decides whether that subtraction may be printed.
        const Extended width = interval.High - interval.Low;
        const WorkingNumber h{"h", width, Precise(width)};
        // B − A by hand from the shown ends only where they are the ends themselves.
        if (ShowsWhole(a) && ShowsWhole(b)) {
            // Both ends are shown whole, so the reader can subtract them and the substitution is
            // written out.
            Add("Длина модального интервала", "h = B − A", b.Text + " − " + TermText(a.Text),
                h.Text, {b, a, h});
        } else {
            WorkingStep& length = Add("Длина модального интервала", "h = B − A", {}, h.Text, {h});
            length.Note = "по неокруглённым границам модального интервала, с 10 значащими цифрами";
        }

        // For the first interval this is V(0) and for the last one `after` is V(k + 1), both 0
        // from the padding, so the formula needs no special case at the ends.
        const WorkingNumber before = CountNumber(counts, m - 1);
        const WorkingNumber at = CountNumber(counts, m);
        const WorkingNumber after = CountNumber(counts, m + 1);
        const WorkingNumber mode = Number("Mo", id);
        const std::string rise = "(" + at.Text + " − " + before.Text + ")";
        const std::string fall = "(" + at.Text + " − " + after.Text + ")";
        WorkingStep& step =
            Add("Мода интервального ряда", formula,
                a.Text + " + " + TermText(h.Text) + "·" + rise + " / (" + rise + " + " + fall + ")",
                mode.Text, {a, h, before, at, after, mode});
        // h is both an input and an intermediate: it has no row in the table and is written with
        // 10 digits, which the note mentions if they do not hold it whole.
        NoteRounding(step, {a, h, before, at, after}, {mode.Text},
                     [](const std::vector<Extended>& v) {
                         // As m is the first interval with the largest count, the rise from its
                         // left neighbour is above 0 and the denominator cannot be 0. If the right
                         // neighbour has the same count, the fall is 0, the ratio is 1 and the
                         // mode is the right end of the interval.
                         const Extended up = v[3] - v[2];
                         const Extended down = v[3] - v[4];
                         return std::vector<std::string>{
                             ScaleText(v[0] + v[1] * (up / (up + down)))};
                     },
                     SixDigits, {h});
        // A neighbour beyond the histogram's ends counts 0, and the note says why.
        const auto neighbour = [&](const WorkingNumber& count, int j) {
            std::string text = MathPlainText(count.Symbol) + " = " + count.Text;
            // j is 0 only when the modal interval is the first, and k + 1 only when it is the
            // last; with a single interval both remarks appear.
            if (j == 0) {
                text += " (левее первого интервала значений нет)";
            } else if (j == k + 1) {
                text += " (правее последнего интервала значений нет)";
            }
            return text;
        };
        const std::string note =
            "m = " + IntToStr(m) + "; A — левая граница модального интервала; " +
            neighbour(before, m - 1) + ", " + neighbour(at, m) + ", " + neighbour(after, m + 1);
        step.Note = Joined({note, step.Note});
    }

    // One working for the orders 2, 3 and 4. The order gives the symbol, the exponent and, through
    // DeviationSum, the moment the sum is taken from.
    void Moment(CharacteristicId id, int power) {
        std::vector<WorkingNumber> numbers;
        const MomentSum sum = DeviationSum(power, numbers);
        const WorkingNumber size = SizeNumber();
        const std::string symbol = "m_{" + IntToStr(power) + "}";
        const WorkingNumber moment = Number(symbol, id);
        numbers.push_back(sum.Sum);
        numbers.push_back(size);
        numbers.push_back(moment);
        WorkingStep& step =
            Add("Центральный момент " + IntToStr(power) + "-го порядка",
                symbol + " = Σ(x_{i} − \\bar{x})^{" + IntToStr(power) + "}" + w_ + " / n",
                "(" + sum.Terms + ") / " + size.Text + " = " + TermText(sum.Sum.Text) + " / " +
                    size.Text,
                moment.Text, std::move(numbers));
        // The result is formatted with GeneralText and not with ScaleText as the mean is. The
        // recomputation has to use the formatter that suits the row, or equal values could give
        // unequal texts.
        NoteRounding(step, {sum.Sum, size}, {moment.Text},
                     [](const std::vector<Extended>& v) {
                         return std::vector<std::string>{GeneralText(v[0] / v[1])};
                     },
                     SixDigits, {sum.Sum});
        // The table that the last clause refers to is the one added before the step for S, which
        // comes earlier in the plan.
        step.Note = Joined(
            {MeanRoundingNote(), step.Note, n_ > 5 ? "все слагаемые — в таблице отклонений" : ""});
    }

    void SecondMoment() { Moment(CharacteristicId::M2, 2); }
    void ThirdMoment() { Moment(CharacteristicId::M3, 3); }
    void FourthMoment() { Moment(CharacteristicId::M4, 4); }

    void Skewness() {
        const CharacteristicId id = CharacteristicId::Skewness;
        const char* formula = "A = m_{3} / √(m_{2}^{3})";
        // The form with the root of a cube is for display; the recomputation below gets the same
        // value in another way.
        if (!Defined(id)) {
            NotDefined("Асимметрия", formula, id,
                       MathPlainText("m_{2} = 0") + ": на нуль делить нельзя; " + AllEqualReason());
            return;
        }
        const WorkingNumber m3 = Number("m_{3}", CharacteristicId::M3);
        const WorkingNumber m2 = Number("m_{2}", CharacteristicId::M2);
        const WorkingNumber a = Number("A", id);
        WorkingStep& step =
            Add("Асимметрия", formula, TermText(m3.Text) + " / √(" + Base(m2.Text) + "^{3})",
                a.Text, {m3, m2, a});
        NoteRounding(
            step, {m3, m2}, {a.Text},
            [](const std::vector<Extended>& v) {
                // m2·√m2 equals √(m2³), but does not form the cube, which would leave the
                // floating-point range sooner. With m3 = 8 and m2 = 4 it is 8/(4·2) = 1.
                return std::vector<std::string>{GeneralText(v[0] / (v[1] * std::sqrt(v[1])))};
            },
            SixDigits);
    }

    void Kurtosis() {
        const CharacteristicId id = CharacteristicId::Kurtosis;
        const char* formula = "E = m_{4} / m_{2}^{2} − 3";
        if (!Defined(id)) {
            NotDefined("Эксцесс", formula, id,
                       MathPlainText("m_{2} = 0") + ": на нуль делить нельзя; " + AllEqualReason());
            return;
        }
        const WorkingNumber m4 = Number("m_{4}", CharacteristicId::M4);
        const WorkingNumber m2 = Number("m_{2}", CharacteristicId::M2);
        const WorkingNumber e = Number("E", id);
        WorkingStep& step = Add("Эксцесс", formula, m4.Text + " / " + Base(m2.Text) + "^{2} − 3",
                                e.Text, {m4, m2, e});
        NoteRounding(
            step, {m4, m2}, {e.Text},
            [](const std::vector<Extended>& v) {
                // The square is written as a product: with m4 = 48 and m2 = 4 the result is 48/16
                // − 3 = 0.
                return std::vector<std::string>{GeneralText(v[0] / (v[1] * v[1]) - 3)};
            },
            SixDigits);
    }

    void Variation() {
        const CharacteristicId id = CharacteristicId::Variation;
        const char* formula = "V = S / \\bar{x} · 100 %";
        // Undefined here means a minimum of 0 or less, not a lack of spread, so the reason is
        // written out instead of taken from AllEqualReason.
        if (!Defined(id)) {
            NotDefined("Коэффициент вариации", formula, id,
                       MathPlainText("x_{(1)} = " + Text(CharacteristicId::Minimum)) +
                           " ≤ 0: не все значения выборки положительны, и отношение к среднему "
                           "не измеряет разброс");
            return;
        }
        const WorkingNumber s = Number("S", CharacteristicId::StandardDeviation);
        const WorkingNumber mean = Number("\\bar{x}", CharacteristicId::Mean);
        const WorkingNumber v = Number("V", id);
        // The percent sign is added to the displayed result only. NoteRounding compares with the
        // bare cell text, and the recomputation multiplies by 100 to match: S = 2 and a mean of 8
        // give 25.
        WorkingStep& step =
            Add("Коэффициент вариации", formula, s.Text + " / " + mean.Text + " · 100 %",
                v.Text + " %", {s, mean, v});
        NoteRounding(
            step, {s, mean}, {v.Text},
            [](const std::vector<Extended>& x) {
                return std::vector<std::string>{GeneralText(x[0] / x[1] * 100)};
            },
            SixDigits);
    }

    void StandardError() {
        const WorkingNumber s = Number("S", CharacteristicId::StandardDeviation);
        const WorkingNumber size = SizeNumber();
        const WorkingNumber error = Number("S / √n", CharacteristicId::StandardError);
        WorkingStep& step = Add("Стандартная ошибка среднего", "S / √n",
                                s.Text + " / √" + size.Text, error.Text, {s, size, error});
        // Checked from the shown S, which is itself rounded: S = 2 and n = 16 give 0,5, while an S
        // with more digits may need them in the note.
        NoteRounding(
            step, {s, size}, {error.Text},
            [](const std::vector<Extended>& v) {
                return std::vector<std::string>{ScaleText(v[0] / std::sqrt(v[1]))};
            },
            SixDigits);
    }

    // The only step that shows α on its own; it stands before the quantiles, which use it as α/2.
    void Confidence() {
        const WorkingNumber alpha = Number("α", CharacteristicId::Level);
        const WorkingNumber gamma = Number("γ", CharacteristicId::Confidence);
        Add("Доверительная вероятность при уровне значимости α", "γ = 1 − α", "1 − " + alpha.Text,
            gamma.Text, {alpha, gamma});
    }

    WorkingNumber DegreesOfFreedom() const {
        return {"n − 1", static_cast<Extended>(n_ - 1), working::CountText(n_ - 1)};
    }

    void StudentQuantile() {
        const WorkingNumber alpha = Number("α", CharacteristicId::Level);
        const WorkingNumber size = SizeNumber();
        // Half of α is left in each tail, so α = 0,05 asks for the quantile of level 0,975.
        const Extended level = 1 - Item(CharacteristicId::Level).Value / 2;
        const WorkingNumber levelNumber{"1 − α/2", level, FloatToStr(level)};
        const WorkingNumber df = DegreesOfFreedom();
        const WorkingNumber t = Number("t", CharacteristicId::StudentQuantile);
        // No recomputation is attempted, because a quantile is not found by hand from its level
        // and degrees of freedom; the note gives its rounding instead.
        WorkingStep& step = Add("Квантиль распределения Стьюдента", "t = t(1 − α/2; n − 1)",
                                "t(1 − " + alpha.Text + "/2; " + size.Text + " − 1) = t(" +
                                    levelNumber.Text + "; " + df.Text + ")",
                                t.Text, {alpha, size, levelNumber, df, t});
        step.Note = "квантиль уровня 1 − α/2 распределения Стьюдента с n − 1 степенями свободы; "
                    "округлён до 4 знаков после запятой";
    }

    // The ends of an interval, a step each, then the interval as the table shows it. Each end's
    // step substitutes the inputs used[side] names; a hand recomputation of its end from their
    // texts (the other inputs as they are) is checked against its shown text.
    void IntervalSteps(CharacteristicId id, const std::string& of, const std::string& what,
                       const std::vector<WorkingNumber>& ends,
                       const std::array<std::string, 2>& substituted,
                       const std::vector<WorkingNumber>& inputs,
                       const std::array<std::vector<std::size_t>, 2>& used,
                       const Recompute& recompute) {
        // Index 0 is the lower end and 1 the upper one. The same order is expected of `ends`,
        // `substituted`, `used` and the pair of texts `recompute` returns.
        static constexpr const char* Sides[] = {"Нижняя", "Верхняя"};
        for (std::size_t side = 0; side < 2; ++side) {
            std::vector<WorkingNumber> numbers;
            // Only the inputs that appear in this end's formula are listed, so a note about
            // rounding does not name the quantile of the other end.
            for (const std::size_t input : used[side]) {
                numbers.push_back(inputs[input]);
            }
            // Copied before the end is added, since NoteRounding needs the inputs without the
            // result, and `numbers` is moved away into the step.
            const std::vector<WorkingNumber> own = numbers;
            numbers.push_back(ends[side]);
            WorkingStep& step = Add(std::string(Sides[side]) + " граница " + of, ends[side].Symbol,
                                    substituted[side], ends[side].Text, std::move(numbers));
            NoteRounding(
                step, own, {ends[side].Text},
                [&](const std::vector<Extended>& v) {
                    // Starts from the unrounded values of all inputs and puts the trial values at
                    // the places this side uses. For the upper end of the variance interval, used
                    // = {0, 1, 3} sends v[2] to place 3, and place 2 keeps the exact quantile of
                    // the other side.
                    std::vector<Extended> all;
                    for (const WorkingNumber& input : inputs) {
                        all.push_back(input.Value);
                    }
                    for (std::size_t k = 0; k < v.size(); ++k) {
                        all[used[side][k]] = v[k];
                    }
                    // `recompute` gives the texts of both ends, and only the one being explained
                    // is compared.
                    return std::vector<std::string>{recompute(all)[side]};
                },
                SixDigits);
        }
        const Extended gamma = Item(CharacteristicId::Confidence).Value;
        // The closing step has no formula: it sets the two ends side by side as the table's cell
        // does, with the confidence they go with.
        WorkingStep& interval = Add(what, {}, {}, Text(id), ends);
        interval.Note = "с надёжностью γ = " + FloatToStr(gamma);
    }

    void MeanInterval() {
        const WorkingNumber mean = Number("\\bar{x}", CharacteristicId::Mean);
        const WorkingNumber t = Number("t", CharacteristicId::StudentQuantile);
        const WorkingNumber s = Number("S", CharacteristicId::StandardDeviation);
        const WorkingNumber size = SizeNumber();
        const std::vector<WorkingNumber> ends =
            Ends(CharacteristicId::MeanInterval, "\\bar{x} − t·S / √n", "\\bar{x} + t·S / √n");
        const std::string margin = t.Text + "·" + s.Text + " / √" + size.Text;
        // Both ends use the same four inputs, so the two index lists are equal. With a mean of 10,
        // t = 2, S = 3 and n = 9 the margin is 2 and the interval runs from 8 to 12.
        IntervalSteps(CharacteristicId::MeanInterval, "доверительного интервала для a",
                      "Доверительный интервал для математического ожидания a", ends,
                      {mean.Text + " − " + margin, mean.Text + " + " + margin}, {mean, t, s, size},
                      {{{0, 1, 2, 3}, {0, 1, 2, 3}}}, [](const std::vector<Extended>& v) {
                          const Extended error = v[2] / std::sqrt(v[3]);
                          return EndTexts({v[0] - v[1] * error, v[0] + v[1] * error});
                      });
    }

    void ChiSquareQuantiles() {
        const Extended alpha = Item(CharacteristicId::Level).Value;
        // For α = 0,05 the two levels are 0,025 and 0,975. The distribution is not symmetric, so
        // both quantiles are needed, where Student's t makes do with one.
        const WorkingNumber low{"α/2", alpha / 2, FloatToStr(alpha / 2)};
        const WorkingNumber high{"1 − α/2", 1 - alpha / 2, FloatToStr(1 - alpha / 2)};
        const WorkingNumber df = DegreesOfFreedom();
        const std::vector<WorkingNumber> ends = Ends(CharacteristicId::ChiSquareQuantiles,
                                                     "χ^{2}(α/2; n − 1)", "χ^{2}(1 − α/2; n − 1)");
        const char* note = "квантиль распределения χ² с n − 1 степенями свободы; округлён до 3 "
                           "знаков после запятой";
        // The note is set directly on the reference Add returns, so nothing is kept across the
        // second Add.
        Add("Нижний квантиль распределения χ²", ends[0].Symbol,
            "χ^{2}(" + low.Text + "; " + df.Text + ")", ends[0].Text, {low, df, ends[0]})
            .Note = note;
        Add("Верхний квантиль распределения χ²", ends[1].Symbol,
            "χ^{2}(" + high.Text + "; " + df.Text + ")", ends[1].Text, {high, df, ends[1]})
            .Note = note;
    }

    // The lower end carries the upper quantile, since dividing by the larger number gives the
    // smaller result. The deviation interval uses these same ends as its inputs.
    std::vector<WorkingNumber> VarianceEnds() const {
        return Ends(CharacteristicId::VarianceInterval, "(n − 1)·S^{2} / χ^{2}(1 − α/2; n − 1)",
                    "(n − 1)·S^{2} / χ^{2}(α/2; n − 1)");
    }

    void VarianceInterval() {
        const WorkingNumber df = DegreesOfFreedom();
        const WorkingNumber s = Number("S", CharacteristicId::StandardDeviation);
        // The result keeps the quantiles as low and high, so quantiles[0] has the level α/2 and
        // quantiles[1] the level 1 − α/2.
        const std::vector<WorkingNumber> quantiles = Ends(
            CharacteristicId::ChiSquareQuantiles, "χ^{2}(α/2; n − 1)", "χ^{2}(1 − α/2; n − 1)");
        const std::string squares = df.Text + "·" + Base(s.Text) + "^{2}";
        // The quantiles are passed crosswise, the upper one first, so that v[2] belongs to the
        // lower end and v[3] to the upper. The index lists {0, 1, 2} and {0, 1, 3} rely on that
        // order.
        IntervalSteps(CharacteristicId::VarianceInterval, "доверительного интервала для σ²",
                      "Доверительный интервал для дисперсии σ²", VarianceEnds(),
                      {squares + " / " + quantiles[1].Text, squares + " / " + quantiles[0].Text},
                      {df, s, quantiles[1], quantiles[0]}, {{{0, 1, 2}, {0, 1, 3}}},
                      [](const std::vector<Extended>& v) {
                          const Extended sum = v[0] * v[1] * v[1];
                          return EndTexts({sum / v[2], sum / v[3]});
                      });
    }

    void DeviationInterval() {
        // The ends for σ are the roots of the ends shown for σ², so those serve as the inputs, one
        // for each side. An interval from 4 to 9 for the variance gives 2 to 3.
        const std::vector<WorkingNumber> variance = VarianceEnds();
        const std::vector<WorkingNumber> ends =
            Ends(CharacteristicId::DeviationInterval, "√((n − 1)·S^{2} / χ^{2}(1 − α/2; n − 1))",
                 "√((n − 1)·S^{2} / χ^{2}(α/2; n − 1))");
        IntervalSteps(CharacteristicId::DeviationInterval, "доверительного интервала для σ",
                      "Доверительный интервал для среднего квадратического отклонения σ", ends,
                      {"√" + variance[0].Text, "√" + variance[1].Text}, variance, {{{0}, {1}}},
                      [](const std::vector<Extended>& v) {
                          return EndTexts({std::sqrt(v[0]), std::sqrt(v[1])});
                      });
    }

    void Stopped() {
        WorkingStep step;
        step.What = "Вычисление характеристик прервано";
        // The exception was stored when the computation stopped, and throwing it again is the way
        // to reach its message. It is caught here, so it does not end the working.
        try {
            std::rethrow_exception(result_.Stopped);
        } catch (const std::exception& error) {
            // The explanation may be empty; the space before it is added only when there is
            // something to say.
            const std::string why = source_.Explain(error);
            step.Note = std::string(error.what()) + "." + (why.empty() ? "" : " " + why);
        } catch (...) {
            // For an exception not derived from std::exception there is no message to quote, so a
            // general one stands in its place.
            step.Note = "Ошибка вычисления.";
        }
        // Added to either message, because in both cases the rows before this step remain and the
        // later ones are absent.
        step.Note += " Следующие характеристики не вычислены.";
        steps_.push_back(std::move(step));
    }

    const CharacteristicsSource& source_;
    const CharacteristicsResult& result_;
    // A copy taken at construction, used for the sums and the variance.
    CentralMoments moments_;
    // The number of observations. For a grouped series it is the total of the frequencies and not
    // the number of terms, which is source_.Terms.
    std::int64_t n_;
    std::string w_; // "·n_{i}" after each term of a grouped sum
    // The value texts of the table, one for each entry of result_.Items and in the same order.
    std::vector<std::string> cells_;
    std::vector<WorkingStep> steps_;
    mutable bool roundedValues_ = false; // a value of the sample shown in a sum is rounded
};

} // namespace

std::vector<WorkingStep> working::CharacteristicsSteps(const CharacteristicsSource& source,
                                                       const CharacteristicsResult& result) {
    // The builder lives only for this expression, which its references to both arguments allow;
    // the steps are moved out before it goes.
    return StepsOfCharacteristics(source, result).Steps();
}

// Describes a raw sample to the step builder: one term for each value, each with weight 1.
// IntervalHolding is not set, so the quantiles are worked out from the order statistics.
WorkingSection CharacteristicsWorking(const TSampleStats& stats, double alpha,
                                      const Conventions& conventions) {
    // Made before the try block, so that the section has its topic and title even when nothing can
    // be computed.
    WorkingSection section{
        WorkingTopic::Characteristics, WorkingTitle(WorkingTopic::Characteristics), {}};
    try {
        // Failures take two ways: one after some rows is kept in result.Stopped and becomes the
        // last step, while one thrown from here leads to the handler below, which makes a section
        // of a single step.
        const CharacteristicsResult result = Characteristics(stats, alpha, conventions);
        CharacteristicsSource source;
        source.SampleSize = stats.SampleSize;
        source.Terms = stats.SampleSize;
        // Captures `stats` by reference, which is enough because the source does not leave this
        // function. The index is from 1, as in x(1)..x(n).
        source.TermValue = [&stats](std::int64_t i) {
            return X(stats, static_cast<std::int32_t>(i));
        };
        source.TermWeight = [](std::int64_t) { return std::int64_t{1}; };
        // The terms of a raw sample are its order statistics, so one function serves both the sums
        // and the quantiles.
        source.Ordered = source.TermValue;
        // A function and not a ready vector: the histogram is counted only when the modal interval
        // or the mode asks for it, which a sample without spread does not.
        source.Counts = [&stats] { return EqualIntervalCounts(stats); };
        source.Moments = SampleMoments(stats);
        source.Explain = [&stats](const std::exception& error) {
            return FailureExplanation(stats, BuilderKind::Characteristics, error);
        };
        section.Steps = working::CharacteristicsSteps(source, result);
    } catch (const std::exception& error) {
        // The table could not be formed at all (a sum of squares beyond a double).
        WorkingStep step;
        // This step stands alone in the section, in place of the whole list, since there is no
        // table whose rows could be explained.
        step.What = "Числовые характеристики не вычислены";
        const std::string why = FailureExplanation(stats, BuilderKind::Characteristics, error);
        step.Note = std::string(error.what()) + "." + (why.empty() ? "" : " " + why);
        section.Steps = {std::move(step)};
    }
    return section;
}

} // namespace pelor
