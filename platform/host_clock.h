// SPDX-License-Identifier: GPL-3.0-or-later
// The host's clocks as the consoles on a real screen read them.
#pragma once

#include "platform/console.h"

namespace platform {

// Seconds on the steady clock: never jumps, never wraps at midnight.
double steadySeconds();
// Local time of day in seconds since midnight, with fractions.
double localTimeOfDay();
// Today's local date.
Date localDate();

}  // namespace platform
