#pragma once
// The posterior-subject pairs (subject word 158) checked when the subjects'
// data window opens.
namespace model {

// Visits the subjects from 0; a link is sound when its partner exists, is
// linked too, both carry the same bit 14 and different bits 15, and the
// partner links back. At the first unsound link error 4169 names the
// subject, both ends are unlinked and the scan starts again; it ends after
// a pass without one. Returns the number of unsound links found.
int CheckPosteriorSubjectLinks();

}  // namespace model
