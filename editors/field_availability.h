#pragma once
// Whether a field applies now: some fields mean nothing in the school as it
// is (no incompatible hours defined, one shift only) or in the
// single-element data window.
namespace editors {

// Whether a field does not apply now (its control is greyed).
bool IsFieldUnavailable(int kind, int code);

}  // namespace editors
