// The tests' clipboard behind the platform seam's hook.
#include "tests/support/clipboard.h"

#include "core/codepage.h"
#include "core/platform.h"

namespace testsupport {

// Keeps one in-memory clipboard and offers it to the platform layer through a hook of two
// functions. A read gives the Unicode text when there is one, converted by codepage::fromUtf16,
// and the byte text otherwise. A plain write therefore clears the Unicode text, which would hide
// the new one. Installing empties the clipboard before it sets the hook.
TestClipboard& testClipboard()
{
    static TestClipboard clipboard;
    return clipboard;
}

bool readTestClipboard(std::string& text)
{
    unsigned refused = 0;
    std::string read;
    if (!readTestClipboard(read, refused))
        return false;
    // The caller's text is set only after a successful read, so a failed conversion cannot leave
    // part of a text in it.
    text = read;
    return true;
}

bool readTestClipboard(std::string& text, unsigned& refused)
{
    refused = 0;
    TestClipboard const& clip = testClipboard();
    if (!clip.held)
        return false;
    if (clip.unicode.empty()) {
        text = clip.text;
        return true;
    }
    return codepage::fromUtf16(clip.unicode.data(), clip.unicode.size(), text, refused);
}

void putTestClipboardUnicode(std::u16string const& text)
{
    testClipboard().unicode = text;
    testClipboard().held = true;
}

bool writeTestClipboard(std::string const& text)
{
    testClipboard().text = text;
    testClipboard().unicode.clear();
    testClipboard().held = true;
    return true;
}

namespace {

bool setText(char const* text) { return writeTestClipboard(text); }
bool getText(std::string& text, unsigned& refused) { return readTestClipboard(text, refused); }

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
