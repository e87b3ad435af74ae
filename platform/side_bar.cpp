// SPDX-License-Identifier: MIT
#include "side_bar.h"
