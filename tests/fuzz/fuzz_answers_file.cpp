// SPDX-License-Identifier: MIT
// Arbitrary bytes as an answers file: the reader either refuses them, naming a line that exists
// (or none, for a file too large), or delivers what a plain line-by-line reading of the format
// delivers: every answer a known key and a number, no key twice, written out again and read back
// the same. The check then judges every answer it delivered, in the file's order, with a verdict
// whose words agree with it.
#include "answer_check.h"
#include "answers_file.h"

#include "characteristics.h"
#include "sample_stats.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The lines that carry an answer, by the plain reading: comment cut, blanks trimmed, not empty.
std::vector<std::string> AnswerLines(std::string_view bytes, int& lines) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    std::vector<std::string> out;
    lines = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        ++lines;
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = Trimmed(line.substr(0, line.find('#')));
        if (!line.empty()) {
            out.emplace_back(line);
        }
        start = end + 1;
    }
    return out;
}

pelor::TSampleStats Worked() {
    pelor::TSampleStats stats;
    pelor::LoadSample(stats, 10, {"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"});
    return stats;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    const std::vector<std::string> answerLines = AnswerLines(bytes, lines);
    std::vector<pelor::StudentAnswer> answers;
    try {
        answers = pelor::ParseAnswersBytes(bytes);
    } catch (const pelor::EAnswersFile& refused) {
        if (refused.Line == 0) {
            Check(size > pelor::kMaxAnswersFileBytes);
            return 0;
        }
        Check(refused.Line >= 1 && refused.Line <= lines);
        Check(std::string_view(refused.what())
                  .starts_with("строка " + std::to_string(refused.Line) + ": "));
        return 0;
    }
    Check(answers.size() == answerLines.size());
    std::set<std::string> keys;
    std::string again;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const pelor::StudentAnswer& answer = answers[i];
        Check(pelor::IsAnswerKey(answer.Key));
        Check(pelor::IsAnswerNumber(answer.Text));
        Check(keys.insert(answer.Key).second);
        // The line is the key, "=", the value, with blanks around them only.
        const std::string_view line = answerLines[i];
        const std::size_t equals = line.find('=');
        Check(equals != std::string_view::npos);
        Check(Trimmed(line.substr(0, equals)) == answer.Key);
        Check(Trimmed(line.substr(equals + 1)) == answer.Text);
        again += answer.Key + "=" + answer.Text + "\r\n";
    }
    const std::vector<pelor::StudentAnswer> back = pelor::ParseAnswersBytes(again);
    Check(back.size() == answers.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        Check(back[i].Key == answers[i].Key && back[i].Text == answers[i].Text);
    }

    static const pelor::AnswerCheck check(Worked(), pelor::TheoreticalLaw::Normal,
                                          pelor::DefaultSignificanceLevel);
    const std::vector<pelor::AnswerJudgement> judged = check.judge(answers);
    Check(judged.size() == answers.size());
    for (std::size_t i = 0; i < judged.size(); ++i) {
        Check(judged[i].Key == answers[i].Key);
        const std::string text = pelor::JudgementText(judged[i]);
        switch (judged[i].Verdict) {
        case pelor::AnswerVerdict::Right:
            Check(text == "верно");
            break;
        case pelor::AnswerVerdict::RightWithinRounding:
            Check(text.starts_with("верно с точностью округления: "));
            break;
        case pelor::AnswerVerdict::Wrong:
            Check(text.starts_with("неверно: ") && !judged[i].Explanation.empty());
            break;
        }
    }
    return 0;
}
