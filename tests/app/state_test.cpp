// The state file of the real application object: its folder, settings,
// variables and stack written at exit and read at start, defaults for what
// is missing, damaged files kept and reported, failed saves reported. The
// round trips of every kind of value are the core's (tests/calc/state_roundtrip_test.cpp).
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/registry.h"
#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "modes/THistory.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcRPN.h"
#include "tests/app/support/calc.h"
#include "tests/app/support/window.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/bytefiles.h"
#include "tests/support/msgbox.h"

namespace {

char const* const shellFolders = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string text(XString const& s) { return s.c_str() ? s.c_str() : ""; }

std::string fullPath(char const* relative)
{
    char buf[MAX_PATH];
    DWORD n = GetFullPathNameA(relative, MAX_PATH, buf, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(buf) : std::string(relative);
}

using testsupport::readAll;
using testsupport::writeAll;

bool exists(std::string const& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The application-data value of the registry pointed at a folder of the test,
// and put back afterwards.
class StateFile : public testing::Test {
protected:
    void SetUp() override
    {
        TRegistry reg;
        reg.SetRoot(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(shellFolders, false));
        hadValue = reg.ValueExists("AppData");
        savedValue = text(reg.ReadString("AppData"));
        base = fullPath("state_test_appdata");
        CreateDirectoryA(base.c_str(), nullptr);
        ASSERT_TRUE(reg.WriteString("AppData", base.c_str()));
        folder = base + "\\VI Zodidaviva";
        file = folder + "\\kqcalc.xml";
        clean();

        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        // The engine and the screens as the program makes them, but the
        // interpreter works the stack only beside the algebraic screen.
        variables = testCalc().Core().CreateVariables();
        stack = testCalc().Core().CreateStack(1024);
        testCalc().Core().CreateInter();
        testCalc().Core().CreateScreens();
        rpn = testCalc().Core().RPN();
        testCalc().Core().setActiveObject(rpn);
        rpn->Activate();
        testCalc().SetSize(100, 80);
        resetSettings();
        testsupport::shownBoxes().clear();
    }
    void TearDown() override
    {
        testCalc().Core().setActiveObject(nullptr);
        clean();
        RemoveDirectoryA(base.c_str());
        TRegistry reg;
        reg.SetRoot(HKEY_CURRENT_USER);
        if (reg.OpenKey(shellFolders, false)) {
            if (hadValue)
                reg.WriteString("AppData", savedValue.c_str());
            else
                reg.DeleteValue("AppData");
        }
    }
    void clean()
    {
        for (char const* suffix : {"", ".damaged", ".2.damaged", ".3.damaged", ".tmp"})
            DeleteFileA((file + suffix).c_str());
        RemoveDirectoryA((file + ".tmp").c_str());
        RemoveDirectoryA((file + ".damaged.tmp").c_str());
        RemoveDirectoryA(folder.c_str());
    }
    static void resetSettings()
    {
        testCalc().SetPlace(0, 0, false);
        testCalc().Core().SetWorkingMode(noModeName);
        testCalc().Core().SetPrecision(5);
        testCalc().Core().SetAngleMeasure(amRad);
        testCalc().Core().SetDisplayFormat(0);
    }
    std::string header(int section) { return text(lcd->headers.at(section - 1)->text); }

    bool hadValue = false;
    std::string savedValue, base, folder, file;
    lcdtest::LcdPtr lcd = lcdtest::LcdPtr(nullptr, nullptr);
    // The core's.
    atomstack* stack = nullptr;
    atomlist* variables = nullptr;
    TCalcRPN* rpn = nullptr;
};

TEST_F(StateFile, PathComesFromTheRegistryElseFromTheSystem)
{
    EXPECT_EQ(base, text(testCalc().GetStatePath()));
    TRegistry reg;
    reg.SetRoot(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(shellFolders, false));
    ASSERT_TRUE(reg.DeleteValue("AppData"));
    char system[MAX_PATH] = "";
    ASSERT_EQ(S_OK, SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, system));
    std::string const path = text(testCalc().GetStatePath());
    EXPECT_EQ(std::string(system), path);
    EXPECT_GT(path.size(), 3u);  // no drive root
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

TEST_F(StateFile, EverySettingVariablesAndStackComeBack)
{
    SetWindowPos(testCalc().Window(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    testCalc().SetPlace(testCalc().Left(), testCalc().Top(), true);
    testCalc().Core().SetWorkingMode("RPN");
    testCalc().Core().SetPrecision(9);
    testCalc().Core().SetAngleMeasure(amDeg);
    variables->addatom(new atom("\"a<b & \"c\"\""), "S", nullptr);
    variables->addatom(new atom(-9, aifOct), "N", nullptr);
    atomlist const& vars = *variables;
    atom const x(1e-20, aifDec);
    variables->replaceatom(0, new atom(x), "X", nullptr);
    stack->push(atom(123456789012345678.0, aifExp));
    stack->push(atom(-5, aifBin));
    stack->push(atom(0.25, aifDec));
    // Values pushed before the format was set keep their own when they are loaded.
    testCalc().Core().SetDisplayFormat(aifExp);
    ASSERT_TRUE(testCalc().SaveState());
    ASSERT_TRUE(exists(file));
    std::string const saved = readAll(file);
    EXPECT_NE(std::string::npos, saved.find("<Precision>9</Precision>"));
    EXPECT_NE(std::string::npos, saved.find("&lt;"));

    resetSettings();
    stack->clear();
    variables->clear();
    variables->addatom(new atom(0.0, aifDec), "X", nullptr);
    ASSERT_TRUE(testCalc().LoadState());
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    EXPECT_EQ(40, testCalc().Left());
    EXPECT_EQ(30, testCalc().Top());
    EXPECT_TRUE(testCalc().IsStayOnTop());
    EXPECT_EQ("RPN", text(testCalc().Core().ModeName()));
    EXPECT_EQ(9, stack->getprecision());
    EXPECT_EQ(amDeg, stack->getanglemeasure());
    EXPECT_EQ("Deg", header(hsAngle));
    EXPECT_EQ(aifExp, stack->getdisplayformat());
    ASSERT_EQ(3, vars.count());
    EXPECT_EQ(1e-20, double(*vars.getAtom(0)));
    EXPECT_STREQ("\"a<b & \"c\"\"", vars.getAtom(1)->getstring(12));
    EXPECT_EQ(-9, int(*vars.getAtom(2)));
    EXPECT_EQ(aifOct, vars.getAtom(2)->format());
    ASSERT_EQ(3, stack->count());
    EXPECT_EQ(0.25, double(stack->peek(0)));
    EXPECT_EQ(aifDec, stack->peek(0).format());
    EXPECT_EQ(-5, int(stack->peek(1)));
    EXPECT_EQ(aifBin, stack->peek(1).format());
    EXPECT_EQ(123456789012345678.0, double(stack->peek(2)));
    EXPECT_EQ(aifExp, stack->peek(2).format());
}

TEST_F(StateFile, PositionOffEveryScreenComesBack)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    writeAll(file, "<KQCalc><Position><Left>-5000</Left><Top>90000</Top></Position></KQCalc>");
    ASSERT_TRUE(testCalc().LoadState());
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    POINT const corner = {testCalc().Left(), testCalc().Top()};
    EXPECT_NE(nullptr, MonitorFromPoint(corner, MONITOR_DEFAULTTONULL));
    EXPECT_LE(testCalc().Top() + testCalc().Height(), work.bottom);
}

TEST_F(StateFile, DamagedFileStartsWithDefaultsTellsOnceAndIsKept)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string const damaged = "<KQCalc><Precision>9</Precision><Variables><Vari";
    writeAll(file, damaged);
    ASSERT_TRUE(testCalc().LoadState());
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    EXPECT_EQ("VI Zodidaviva Error!", testsupport::shownBoxes()[0].caption);
    EXPECT_NE(std::string::npos, testsupport::shownBoxes()[0].text.find("kqcalc.xml.damaged"));
    EXPECT_EQ(damaged, readAll(file + ".damaged"));
    EXPECT_EQ(9, stack->getprecision());  // what did read is used

    testsupport::shownBoxes().clear();
    ASSERT_TRUE(testCalc().SaveState());
    EXPECT_EQ(damaged, readAll(file + ".damaged"));
    ASSERT_TRUE(testCalc().LoadState());
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

TEST_F(StateFile, EveryDamagedFileIsKeptAndTheBoxSaysWhatWasLoaded)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    struct {
        std::string bytes, copy, said;
    } const starts[] = {
        {"<KQCalc><Precision>9</Precision><Vari", ".damaged", "the readable part was loaded"},
        {"<KQCalc><Precision>7</Precision><Mode>X", ".2.damaged", "the readable part was loaded"},
        {"<Other/>", ".3.damaged", "the calculator starts with its defaults"},
    };
    for (auto const& s : starts) {
        testsupport::shownBoxes().clear();
        writeAll(file, s.bytes);
        ASSERT_TRUE(testCalc().LoadState());
        ASSERT_EQ(1u, testsupport::shownBoxes().size()) << s.bytes;
        std::string const box = testsupport::shownBoxes()[0].text;
        EXPECT_NE(std::string::npos, box.find(s.said)) << box;
        EXPECT_NE(std::string::npos, box.find("kqcalc.xml" + s.copy + "]")) << box;
    }
    for (auto const& s : starts)
        EXPECT_EQ(s.bytes, readAll(file + s.copy));
    EXPECT_EQ(7, stack->getprecision());
}

TEST_F(StateFile, ValuesBeyondTheStackAreToldAndTheFileKept)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string doc = "<KQCalc><RPN><Stack>";
    for (int i = 1; i <= 2000; ++i)
        doc += "<Atom type=\"3\" format=\"1\" name=\"\">" + std::to_string(i) + "</Atom>";
    doc += "</Stack></RPN></KQCalc>";
    writeAll(file, doc);
    ASSERT_TRUE(testCalc().LoadState());
    ASSERT_EQ(1024, stack->count());
    // The deepest levels, at the file's start, are left out.
    EXPECT_EQ("2000", std::string(stack->peek(0).getstring()));
    EXPECT_EQ("977", std::string(stack->peek(1023).getstring()));
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    std::string const box = testsupport::shownBoxes()[0].text;
    EXPECT_NE(std::string::npos, box.find("1024 slots: 976 values were left out")) << box;
    EXPECT_EQ(std::string::npos, box.find("could not be read")) << box;
    EXPECT_EQ(doc, readAll(file + ".damaged"));

    // Cut short as well: one box says both.
    stack->clear();
    testsupport::shownBoxes().clear();
    writeAll(file, doc.substr(0, doc.size() - 7));
    ASSERT_TRUE(testCalc().LoadState());
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    std::string const both = testsupport::shownBoxes()[0].text;
    EXPECT_NE(std::string::npos, both.find("could not be read (line 1: file cut short")) << both;
    EXPECT_NE(std::string::npos, both.find("It also holds more values than the stack's 1024 slots: 976 values")) << both;
    EXPECT_NE(std::string::npos, both.find("kqcalc.xml.2.damaged]")) << both;
}

TEST_F(StateFile, ForeignFileIsReportedAndNothingIsRead)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    writeAll(file, "<Other><Precision>3</Precision></Other>");
    ASSERT_TRUE(testCalc().LoadState());
    EXPECT_EQ(1u, testsupport::shownBoxes().size());
    EXPECT_EQ(5, stack->getprecision());
    EXPECT_TRUE(exists(file + ".damaged"));
}

// A start that sets a file aside keeps it where it is: a session that ends
// without its exit save (killed) leaves the next start the same file, read
// the same way, and its copy made once.
TEST_F(StateFile, AKillBeforeTheExitSaveLeavesTheFileInPlace)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string full = "<KQCalc><Precision>8</Precision><RPN><Stack>";
    for (int i = 1; i <= 1100; ++i)
        full += "<Atom type=\"3\" format=\"1\" name=\"\">" + std::to_string(i) + "</Atom>";
    full += "</Stack></RPN></KQCalc>";
    struct {
        char const* kind;
        std::string bytes;
        int precision, values;
    } const rows[] = {
        {"damaged", "<KQCalc><Precision>9</Precision><RPN><Stack><Atom type=\"3\">4</Atom></Stack></RPN><Vari", 9, 1},
        {"over-full", full, 8, 1024},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.kind);
        clean();
        CreateDirectoryA(folder.c_str(), nullptr);
        writeAll(file, r.bytes);
        for (int start = 0; start < 2; ++start) {
            stack->clear();
            resetSettings();
            testsupport::shownBoxes().clear();
            ASSERT_TRUE(testCalc().LoadState());
            ASSERT_EQ(1u, testsupport::shownBoxes().size()) << "start " << start;
            EXPECT_NE(std::string::npos, testsupport::shownBoxes()[0].text.find("kqcalc.xml.damaged]"))
                << testsupport::shownBoxes()[0].text;
            EXPECT_EQ(r.bytes, readAll(file)) << "start " << start;
            EXPECT_EQ(r.bytes, readAll(file + ".damaged")) << "start " << start;
            EXPECT_FALSE(exists(file + ".2.damaged")) << "start " << start;
            EXPECT_EQ(r.precision, stack->getprecision()) << "start " << start;
            EXPECT_EQ(r.values, stack->count()) << "start " << start;
            // The program is killed here: no exit save.
        }
        // A save replaces the file; the copy stays.
        ASSERT_TRUE(testCalc().SaveState());
        EXPECT_NE(r.bytes, readAll(file));
        EXPECT_EQ(r.bytes, readAll(file + ".damaged"));
    }
}

