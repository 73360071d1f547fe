// The tests' clipboard behind the platform seam's hook.
#include "tests/support/clipboard.h"

#include "core/platform.h"

namespace testsupport {

TestClipboard& testClipboard()
{
    static TestClipboard clipboard;
    return clipboard;
}

namespace {

bool setText(char const* text)
{
    testClipboard().text = text;
    testClipboard().held = true;
    return true;
}

bool getText(std::string& text)
{
    text = testClipboard().text;
    return testClipboard().held;
}

platform::ClipboardHook const hook = {setText, getText};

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
