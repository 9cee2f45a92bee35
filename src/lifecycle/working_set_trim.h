#pragma once
// Every few seconds the player gives as much of its resident memory back as it can: on Linux the pages of
// the mapped recording (they stay in the page cache, so the next start needs no disk) and the free heap,
// on Windows its working set. One timer, started once when the main window has been created, bound to
// that window: a toolkit timer on Linux, the system's timer (bound late, like the trim) on Windows.
#include <cstdint>

namespace taliro::lifecycle {

inline constexpr int defaultTrimPeriod = 3000;  // milliseconds
inline constexpr int minimumTrimPeriod = 1000;  // a shorter request gets the default

// The period the timer runs at for a request.
int trimPeriod(int requestedPeriod, bool periodGiven);

// Starts (or restarts) the trimming timer for the window; non-zero when the timer runs, 0 when no timer
// could be bound (no window handle, or the system made none).
int startWorkingSetTrim(std::uintptr_t windowHandle, int requestedPeriod, bool periodGiven);

// A tick: trims while the window it was started for is still there.
void onTrimTimer();

// One trim request; its outcome does not matter, the next tick tries again.
void trimWorkingSet();

}  // namespace taliro::lifecycle
