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
// Its text, as the shell's ClipboardText gives it: false (text untouched) when it holds none.
bool readTestClipboard(std::string& text);
// Puts text on it; true.
bool writeTestClipboard(std::string const& text);
void installTestClipboard();
void removeTestClipboard();

}  // namespace testsupport
