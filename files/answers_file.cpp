// SPDX-License-Identifier: MIT
#include "answers_file.h"

#include "input_file.h"
#include "utf8.h"

#include <map>

namespace pelor {
// Turns the bytes of an answers file into key and number texts, cutting one line at a time off the
// front of the view. Checks run from the line's shape to its key, its value and then duplicates,
// and the first failure throws, so no partial list is returned. Reading from disk only fills a
// buffer and hands it to the same parser.
std::vector<StudentAnswer> ParseAnswersBytes(std::string_view bytes) {
    if (bytes.size() > kMaxAnswersFileBytes) {
        throw EAnswersFile(0, "файл ответов слишком велик: больше 1 МиБ");
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    std::vector<StudentAnswer> answers;
    std::map<std::string, int, std::less<>> lineOf;
    int number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without LF gives npos, and npos + 1 would wrap to 0, removing nothing and
        // looping forever.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        line = TrimBlanks(line);
        if (line.empty()) {
            continue;
        }
        // Only the first "=" splits, so "a = 1 = 2" gives the value "1 = 2".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            throw EAnswersFile(number, "нужно «ключ = значение», а не " + QuotedForMessage(line));
        }
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        const std::string_view value = TrimBlanks(line.substr(equals + 1));
        if (key.empty()) {
            throw EAnswersFile(number, "нет ключа перед «=»");
        }
        if (!IsAnswerKey(key)) {
            throw EAnswersFile(number, "неизвестный ключ " + QuotedForMessage(key) +
                                           " (список ключей: pelor9 --check-keys)");
        }
        if (value.empty()) {
            throw EAnswersFile(number, "нет значения после «=»");
        }
        if (!IsAnswerNumber(value)) {
            throw EAnswersFile(number, "значение " + QuotedForMessage(value) + " — не число");
        }
        // For a repeated key emplace inserts nothing and returns the earlier entry, whose line
        // number the message quotes.
        const auto [previous, first] = lineOf.emplace(std::string(key), number);
        if (!first) {
            throw EAnswersFile(number, "ключ " + QuotedForMessage(key) + " уже был в строке " +
                                           std::to_string(previous->second));
        }
        answers.push_back({std::string(key), std::string(value)});
    }
    return answers;
}

std::vector<StudentAnswer> ReadAnswersFile(const std::string& path) {
    InputFile file(path);
    std::string bytes;
    // One byte more than allowed tells a file too large, whatever size it said it had.
    bytes.resize(kMaxAnswersFileBytes + 1);
    // Shrinks to the count read; otherwise the buffer would keep 1048577 bytes and even a short
    // file would be refused as too large.
    bytes.resize(file.read(bytes.data(), bytes.size()));
    return ParseAnswersBytes(bytes);
}

} // namespace pelor