// A state file saved as Unicode (as Notepad does) reads as the same file in
// the code page; a character outside it is named, and only it is lost.
TEST_F(StateFile, AUnicodeFileIsReadOrItsCauseNamed)
{
    CreateDirectoryA(folder.c_str(), nullptr);
    auto unicode = [](std::wstring const& chars) {
        std::string out = "\xFF\xFE";
        for (wchar_t c : chars) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
        }
        return out;
    };
    writeAll(file, unicode(L"<?xml version=\"1.0\"?>\r\n<KQCalc>\r\n<Precision>9</Precision>\r\n"
                           L"<RPN><Stack><Atom type=\"5\" format=\"1\">25_\u00B0C</Atom></Stack></RPN>\r\n"
                           L"</KQCalc>\r\n"));
    ASSERT_TRUE(testCalc().LoadState());
    EXPECT_TRUE(testsupport::shownBoxes().empty()) << testsupport::shownBoxes()[0].text;
    EXPECT_FALSE(exists(file + ".damaged"));
    EXPECT_EQ(9, stack->getprecision());
    ASSERT_EQ(1, stack->count());
    EXPECT_EQ(std::string(str2atom("25_\260C").getstring()), std::string(stack->peek(0).getstring()));

    stack->clear();
    resetSettings();
    // A character the code page lacks is left out, and named; the rest loads.
    writeAll(file, unicode(L"<KQCalc><Precision>9</Precision><Mode>\u4E2D</Mode></KQCalc>"));
    ASSERT_TRUE(testCalc().LoadState());
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    std::string const box = testsupport::shownBoxes()[0].text;
    EXPECT_NE(std::string::npos, box.find("line 1: the character U+4E2D, which the code page (windows-1250) lacks")) << box;
    EXPECT_EQ(std::string::npos, box.find("cut short")) << box;
    EXPECT_EQ(9, stack->getprecision());
}

