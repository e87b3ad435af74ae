// SPDX-License-Identifier: MIT
#include "sample_file.h"
