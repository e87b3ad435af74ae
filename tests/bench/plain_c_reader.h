// SPDX-License-Identifier: MIT
// The yardstick the file benchmarks compare against: one fread of the whole file, then strtod on
// every line, keeping the values of the lines that hold a number and nothing else.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace pelor::bench {

/// Reads the file as described above; returns how many numbers it kept.
inline std::size_t PlainCReadNumbers(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    char* buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
    const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), file);
    std::fclose(file);
    buffer[got] = '\0';
    std::vector<double> values;
    char* p = buffer;
    char* const end = buffer + got;
    while (p < end) {
        char* lineEnd = static_cast<char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lineEnd == nullptr) {
            lineEnd = end;
        }
        *lineEnd = '\0';
        char* rest = nullptr;
        const double value = std::strtod(p, &rest);
        if (rest != p) {
            while (*rest == ' ' || *rest == '\r') {
                ++rest;
            }
            if (*rest == '\0') {
                values.push_back(value);
            }
        }
        p = lineEnd + 1;
    }
    benchmark::DoNotOptimize(values.data());
    std::free(buffer);
    return values.size();
}

} // namespace pelor::bench