namespace {

// Answers of the failed-save boxes in turn; before the answer at unblockAt
// the obstacle to the save is taken away.
std::vector<int> saveAnswers;
struct SaveBox {
    std::string text, caption;
    unsigned flags;
};
std::vector<SaveBox> saveBoxes;
std::size_t unblockAt = 0;
std::string blocker;

int answerSaveBox(char const* text, char const* caption, unsigned flags, void*)
{
    std::size_t const n = saveBoxes.size();
    saveBoxes.push_back({text ? text : "", caption ? caption : "", flags});
    if (n + 1 == unblockAt && !RemoveDirectoryA(blocker.c_str()) && !DeleteFileA(blocker.c_str()))
        CreateDirectoryA(blocker.c_str(), nullptr);  // a missing folder the save needs
    return n < saveAnswers.size() ? saveAnswers[n] : platform::idCancel;
}

}  // namespace

// A save that fails names the system's reason and asks: Retry saves again
// (and saves once the cause is gone), Cancel leaves the old file as it was.
TEST_F(StateFile, FailedSaveNamesTheCauseAndOffersRetryOrCancel)
{
    using platform::idCancel;
    using platform::idRetry;
    struct {
        char const* what;
        std::vector<int> answers;
        std::size_t unblockAt;  // 0: never
        bool saved;
    } const rows[] = {
        {"cancel", {idCancel}, 0, false},
        {"retry, then cancel", {idRetry, idCancel}, 0, false},
        {"retry after the cause is gone", {idRetry, idRetry}, 2, true},
        {"retry at once after it", {idRetry}, 1, true},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        testCalc().Core().SetPrecision(5);
        ASSERT_TRUE(testCalc().SaveState());
        std::string const old = readAll(file);
        blocker = file + ".tmp";
        // The new file cannot be written beside the old one.
        ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
        saveAnswers = r.answers;
        saveBoxes.clear();
        unblockAt = r.unblockAt;
        testCalc().Core().SetPrecision(11);
        platform::MessageBoxHook const previous = platform::setMessageBoxHook(answerSaveBox);
        // True only when the file was written.
        EXPECT_EQ(r.saved, testCalc().SaveState());
        platform::setMessageBoxHook(previous);
        std::size_t const boxes = r.unblockAt ? r.unblockAt : r.answers.size();
        ASSERT_EQ(boxes, saveBoxes.size());
        for (auto const& b : saveBoxes) {
            EXPECT_EQ("VI Zodidaviva Error!", b.caption);
            EXPECT_EQ(unsigned(platform::mbRetryCancel | platform::mbIconError), b.flags);
            EXPECT_EQ(0u, b.text.find("Error writing state file [" + file + "]!\n\n")) << b.text;
            // The system's reason follows the file's name.
            std::string const cause = b.text.substr(b.text.find("]!\n\n") + 4);
            std::size_t const question = cause.find("\n\nRetry to save again, or Cancel to leave without saving.");
            ASSERT_NE(std::string::npos, question) << b.text;
            EXPECT_GT(question, 3u) << b.text;  // a reason of some words before it
        }
        bool const saved = readAll(file).find("<Precision>11</Precision>") != std::string::npos;
        EXPECT_EQ(r.saved, saved);
        if (!r.saved) {
            EXPECT_EQ(old, readAll(file));
        }
        RemoveDirectoryA(blocker.c_str());
    }
}

