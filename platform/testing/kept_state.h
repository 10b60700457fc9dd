#pragma once
// The state a test program keeps the same from one test to the next. After
// every test the test main clears the driver's scripts and records, takes the
// test printer away, lets go of the keys and buttons a script left held,
// releases the fixed clock and the file faults, takes away the files the test
// left beside the program and puts back those it changed: what a test leaves
// there never reaches the tests run after it.
#include <string>
#include <vector>

namespace platform::driver {

// Copies of the small files beside the program, taken before a test.
class KeptState {
 public:
  KeptState();
  // Clears the driver's scripts and records and puts the files back.
  void PutBack();

 private:
  struct KeptFile {
    std::string name;
    std::string bytes;
  };
  std::vector<KeptFile> files_;
  std::vector<std::string> names_;  // every entry of the program folder
};

}  // namespace platform::driver
