// SPDX-License-Identifier: MIT
// The results of grouped_results.h are built in grouped_estimates.cpp, grouped_histograms.cpp,
// grouped_distribution.cpp and grouped_criteria.cpp.
#include "grouped_results.h"
