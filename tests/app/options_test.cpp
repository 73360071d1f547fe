// Window options of the real application object: stay on top with its check
// mark and window word, start with Windows and its Run value, the shadow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RegistryBox.h"
#include "core/cmdlineopt.h"
#include "core/registry.h"
#include "tests/app/support/calc.h"
#include "tests/support/msgbox.h"

namespace {

// Drives the application object from testCalc() through its window options and checks the effect
// where Windows keeps it: the menu's check marks, the window's styles and extra word, and the
// current user's registry, along with the message boxes in testsupport::shownBoxes(). The fixture
// gives a test its own window and popup menu, with both options off and the box list emptied, and
// takes them away afterwards. The application object, the Run key and the box list outlast a test,
// so a change to them reaches the next test unless it is undone.
std::string text(XString const& s) { return s.c_str() ? s.c_str() : ""; }

// Hands each message to the system's default handling, so the test window adds no behaviour of its
// own.
LRESULT CALLBACK plainProcedure(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// A window with the program's two extra bytes, and the program's popup menu.
class Options : public testing::Test {
protected:
    // The window and the menu come first because StayOnTop and SetAutostart need the menu: without
    // it they change nothing and show an error box. A failed ASSERT here skips the test body, but
    // TearDown still runs.
    void SetUp() override
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = plainProcedure;
        // Room for the word that the tests read with GetWindowWord(window, 0); without it the read
        // would fail and give 0.
        wc.cbWndExtra = 2;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KQOptionsTest";
        // The class stays registered after the first test, so in a later one this call fails and
        // CreateWindowA uses the class already there.
        RegisterClassA(&wc);
        window = CreateWindowA("KQOptionsTest", "KQOptionsTest", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ASSERT_TRUE(window);
        testCalc().SetWindow(window);
        ASSERT_TRUE(testCalc().CreatePopupMenu());
        testCalc().SetSkinName("Default");
        // Clears a value left by a run that ended before its TearDown.
        removeRunValue();
        // Both options off, their marks clear.
        testCalc().StayOnTop(false);
        testCalc().SetAutostart(false);
        ASSERT_FALSE(testCalc().IsStayOnTop());
        ASSERT_FALSE(testCalc().IsAutostart());
        testsupport::shownBoxes().clear();
    }
    // The Run value goes first because it would outlive the process: a test stopped by a failed
    // ASSERT would otherwise leave the test program starting with Windows. The object gives up its
    // menu and window handle before the window is destroyed, so it keeps no dead handle.
    void TearDown() override
    {
        removeRunValue();
        testCalc().DestroyPopupMenu();
        testCalc().SetWindow(nullptr);
        DestroyWindow(window);
    }
    // Deletes only when the key opens and holds the value, so it can be called at any time, also
    // twice in a row.
    static void removeRunValue()
    {
        TRegistry reg;
        reg.SetRoot(HKEY_CURRENT_USER);
        if (reg.OpenKey(autostartRegKey, false) && reg.ValueExists(appTitle))
            reg.DeleteValue(appTitle);
    }
    // Gives an empty string when the key does not open as well as when there is no text to read,
    // so a comparison with "" does not tell the two apart.
    static std::string runValue()
    {
        TRegistry reg;
        reg.SetRoot(HKEY_CURRENT_USER);
        return reg.OpenKey(autostartRegKey, false) ? text(reg.ReadString(appTitle)) : "";
    }
    // GetMenuState gives -1 for a missing item, which has the MF_CHECKED bit set too. The item
    // must therefore be in the menu; the tests that remove items do not ask.
    bool checked(UINT id) const { return (GetMenuState(testCalc().PopupMenu(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    bool topmost() const { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

    HWND window = nullptr;
};

TEST_F(Options, StayOnTopSwitchesMarkBandAndWindowWord)
{
    testCalc().StayOnTop(true);
    EXPECT_TRUE(testCalc().IsStayOnTop());
    EXPECT_TRUE(checked(cmdStayOnTop));
    EXPECT_TRUE(topmost());
    EXPECT_EQ(1, GetWindowWord(window, 0));
    testCalc().StayOnTop(false);
    EXPECT_FALSE(testCalc().IsStayOnTop());
    EXPECT_FALSE(checked(cmdStayOnTop));
    EXPECT_FALSE(topmost());
    EXPECT_EQ(0, GetWindowWord(window, 0));
    testCalc().StayOnTop(false);  // clearing a clear mark leaves it clear
    EXPECT_FALSE(checked(cmdStayOnTop));
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

// The two setters stop at the missing menu, before the window or the registry is touched, and show
// one box apiece, hence two.
TEST_F(Options, WithoutPopupMenuNothingChanges)
{
    testCalc().DestroyPopupMenu();
    testCalc().StayOnTop(true);
    testCalc().SetAutostart(true);
    EXPECT_FALSE(testCalc().IsStayOnTop());
    EXPECT_FALSE(topmost());
    EXPECT_FALSE(testCalc().IsAutostart());
    EXPECT_EQ("", runValue());
    ASSERT_EQ(2u, testsupport::shownBoxes().size());
    for (auto const& box : testsupport::shownBoxes()) {
        EXPECT_EQ("Error getting popup menu!", box.text);
        EXPECT_EQ("VI Zodidaviva Error!", box.caption);
        EXPECT_EQ(window, box.owner);
    }
}

// The menu is there but its items are not, so the calls get past the menu check and fail on
// reading the item. The caption differs from the missing menu's, and the text is not compared.
TEST_F(Options, AnItemThatDoesNotReadGivesTheSystemErrorOwnedByTheWindow)
{
    ASSERT_TRUE(DeleteMenu(testCalc().PopupMenu(), cmdStayOnTop, MF_BYCOMMAND));
    ASSERT_TRUE(DeleteMenu(testCalc().PopupMenu(), cmdAutostart, MF_BYCOMMAND));
    testCalc().StayOnTop(true);
    testCalc().SetAutostart(true);
    EXPECT_FALSE(testCalc().IsStayOnTop());
    EXPECT_FALSE(testCalc().IsAutostart());
    EXPECT_EQ("", runValue());
    ASSERT_EQ(2u, testsupport::shownBoxes().size());
    for (auto const& box : testsupport::shownBoxes()) {
        EXPECT_EQ("VI Zodidaviva", box.caption);
        EXPECT_EQ(unsigned(MB_OK | MB_ICONERROR), box.flags);
        EXPECT_EQ(window, box.owner);
    }
}

// The skin name holds a space on purpose: without the quotes, My Skin would break into two
// arguments.
TEST_F(Options, StartWithWindowsWritesTheRunningProgramAndSkinQuoted)
{
    testCalc().SetSkinName("My Skin");
    testCalc().SetAutostart(true);
    EXPECT_TRUE(testCalc().IsAutostart());
    EXPECT_TRUE(checked(cmdAutostart));
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string const value = runValue();
    EXPECT_EQ("\"" + std::string(exe) + "\" --skinname=\"My Skin\" --tray", value);
    // The program's own command-line reader takes it apart as meant.
    std::string line = value;
    // The reader takes a pointer to writable characters, so it gets a copy; line lives until after
    // the options are swapped back.
    auto options = std::make_unique<TCmdLineOptions>(&line[0]);
    EXPECT_TRUE(options->haveOption("--tray"));
    ASSERT_NE(nullptr, options->getOptionValue("--skinname"));
    // The reader leaves the quotes on the value; SkinNameOption() below gives the name without
    // them.
    EXPECT_STREQ("\"My Skin\"", options->getOptionValue("--skinname"));
    // ... and the start from it loads the skin by its bare name.
    std::unique_ptr<TCmdLineOptions> kept = testCalc().SwapOptions(std::move(options));
    EXPECT_EQ(std::string("My Skin"), testCalc().SkinNameOption().c_str());
    testCalc().SwapOptions(std::move(kept));

    testCalc().SetAutostart(false);
    EXPECT_FALSE(testCalc().IsAutostart());
    EXPECT_FALSE(checked(cmdAutostart));
    EXPECT_EQ("", runValue());
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

// The value vanishes while the mark is still set. Turning the option off must still clear the
// mark, and without a box.
TEST_F(Options, StartWithWindowsTurnsOffWhenTheValueWasRemovedElsewhere)
{
    testCalc().SetAutostart(true);
    ASSERT_TRUE(checked(cmdAutostart));
    removeRunValue();
    testCalc().SetAutostart(false);
    EXPECT_FALSE(testCalc().IsAutostart());
    EXPECT_FALSE(checked(cmdAutostart));
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

TEST_F(Options, StartWithWindowsWithoutRunKeyChangesNothing)
{
    HKEY run = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, autostartRegKey, 0, KEY_READ, &run));
    DWORD values = 0, keys = 0;
    RegQueryInfoKeyA(run, nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(run);
    // This is the user's real Run key, so it is deleted only when it has neither values nor
    // subkeys. SetUp has already removed the program's own value.
    if (values != 0 || keys != 0)
        GTEST_SKIP() << "the Run key holds other entries";
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_CURRENT_USER, autostartRegKey));
    testCalc().SetAutostart(true);
    EXPECT_FALSE(testCalc().IsAutostart());
    EXPECT_FALSE(checked(cmdAutostart));
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    HKEY made = nullptr;
    // Puts back the key that was there when the test began.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, autostartRegKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                             &made, nullptr));
    RegCloseKey(made);
}

TEST_F(Options, RefusedRegistryWritesAndDeletionsAreToldInASystemBox)
{
    char const* const key = "Software\\KQCalcOptionsTest";
    TRegistry reg;
    ASSERT_TRUE(reg.CreateKey(key));
    ASSERT_TRUE(reg.OpenKey(key, false));
    ASSERT_TRUE(reg.WriteString("Keep", "x"));
    ShowRegistryFailure(reg, false);  // nothing was refused
    HKEY readOnly = nullptr;
    ASSERT_EQ(0, regstore::open(HKEY_CURRENT_USER, key, false, &readOnly));
    // From here reg works through a handle opened for reading, so the registry itself refuses the
    // write and the deletion with error 5, access denied.
    reg.ChangeKey(readOnly, key);
    // The wording depends on the language of Windows, so it is fetched rather than spelled out.
    std::string const denied = text(regstore::errorText(ERROR_ACCESS_DENIED));
    ASSERT_FALSE(denied.empty());

    ASSERT_FALSE(reg.WriteString("New", "y"));
    ShowRegistryFailure(reg, false);
    ASSERT_FALSE(reg.DeleteValue("Keep"));
    // The second argument chooses the form of the box: true gives the caption GetLastError and the
    // bare text, false gives Registry! and a line with the code.
    ShowRegistryFailure(reg, true);
    ASSERT_FALSE(reg.DeleteValue("Missing"));  // refused before the store: no box
    ShowRegistryFailure(reg, true);

    reg.CloseKey();
    ASSERT_EQ(0, RegDeleteKeyA(HKEY_CURRENT_USER, key));
    auto const& boxes = testsupport::shownBoxes();
    // Four calls give two boxes, since the first had no failure to tell and the last no refusal
    // from the store.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Registry!", boxes[0].caption);
    EXPECT_EQ(denied + "\nRes code = 5", boxes[0].text);
    EXPECT_EQ("GetLastError", boxes[1].caption);
    EXPECT_EQ(denied, boxes[1].text);
    for (auto const& box : boxes) {
        EXPECT_EQ(unsigned(MB_OK | MB_ICONERROR), box.flags);
        EXPECT_EQ(nullptr, box.owner);
    }
}

TEST_F(Options, ShadowOnlyOnWindowsXp)
{
    OSVERSIONINFOA v = {};
    v.dwOSVersionInfoSize = sizeof v;
    ASSERT_TRUE(GetVersionExA(&v));
    // Version 5.1 is Windows XP, where the shadow may well appear, so the test has nothing to
    // check there.
    if (v.dwMajorVersion == 5 && v.dwMinorVersion == 1)
        GTEST_SKIP() << "runs on Windows XP";
    testCalc().SetWindowShadow(true);
    EXPECT_FALSE(testCalc().HasShadow());
    EXPECT_EQ(0u, GetClassLongA(window, GCL_STYLE) & CS_DROPSHADOW);
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

}  // namespace
