// A clipboard of the tests' own in place of the system's.
#pragma once

#include <string>

namespace testsupport {

// While installed, the code under test reads and writes this clipboard.
struct TestClipboard {
    std::string text;
    bool held = false;  // whether it holds a text
};
TestClipboard& testClipboard();
void installTestClipboard();
void removeTestClipboard();

}  // namespace testsupport
