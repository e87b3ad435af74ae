// SPDX-License-Identifier: MIT
#include "ui_seams.h"
