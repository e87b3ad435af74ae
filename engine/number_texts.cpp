// SPDX-License-Identifier: MIT
#include "number_texts.h"
