// SPDX-License-Identifier: MIT
#pragma once

// The titles of the program and of what it shows: the windows and the lab report read them here,
// so that a chart or table carries one name on the screen and on paper. UTF-8.

namespace pelor {

/// The program's name: the task bar's text, the report's first line.
inline constexpr char kProgramName[] = "Пелор_9";
/// What the program does: the main window's title, the report's title.
inline constexpr char kProgramTitle[] = "Расчет параметров одномерной выборки";

inline constexpr char kSeriesTitle[] = "Вариационный ряд";
inline constexpr char kDistributionFunctionTableTitle[] = "Значения функции распределения";
inline constexpr char kEqualIntervalTableTitle[] =
    "Таблица для построения равноинтервальной гистограммы";
inline constexpr char kEqualProbabilityTableTitle[] =
    "Таблица для построения равновероятностной гистограммы";
inline constexpr char kCharacteristicsTitle[] = "Числовые характеристики";

inline constexpr char kDistributionChartTitle[] = "Эмпирическая функция распределения";
inline constexpr char kEqualIntervalChartTitle[] = "Равноинтервальная гистограмма";
inline constexpr char kEqualProbabilityChartTitle[] = "Равновероятностная гистограмма";
/// The accumulated relative frequencies at the ends of an interval series, joined straight: what
/// stands for the distribution function where the values within an interval are not known.
inline constexpr char kOgiveChartTitle[] = "Кумулята (накопленные относительные частоты)";

} // namespace pelor
