// The tests' clipboard behind the platform seam's hook.
#include "tests/support/clipboard.h"

#include "core/platform.h"

namespace testsupport {

TestClipboard& testClipboard()
{
    static TestClipboard clipboard;
    return clipboard;
}

bool readTestClipboard(std::string& text)
{
    if (!testClipboard().held)
        return false;
    text = testClipboard().text;
    return true;
}

bool writeTestClipboard(std::string const& text)
{
    testClipboard().text = text;
    testClipboard().held = true;
    return true;
}

namespace {

bool setText(char const* text) { return writeTestClipboard(text); }

platform::ClipboardHook const hook = {setText, readTestClipboard};

}  // namespace

void installTestClipboard()
{
    testClipboard() = TestClipboard();
    platform::setClipboardHook(&hook);
}

void removeTestClipboard()
{
    platform::setClipboardHook(nullptr);
}

}  // namespace testsupport
