// SPDX-License-Identifier: MIT
#include "equal_probability.h"
