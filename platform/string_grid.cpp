// SPDX-License-Identifier: MIT
#include "string_grid.h"