// A state folder that cannot be made (a file in its place, or an
// application-data folder that does not exist) names the system's reason
// and asks as a failed write does: Retry tries again, Cancel writes nothing.
TEST_F(StateFile, AFolderThatCannotBeMadeNamesWhyAndOffersRetryOrCancel)
{
    using platform::idCancel;
    using platform::idRetry;
    std::string const missing = base + "\\missing";
    struct {
        char const* what;
        bool fileInPlace;  // else the application-data folder is missing
        std::vector<int> answers;
        std::size_t unblockAt;
        bool saved;
    } const rows[] = {
        {"a file in its place, cancel", true, {idCancel}, 0, false},
        {"a file in its place, retry, then cancel", true, {idRetry, idCancel}, 0, false},
        {"a file in its place, retry after it went", true, {idRetry, idRetry}, 2, true},
        {"no application-data folder, cancel", false, {idCancel}, 0, false},
        {"no application-data folder, retry once it is there", false, {idRetry}, 1, true},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        std::string const made = r.fileInPlace ? folder : missing + "\\VI Zodidaviva";
        TRegistry reg;
        reg.SetRoot(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(shellFolders, false));
        ASSERT_TRUE(reg.WriteString("AppData", r.fileInPlace ? base.c_str() : missing.c_str()));
        if (r.fileInPlace)
            writeAll(folder, "not a folder");
        blocker = r.fileInPlace ? folder : missing;
        saveAnswers = r.answers;
        saveBoxes.clear();
        unblockAt = r.unblockAt;
        platform::MessageBoxHook const previous = platform::setMessageBoxHook(answerSaveBox);
        EXPECT_EQ(r.saved, testCalc().SaveState());
        platform::setMessageBoxHook(previous);
        ASSERT_EQ(r.unblockAt ? r.unblockAt : r.answers.size(), saveBoxes.size());
        for (auto const& b : saveBoxes) {
            EXPECT_EQ("VI Zodidaviva Error!", b.caption);
            EXPECT_EQ(unsigned(platform::mbRetryCancel | platform::mbIconError), b.flags);
            std::string const head = "Error creating directory [" + made + "]!\n\n";
            std::string const tail = "\n\nRetry to save again, or Cancel to leave without saving.";
            EXPECT_EQ(0u, b.text.find(head)) << b.text;
            // The system's reason between them.
            EXPECT_GT(b.text.size(), head.size() + tail.size() + 3) << b.text;
            EXPECT_EQ(b.text.size() - tail.size(), b.text.find(tail)) << b.text;
        }
        EXPECT_EQ(r.saved, exists(made + "\\kqcalc.xml"));
        DeleteFileA((made + "\\kqcalc.xml").c_str());
        RemoveDirectoryA(made.c_str());
        DeleteFileA(folder.c_str());
        RemoveDirectoryA(missing.c_str());
    }
}

