// A clipboard of the tests' own in place of the system's.
#pragma once

#include <string>

namespace testsupport {

// While installed, the code under test reads and writes this clipboard.
struct TestClipboard {
    std::string text;
    bool held = false;  // whether it holds a text
    // A text as another program puts it, in Unicode: when not empty it is
    // what is held, read as the system's clipboard is read (core/codepage.h).
    std::u16string unicode;
};
TestClipboard& testClipboard();
// Its text, as the shell's ClipboardText gives it: false (text untouched) when it holds none.
bool readTestClipboard(std::string& text);
// The same with the code of a character refused (0 for none), as platform::clipboardText.
bool readTestClipboard(std::string& text, unsigned& refused);
// Holds the Unicode text another program put there.
void putTestClipboardUnicode(std::u16string const& text);
// Puts text on it; true.
bool writeTestClipboard(std::string const& text);
void installTestClipboard();
void removeTestClipboard();

}  // namespace testsupport
