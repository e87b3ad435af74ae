// SPDX-License-Identifier: MIT
#include "error_report.h"
