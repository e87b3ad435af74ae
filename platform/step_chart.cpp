// SPDX-License-Identifier: MIT
#include "step_chart.h"
