/*
 * Settles the period of the trim timer for the platforms' startWorkingSetTrim.
 */
#include "lifecycle/working_set_trim.h"

namespace taliro::lifecycle {

int trimPeriod(int requestedPeriod, bool periodGiven) {
  // A given 100 is under the minimum and yields 3000; exactly 1000 is kept.
  return periodGiven && requestedPeriod >= minimumTrimPeriod ? requestedPeriod : defaultTrimPeriod;
}

}  // namespace taliro::lifecycle
