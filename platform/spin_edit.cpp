// SPDX-License-Identifier: MIT
#include "spin_edit.h"
