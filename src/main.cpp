/*
 * Process entry, which hands control to the player for good.
 */
#include "lifecycle/start_program.h"

int main() {
  // runPlayer does not return, so no exit status passes through here.
  return taliro::lifecycle::runPlayer();
}
