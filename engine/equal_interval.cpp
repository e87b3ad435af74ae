// SPDX-License-Identifier: MIT
#include "equal_interval.h"
