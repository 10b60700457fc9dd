#pragma once
// The wait of a held click.

namespace platform {

// Waits, handling what comes meanwhile, while the primary mouse button stays
// down: true as soon as it has been down for more than 200 milliseconds (a
// held click repeats), false when it is let go earlier or is not down.
bool WaitButtonHeld();

}  // namespace platform