// A damaged file whose copy cannot be made is never saved over unasked: the
// start's box names why, and the exit keeps it or asks; No (the default)
// keeps it byte for byte, Yes saves the session over it. Once the copy can
// be made, the exit makes it and saves without asking.
TEST_F(StateFile, ADamagedFileThatWasNotKeptIsNotSavedOverUnasked)
{
    using platform::idNo;
    using platform::idYes;
    std::string const damaged = "<KQCalc><Precision>9</Precision><Variables><Vari";
    struct {
        char const* what;
        bool blockedAtExit;
        int answer;
        bool saved;
    } const rows[] = {
        {"kept", true, idNo, false},
        {"saved over", true, idYes, true},
        {"kept aside at the exit", false, 0, true},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        clean();
        CreateDirectoryA(folder.c_str(), nullptr);
        writeAll(file, damaged);
        // The copy is written beside its name first: a folder in the way.
        blocker = file + ".damaged.tmp";
        ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
        testsupport::shownBoxes().clear();
        ASSERT_TRUE(testCalc().LoadState());
        ASSERT_EQ(1u, testsupport::shownBoxes().size());
        std::string const box = testsupport::shownBoxes()[0].text;
        std::string const ending = "); the exit asks before the session is saved over it.";
        std::size_t const why = box.find(" The file could not be kept (");
        ASSERT_NE(std::string::npos, why) << box;
        EXPECT_GT(box.size(), why + 30 + ending.size()) << box;  // the reason
        EXPECT_EQ(box.size() - ending.size(), box.find(ending)) << box;
        EXPECT_EQ(9, stack->getprecision());
        if (!r.blockedAtExit)
            RemoveDirectoryA(blocker.c_str());

        testCalc().Core().SetPrecision(11);
        saveAnswers = {r.answer};
        saveBoxes.clear();
        unblockAt = 0;
        platform::MessageBoxHook const previous = platform::setMessageBoxHook(answerSaveBox);
        EXPECT_EQ(r.saved, testCalc().SaveState());
        platform::setMessageBoxHook(previous);
        RemoveDirectoryA(blocker.c_str());
        if (r.blockedAtExit) {
            ASSERT_EQ(1u, saveBoxes.size());
            EXPECT_EQ("VI Zodidaviva Error!", saveBoxes[0].caption);
            EXPECT_EQ(unsigned(platform::mbYesNo | platform::mbIconWarning | platform::mbDefButton2),
                      saveBoxes[0].flags);
            std::string const& q = saveBoxes[0].text;
            EXPECT_EQ(0u, q.find("The saved state [" + file + "] did not read and could not be kept (")) << q;
            EXPECT_NE(std::string::npos, q.find("\n\nYes saves this session over it: the damaged file is lost.\n"
                                                "No keeps the damaged file as it is: what changed since the "
                                                "start is not saved."))
                << q;
        } else {
            EXPECT_TRUE(saveBoxes.empty());
            EXPECT_EQ(damaged, readAll(file + ".damaged"));
        }
        if (r.saved) {
            EXPECT_NE(std::string::npos, readAll(file).find("<Precision>11</Precision>"));
        } else {
            EXPECT_EQ(damaged, readAll(file));
        }
        // The next save, with the copy's way free: a file kept in place is
        // kept aside now, and saved over without a question.
        saveBoxes.clear();
        platform::setMessageBoxHook(answerSaveBox);
        EXPECT_TRUE(testCalc().SaveState());
        platform::setMessageBoxHook(previous);
        EXPECT_TRUE(saveBoxes.empty());
        if (!r.saved) {
            EXPECT_EQ(damaged, readAll(file + ".damaged"));
        }
    }
}

