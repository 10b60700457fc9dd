#pragma once
// A held primary button: whether it is down, and the wait of a held click.

namespace platform {

// The primary mouse button is down, as the window system or the last mouse
// event the program saw tells.
bool PrimaryButtonDown();

// Waits, handling what comes meanwhile, while the primary mouse button stays
// down: true as soon as it has been down for more than 200 milliseconds (a
// held click repeats), false when it is let go earlier or is not down.
bool WaitButtonHeld();

}  // namespace platform
