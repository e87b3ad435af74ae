// SPDX-License-Identifier: MIT
#include "sample_stats.h"