namespace {

// The boxes of a run, with whether the message loop was already ending and
// whether a screen still showed when each appeared, and its owner.
struct RunBox {
    std::string text;
    bool loopEnding;
    bool screenShown;
    void* owner;
};
std::vector<RunBox> runBoxes;

int recordRunBox(char const* text, char const*, unsigned, void* owner)
{
    MSG m;
    bool const quit = PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
    runBoxes.push_back({text ? text : "", quit || testCalc().Core().Terminated(), testCalc().Core().ActiveObject() != nullptr, owner});
    return platform::idOk;
}

// The close requests of a run, as the window procedure gets them.
void closeByMessage(UINT message, WPARAM param) { WindowProcedure(testCalc().Window(), message, param, 0); }
void closeWindow() { closeByMessage(WM_CLOSE, 0); }
void closeBySystem() { closeByMessage(WM_SYSCOMMAND, SC_CLOSE); }
void closeByExitCommand() { closeByMessage(WM_COMMAND, cmdExit); }
void closeByKey()
{
    TAction close = btnClose;
    testCalc().Core().ExecAction(close);
}
void (*closeRequest)() = nullptr;

void CALLBACK closeOnce(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    closeRequest();
}

}  // namespace

TEST_F(StateFile, FailedSaveAtExitIsShownWhileTheLoopRuns)
{
    ASSERT_TRUE(testCalc().SaveState());
    std::string const old = readAll(file);
    ASSERT_TRUE(CreateDirectoryA((file + ".tmp").c_str(), nullptr));
    struct row {
        char const* route;
        void (*close)();
    } const rows[] = {
        {"close", closeWindow},
        {"system close", closeBySystem},
        {"exit command", closeByExitCommand},
        {"close key", closeByKey},
    };
    platform::MessageBoxHook const previous = platform::setMessageBoxHook(recordRunBox);
    for (row const& r : rows) {
        runBoxes.clear();
        closeRequest = r.close;
        testCalc().Core().SetTerminated(false);
        testCalc().SetStateSaved(false);
        ASSERT_FALSE(testCalc().IsAutostart());
        // Each run ends by destroying its window: one of its own, with the program's procedure.
        HWND const window = testwindow::hiddenWindow("KQStateCloseTest", WindowProcedure, 100, 80);
        ASSERT_NE(window, nullptr);
        testCalc().SetWindow(window);
        SetTimer(nullptr, 0, 0, closeOnce);
        EXPECT_EQ(exitOk, testCalc().Run());
        EXPECT_FALSE(IsWindow(window)) << r.route;
        EXPECT_EQ(testCalc().Window(), nullptr) << r.route;
        testCalc().SetWindow(testwindow::mainWindow());
        MSG m;
        EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << r.route;  // posted by WM_DESTROY
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        int writeErrors = 0;
        for (RunBox const& b : runBoxes) {
            if (b.text.find("Error writing state file [") != 0)
                continue;
            ++writeErrors;
            EXPECT_NE(std::string::npos, b.text.find("kqcalc.xml]!")) << b.text;
            EXPECT_FALSE(b.loopEnding) << r.route;
            EXPECT_TRUE(b.screenShown) << r.route;
            EXPECT_EQ(static_cast<void*>(window), b.owner) << r.route;
        }
        EXPECT_EQ(1, writeErrors) << r.route;
        EXPECT_EQ(old, readAll(file)) << r.route;
        testCalc().Core().setActiveObject(rpn);
    }
    platform::setMessageBoxHook(previous);
    testCalc().Core().SetTerminated(false);
    testCalc().SetStateSaved(false);
    resetSettings();
}

