#pragma once
// Scripted input lets its modifiers go, as the user's hand does: a key or a
// click given with Shift, Control or Alt is followed by their release, so
// that nothing after it is taken for a Shift-, Ctrl- or Alt- action.
#include "platform/types.h"

class QWidget;

namespace platform::driver {

// At once: the widget gets the releases of the modifier keys `released`
// (mod:: bits) while `held` stay down; the window layer and Qt's keyboard
// record then hold `held` only.
void ReleaseModifiers(QWidget* widget, unsigned released, unsigned held = 0);
// The same, once the input queued before it has been handled together with
// what its handling posted (a key hook's command sees the modifiers held).
void QueueModifierRelease(QWidget* widget, unsigned released, unsigned held = 0);

// Lets go of every modifier key and mouse button a script left held, on a
// stand-in widget: nothing after it is taken for a held key or a held click.
void LetGoOfHeldInput();

// Qt's modifier flags (as an int) of mod:: bits of Shift, Control and Alt.
int QtModifierFlags(unsigned modifiers);

}  // namespace platform::driver
