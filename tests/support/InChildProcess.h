#pragma once

// Runs the running test alone again in a child process of the test program,
// so that a case that ends the program (a crash, an abort) fails that case
// only and never the rest of the run. In the child it answers true and the
// case goes on; in the test's own process it waits for the child, fails the
// case with the child's output when the child failed or did not end normally,
// and answers false:
//
//   TEST_P(SecondRefusalTest, ...) {
//       if (!InChildProcess()) return;
//       SeededProgram program; ...
//   }
bool InChildProcess();
