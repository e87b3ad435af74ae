// SPDX-License-Identifier: MIT
#include "distribution_function.h"