namespace {

// The core's algebraic screen with the interpreter working the stack, beside
// the fixture's RPN screen, which is active as at the program's start.
struct AlgebraicScreen {
    AlgebraicScreen(atomstack* stack, atomlist* variables) : alg(testCalc().Core().Algebraic())
    {
        atominter* inter = testCalc().Core().Inter();
        inter->assignStack(stack);
        inter->assignVariables(variables);
        stack->assignInter(inter);
        testCalc().Core().setActiveObject(testCalc().Core().RPN());
        testCalc().Core().RPN()->Activate();
    }
    ~AlgebraicScreen()
    {
        if (testCalc().Core().Stack())
            testCalc().Core().Stack()->assignInter(nullptr);
        testCalc().Core().setActiveObject(testCalc().Core().RPN());
    }
    TCalcAlg* alg;
};

void press(TAction action)
{
    testCalc().Core().ExecAction(action);
}

// The text of the input box open over the active screen.
std::string boxText()
{
    TCalcObject* top = testCalc().Core().ActiveObject() ? testCalc().Core().ActiveObject()->Innermost() : nullptr;
    TInputBox const* box = dynamic_cast<TInputBox const*>(top);
    return box ? text(box->GetText()) : "(no box)";
}

// The LCD as the application paints it.
lcdtest::Screen painted()
{
    testCalc().Core().Display()->clear();
    if (testCalc().Core().ActiveObject())
        testCalc().Core().ActiveObject()->Refresh();
    return lcdtest::Screen(*testCalc().Core().Display());
}

bool endsWith(std::string const& s, std::string const& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// The settings have one home, the stack: the precision box offers what it
// holds however it was set, the keys set it there, the screens show it and
// the state file saves it.
TEST_F(StateFile, SettingsLiveInTheStackAndAreSavedFromThere)
{
    AlgebraicScreen algebraic(stack, variables);
    stack->set_precision(12);
    std::string offered;
    {
        lcdtest::Script s;
        s.call([&] { offered = boxText(); });
        s.actions({btnBackSpace, btnBackSpace, btn8, btnEnter});
        s.runWith([] { press(btnPrecision); });
        ASSERT_FALSE(s.hung());
    }
    EXPECT_EQ("12", offered);
    EXPECT_EQ(8, stack->getprecision());
    press(btnAngleDeg);
    press(btnFormatFixed);
    EXPECT_EQ(amDeg, stack->getanglemeasure());
    EXPECT_EQ(aifFixed, stack->getdisplayformat());
    EXPECT_EQ("Deg", header(hsAngle));
    EXPECT_EQ("Fix", header(hsFormat));

    // The stack works with them: a sine in degrees, pushed in fixed form.
    stack->push(atom(30.0));
    ASSERT_TRUE(stack->eval(sfSin));
    EXPECT_EQ(aifFixed, stack->peek(0).format());
    EXPECT_NEAR(0.5, double(stack->peek(0)), 1e-15);
    // Both screens show eight digits.
    stack->clear();
    stack->push(atom(2.0 / 3));
    std::string const level1 = painted().row(0);
    EXPECT_EQ(0u, level1.find("1:")) << level1;
    EXPECT_TRUE(endsWith(level1, " 0.66666667")) << level1;
    press(btnModeAlg);
    ASSERT_EQ(static_cast<TCalcObject*>(algebraic.alg), testCalc().Core().ActiveObject());
    testCalc().Core().Display()->inputLine->InsertText("2/3");
    press(btnEnter);
    lcdtest::Screen const shot = painted();
    int shown = 0;
    for (int row = 0; row < testCalc().Core().Display()->TextRows(); ++row)
        shown += endsWith(shot.row(row), " 0.66666667") ? 1 : 0;
    EXPECT_EQ(1, shown) << "the result row of 2/3";

    ASSERT_TRUE(testCalc().SaveState());
    std::string const saved = readAll(file);
    for (char const* element : {"<Mode>ALG</Mode>", "<Precision>8</Precision>", "<AngleMeasure>2</AngleMeasure>",
                                "<DisplayFormat>6</DisplayFormat>"})
        EXPECT_NE(std::string::npos, saved.find(element)) << element;
}

// A saved state chooses the mode as the mode keys do: the same screen becomes
// the active one, with its name in the header and its function keys.
TEST_F(StateFile, AStateChoosesTheModeAsTheModeKeysDo)
{
    AlgebraicScreen algebraic(stack, variables);
    TCalcObject* const alg = algebraic.alg;
    CreateDirectoryA(folder.c_str(), nullptr);
    struct {
        char const* saved;
        TButtonAction from, key;
        TCalcObject* screen;
        char const* shown;
    } const rows[] = {
        {"ALG", btnModeRPN, btnModeAlg, alg, "ALG"},
        {"alg", btnModeRPN, btnModeAlg, alg, "ALG"},
        {"RPN", btnModeAlg, btnModeRPN, rpn, "RPN"},
        {"?", btnModeAlg, btnModeRPN, rpn, "RPN"},
    };
    auto keyBar = [] {
        lcdtest::Screen const shot = painted();
        std::string keys;
        for (int i = 1; i <= 6; ++i)
            keys += shot.funcKey(i) + "|";
        return keys;
    };
    for (auto const& r : rows) {
        press(r.from);
        press(r.key);
        TCalcObject* const byKey = testCalc().Core().ActiveObject();
        std::string const keyHeader = header(hsMode), keyKeys = keyBar();

        press(r.from);
        writeAll(file, std::string("<KQCalc><Mode>") + r.saved + "</Mode></KQCalc>");
        ASSERT_TRUE(testCalc().LoadState());
        EXPECT_TRUE(testsupport::shownBoxes().empty()) << r.saved;
        EXPECT_EQ(r.screen, testCalc().Core().ActiveObject()) << r.saved;
        EXPECT_EQ(byKey, testCalc().Core().ActiveObject()) << r.saved;
        EXPECT_EQ(r.shown, header(hsMode)) << r.saved;
        EXPECT_EQ(keyHeader, header(hsMode)) << r.saved;
        EXPECT_EQ(keyKeys, keyBar()) << r.saved;
        // The name read is the one saved again.
        ASSERT_TRUE(testCalc().SaveState());
        std::string const mode = std::string("<Mode>") + text(XString(r.saved).UpperCase()) + "</Mode>";
        EXPECT_NE(std::string::npos, readAll(file).find(mode)) << r.saved;
    }
}

// The line being typed at exit comes back in the mode it was typed in, with
// its cursor, and shows; a session without one writes no line.
TEST_F(StateFile, TheTypedLineComesBackAtTheNextStart)
{
    AlgebraicScreen algebraic(stack, variables);
    struct {
        TButtonAction mode;
        TCalcObject* screen;
        char const* typed;
        int cursor;
    } const rows[] = {
        {btnModeRPN, rpn, "12.5E-3", 4},
        {btnModeRPN, rpn, "(1,2) [3 4]", 11},
        {btnModeAlg, algebraic.alg, "2*(3+4", 6},
        {btnModeAlg, algebraic.alg, "\"a<b\"&SIN(30)", 0},
    };
    TInputLine& line = *testCalc().Core().Display()->inputLine;
    for (auto const& r : rows) {
        SCOPED_TRACE(r.typed);
        line.Clear();
        press(r.mode);
        line.InsertText(r.typed);
        line.SetCursorPos(r.cursor);
        ASSERT_TRUE(testCalc().SaveState());
        // The next start: an empty line in the other mode.
        line.Clear();
        press(r.mode == btnModeRPN ? btnModeAlg : btnModeRPN);
        ASSERT_TRUE(testCalc().LoadState());
        EXPECT_TRUE(testsupport::shownBoxes().empty());
        EXPECT_EQ(r.screen, testCalc().Core().ActiveObject());
        EXPECT_EQ(r.typed, text(line.text));
        EXPECT_EQ(r.cursor, line.cursor);
        EXPECT_EQ(r.typed, painted().row(0).substr(0, std::string(r.typed).size()));
        // Typing goes on where the cursor was.
        TAction one(btn1, '1');
        press(one);
        std::string want = r.typed;
        want.insert(static_cast<std::size_t>(r.cursor), "1");
        EXPECT_EQ(want, text(line.text));
    }
    line.Clear();
    ASSERT_TRUE(testCalc().SaveState());
    EXPECT_EQ(std::string::npos, readAll(file).find("InputLine"));
    ASSERT_TRUE(testCalc().LoadState());
    EXPECT_EQ(0, line.Length());
}

TEST_F(StateFile, NoFolderNothingReadFolderMadeAtSave)
{
    EXPECT_FALSE(testCalc().LoadState());
    EXPECT_TRUE(testCalc().SaveState());
    EXPECT_TRUE(exists(file));
    EXPECT_TRUE(testCalc().LoadState());
}

// A state past the file's bound is saved without what does not fit, and a
// box after the save says what was left out; the file reads back.
TEST_F(StateFile, AStatePastTheBoundIsSavedWithoutTheOldestHistoryAndTold)
{
    AlgebraicScreen algebraic(stack, variables);
    for (int i = 0; i < 10; ++i)
        algebraic.alg->History().addItem(new THistoryItem(("\"" + std::string(1000, 'h') + "\"").c_str(),
                                                           atom(i, aifDec), std::to_string(i).c_str()));
    stack->push(atom(7, aifDec));
    ASSERT_TRUE(testCalc().SaveState());
    long long const whole = static_cast<long long>(readAll(file).size());
    // Room for all but about three lines.
    testCalc().SetStateBound(whole - 2500);
    testsupport::shownBoxes().clear();
    bool const saved = testCalc().SaveState();
    testCalc().SetStateBound(maxStateFileSize);
    ASSERT_TRUE(saved);
    EXPECT_LE(static_cast<long long>(readAll(file).size()), whole - 2500);
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    EXPECT_EQ("VI Zodidaviva Error!", testsupport::shownBoxes()[0].caption);
    EXPECT_EQ("The saved state [" + file + "] would be larger than a state file may be (384 MB); left out of it: "
              "3 oldest history lines.",
              testsupport::shownBoxes()[0].text);

    algebraic.alg->History().clear();
    stack->clear();
    testsupport::shownBoxes().clear();
    ASSERT_TRUE(testCalc().LoadState());
    EXPECT_TRUE(testsupport::shownBoxes().empty()) << testsupport::shownBoxes()[0].text;
    EXPECT_EQ(7, algebraic.alg->History().count());
    ASSERT_EQ(1, stack->count());
}

}  // namespace
