/*
 * Turns a frame rate into milliseconds by dividing in doubles, so a rate of zero gives infinity
 * rather than an integer division fault.
 */
#include "core/tick_interval.h"

#include "core/number_conversion.h"

namespace taliro::core {

std::int32_t tickInterval(std::int32_t framesPerSecond) {
  return toInt32(1000.0 / framesPerSecond);
}

}  // namespace taliro::core
