#pragma once
// The smallest distances a teacher's week keeps between two classes with one
// group in a half day ("Dist.Cl.Gr.Ses."), as the reports measure them.
namespace generator {

constexpr int kNoDistance = 15;

// EvalDistClassesGroupSession: (smallest distance between classes where
// another teacher shares the group << 4) + smallest distance between classes
// the teacher alone gives the group; 15 where no such pair exists. Adjacent
// classes stand at 0, across a pause at 1, n counted periods apart at n.
int EvalDistClassesGroupSession(int teacher);

}  // namespace generator
