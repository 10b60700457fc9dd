#pragma once
// The keys of the Poner/Cambiar, refill and preference-reduction phases:
// they step the fields of the run parameter set that the running search
// reads (its tries, times, restarts and gap raises) and redraw their items.
namespace runs {

// A key pressed while no gap remover runs and a phase switch is on.
void HandlePhaseKey(int key, unsigned modifiers);

// "G - Máximo núm. prof. 1 hueco más" back to 0 when above it, with the
// run's copy, its conditions line and (in Poner/Cambiar) its item; the gap
// limits are recomputed.
void ClearOneMoreGapTeachers();

// The bits of the run parameter set that keys and clicks turn over, each
// with its item redrawn.
void ToggleRunByteBits(int byteField, int bits, int item);

}  // namespace runs
