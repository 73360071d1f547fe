// Runs against the real registry under Wine and against the in-memory store
// natively; everything happens below one test-only key that is removed again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/astrings.h"
#include "core/registry.h"
#include "tests/support/msgbox.h"

// Runs the registry wrapper through its key, value and error handling, mostly inside one test key
// below the current user's root. The fixture creates and opens that key before each of its tests
// and removes it afterwards, through the wrapper itself, so deletion and enumeration have to work
// for the clean-up too. Paths given to open, create or look up a key start at the root, whereas
// deletion takes a name below the open key. Most refusals are expected as plain return values
// without a message box.
static HKEY const portableCurrentUser = HKEY_CURRENT_USER;
// Like the line above, this stands before windows.h is included, so both hold what the project's
// own header gives and can be compared with the system's values later.
static HKEY const portableLocalMachine = HKEY_LOCAL_MACHINE;

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

char const* const testKey = "Software\\KQCalcRegistryTest";

std::string str(XString const& s)
{
    // A string without a buffer reads as empty, since std::string must not be built from null.
    return s.c_str() ? s.c_str() : "";
}

// Deletes a key with everything below it through the wrapper itself.
void removeTree(TRegistry& reg, XString path)
{
    // A separate object does the walking; the caller's one only lends its root, so its open key is
    // left alone.
    TRegistry r;
    r.SetRoot(reg.GetRoot());
    if (!r.OpenKey(path, false))
        return;
    TStrings names;
    // The names are collected before anything is deleted, so the deletions cannot upset the
    // enumeration.
    r.GetKeyNames(&names);
    // Sub-keys go first, because a key that still has some cannot be deleted.
    for (int i = 0; i < names.Count(); ++i)
        removeTree(reg, path + "\\" + names.String(i));
    r.CloseKey();
    int slash = 0;
    // XString counts from 1. In "Software\\KQCalcRegistryTest" the last backslash is character 9,
    // so the parent is the first 8 characters and the name starts at 10.
    for (int i = 1; i <= path.Length(); ++i)
        if (path[i] == '\\')
            slash = i;
    TRegistry parent;
    parent.SetRoot(reg.GetRoot());
    // DeleteKey looks below the open key, so the parent has to be opened first.
    if (parent.OpenKey(path.SubString(1, slash - 1), false))
        parent.DeleteKey(path.SubString(slash + 1, path.Length()));
}

// Gives each test an open, empty test key in reg and an empty list of message boxes. A test may
// close reg or point it at another key, since the clean-up uses objects of its own.
class Registry : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::shownBoxes().clear();
        // An earlier run that broke off may have left the key behind.
        cleanUp();
        ASSERT_TRUE(reg.CreateKey(testKey));
        ASSERT_TRUE(reg.OpenKey(testKey, false));
    }
    void TearDown() override
    {
        // The handle is given back before the key itself is deleted.
        reg.CloseKey();
        cleanUp();
        TRegistry check;
        EXPECT_FALSE(check.KeyExists(testKey));
    }
    void cleanUp()
    {
        TRegistry r;
        removeTree(r, testKey);
    }
    bool noBoxes() const { return testsupport::shownBoxes().empty(); }

    TRegistry reg;
};

}  // namespace

TEST(RegistryTypes, KindTable)
{
    struct Row {
        unsigned long reg;
        TRegDataType kind;
    } const rows[] = {{0, rdtUnknown}, {1, rdtString}, {2, rdtExpandString}, {4, rdtInteger}, {3, rdtBinary}};
    for (auto const& r : rows) {
        EXPECT_EQ(r.kind, DataTypeToRegData(r.reg));
        // Each row is checked in both directions, so the two functions must undo each other for
        // these kinds.
        EXPECT_EQ(r.reg, RegDataToDataType(r.kind));
    }
    // A type or kind outside the table falls back to unknown, or to 0 in the other direction.
    EXPECT_EQ(rdtUnknown, DataTypeToRegData(7));  // REG_MULTI_SZ
    EXPECT_EQ(0ul, RegDataToDataType(static_cast<TRegDataType>(9)));
}

TEST(RegistryTypes, RootKeysHaveTheWin32Values)
{
#ifdef _WIN32
    EXPECT_EQ(HKEY_CURRENT_USER, portableCurrentUser);
    EXPECT_EQ(HKEY_LOCAL_MACHINE, portableLocalMachine);
#else
    // The 32-bit value is sign-extended to the width of a pointer: with 64 bits, 0x80000001
    // becomes 0xFFFFFFFF80000001.
    EXPECT_EQ(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000001u)),
              reinterpret_cast<std::intptr_t>(portableCurrentUser));
    EXPECT_EQ(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000002u)),
              reinterpret_cast<std::intptr_t>(portableLocalMachine));
#endif
    TRegistry reg;
    EXPECT_EQ(portableCurrentUser, reg.GetRoot());
}

TEST(RegistryTypes, NewObjectHasNoOpenKey)
{
    testsupport::shownBoxes().clear();
    TRegistry reg;
    EXPECT_EQ("", str(reg.ReadString("x")));
    EXPECT_FALSE(reg.WriteString("x", "y"));
    EXPECT_FALSE(reg.ValueExists("x"));
    EXPECT_FALSE(reg.DeleteValue("x"));
    EXPECT_FALSE(reg.DeleteKey("x"));
    // Size reports failure as -1, because 0 is a real answer for a value stored without data.
    EXPECT_EQ(-1, reg.GetDataSize("x"));
    EXPECT_EQ(rdtUnknown, reg.GetDataType("x"));
    TRegKeyInfo info;
    EXPECT_FALSE(reg.GetKeyInfo(info));
    TStrings names;
    EXPECT_FALSE(reg.GetKeyNames(&names));
    EXPECT_TRUE(testsupport::shownBoxes().empty());
}

TEST(RegistryTypes, NoRootNoKeys)
{
    TRegistry reg;
    reg.SetRoot(nullptr);
    EXPECT_FALSE(reg.OpenKey("Software", false));
    EXPECT_FALSE(reg.KeyExists("Software"));
    EXPECT_FALSE(reg.CreateKey("Software\\KQCalcRegistryTest"));
    EXPECT_FALSE(reg.OpenKey("", false));
}

TEST_F(Registry, OpenKeyRules)
{
    EXPECT_FALSE(reg.OpenKey(testKey, true));  // never creates, also when it exists
    EXPECT_EQ(testKey, str(reg.CurrentPath()));
    EXPECT_FALSE(reg.OpenKey("Software\\KQCalcRegistryTest\\Missing", false));
    // An open that fails keeps the key that was open before, with its path.
    EXPECT_EQ(testKey, str(reg.CurrentPath()));
    EXPECT_FALSE(reg.OpenKey("", false));
    EXPECT_TRUE(reg.KeyExists("software\\kqcalcregistrytest"));  // names have no letter case
    EXPECT_FALSE(reg.KeyExists(""));
    reg.CloseKey();
    EXPECT_EQ("", str(reg.CurrentPath()));
    EXPECT_FALSE(reg.WriteString("v", "x"));
}

TEST_F(Registry, StringValues)
{
    char const* path = "C:\\Program Files\\x \xB0";
    EXPECT_TRUE(reg.WriteString("Name", path));
    EXPECT_TRUE(reg.ValueExists("Name"));
    EXPECT_TRUE(reg.ValueExists("NAME"));
    EXPECT_EQ(path, str(reg.ReadString("Name")));
    EXPECT_EQ(rdtString, reg.GetDataType("Name"));
    // The size includes the terminating zero: 20 characters and one more make 21.
    EXPECT_EQ(static_cast<int>(std::strlen(path)) + 1, reg.GetDataSize("Name"));
    EXPECT_TRUE(reg.WriteString("Name", "short"));
    // No tail of the longer text written before may remain.
    EXPECT_EQ("short", str(reg.ReadString("Name")));
    EXPECT_TRUE(reg.WriteString("Empty", ""));
    EXPECT_EQ("", str(reg.ReadString("Empty")));
    EXPECT_EQ("", str(reg.ReadString("Missing")));
    EXPECT_FALSE(reg.ValueExists(""));
}

TEST_F(Registry, StringValueForms)
{
    // The eight characters and their terminator make 9.
    EXPECT_TRUE(reg.PutData("Expand", "%PATH%\\x", 9, rdtExpandString));
    EXPECT_EQ(rdtExpandString, reg.GetDataType("Expand"));
    EXPECT_EQ("%PATH%\\x", str(reg.ReadString("Expand")));  // not expanded
    // Stored without a terminator, so the reader has to end the text itself.
    EXPECT_TRUE(reg.PutData("NoNul", "abc", 3, rdtString));
    EXPECT_EQ("abc", str(reg.ReadString("NoNul")));
    // Six bytes are stored, but as text the value ends at the first zero.
    EXPECT_TRUE(reg.PutData("Inner", "ab\0cd", 6, rdtString));
    EXPECT_EQ("ab", str(reg.ReadString("Inner")));
    EXPECT_TRUE(reg.PutData("Zero", "", 0, rdtString));
    EXPECT_EQ("", str(reg.ReadString("Zero")));
    EXPECT_EQ(0, reg.GetDataSize("Zero"));
    EXPECT_TRUE(reg.PutData("None", "xy", 2, rdtUnknown));
    EXPECT_EQ(rdtUnknown, reg.GetDataType("None"));
    EXPECT_EQ(2, reg.GetDataSize("None"));
}

TEST_F(Registry, NumberValues)
{
    EXPECT_TRUE(reg.WriteInteger("I", -123456));
    EXPECT_EQ(-123456, reg.ReadInteger("I"));
    EXPECT_EQ(rdtInteger, reg.GetDataType("I"));
    EXPECT_EQ(4, reg.GetDataSize("I"));
    EXPECT_TRUE(reg.WriteBool("B", true));
    EXPECT_EQ(1, reg.ReadInteger("B"));
    EXPECT_TRUE(reg.ReadBool("B"));
    EXPECT_TRUE(reg.WriteBool("F", false));
    EXPECT_FALSE(reg.ReadBool("F"));
    EXPECT_EQ(rdtInteger, reg.GetDataType("F"));

    double const samples[] = {0.1, -1e300, 4.9406564584124654e-324, 2.0 / 3.0};
    for (double d : samples) {
        EXPECT_TRUE(reg.WriteDouble("D", d));
        double back = reg.ReadDouble("D");
        // Compares the bits rather than the numbers, so even the smallest subnormal value must
        // come back exactly.
        EXPECT_EQ(0, std::memcmp(&d, &back, sizeof d));
    }
    EXPECT_EQ(rdtBinary, reg.GetDataType("D"));
    EXPECT_EQ(8, reg.GetDataSize("D"));
}

TEST_F(Registry, BinaryValues)
{
    unsigned char const data[8] = {1, 2, 3, 0, 0xFF, 0xB0, 7, 8};
    EXPECT_TRUE(reg.WriteBinary("Bin", data, 8));
    unsigned char buf[16] = {0};
    EXPECT_EQ(8, reg.ReadBinary("Bin", buf, 16));
    EXPECT_EQ(0, std::memcmp(data, buf, 8));

    unsigned char small[4] = {9, 9, 9, 9};
    // The eight bytes do not fit, so nothing is copied, not even a part, and the nines stay.
    EXPECT_EQ(0, reg.ReadBinary("Bin", small, 4));
    EXPECT_EQ(9, small[0]);
    EXPECT_EQ(9, small[3]);
    EXPECT_EQ(0, reg.ReadBinary("Missing", buf, 16));
    EXPECT_EQ(0, reg.ReadBinary("Bin", buf, -1));
    EXPECT_FALSE(reg.WriteBinary("Neg", data, -1));

    EXPECT_TRUE(reg.WriteInteger("I", 5));
    EXPECT_EQ(4, reg.ReadBinary("I", buf, 16));  // any kind is copied
    // The number is stored low byte first.
    EXPECT_EQ(5, buf[0]);

    // Starts with another kind, so the rdtUnknown below must have been written by the failed call.
    TRegDataType kind = rdtString;
    EXPECT_EQ(0, reg.GetData("Bin", buf, 4, kind));  // buffer too small
    EXPECT_EQ(rdtUnknown, kind);
    EXPECT_EQ(8, reg.GetData("Bin", buf, 8, kind));
    EXPECT_EQ(rdtBinary, kind);
    EXPECT_EQ(0, reg.GetData("Missing", buf, 8, kind));
}

TEST_F(Registry, MismatchedKinds)
{
    unsigned char four[4] = {0, 0, 0x80, 0x3F};
    ASSERT_TRUE(reg.WriteInteger("Dword", 42));
    ASSERT_TRUE(reg.WriteString("Text", "42"));
    ASSERT_TRUE(reg.WriteBinary("Bin4", four, 4));
    ASSERT_TRUE(reg.WriteDouble("Bin8", 1.5));
    EXPECT_EQ("", str(reg.ReadString("Dword")));
    EXPECT_EQ("", str(reg.ReadString("Bin8")));
    EXPECT_EQ(0, reg.ReadInteger("Text"));
    // Four bytes would fit an integer; the kind decides, not the size.
    EXPECT_EQ(0, reg.ReadInteger("Bin4"));
    EXPECT_FALSE(reg.ReadBool("Text"));
    // Here the kind is right, but the size is not the 8 bytes of a double.
    EXPECT_EQ(0.0, reg.ReadDouble("Bin4"));
    EXPECT_EQ(0.0, reg.ReadDouble("Dword"));
    EXPECT_EQ(0, reg.ReadInteger("Bin8"));
    EXPECT_TRUE(noBoxes());
}

TEST_F(Registry, KeyExistsKeepsTheOpenKey)
{
    ASSERT_TRUE(reg.WriteString("V", "first"));
    ASSERT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\Other"));
    EXPECT_TRUE(reg.KeyExists("Software\\KQCalcRegistryTest\\Other"));
    // The look-up must not replace or close the key that reads and writes go to.
    EXPECT_EQ("first", str(reg.ReadString("V")));
    EXPECT_EQ(testKey, str(reg.CurrentPath()));
}

TEST_F(Registry, SecondOpenKeyReplacesTheFirst)
{
    ASSERT_TRUE(reg.WriteString("V", "first"));
    ASSERT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\Second"));
    ASSERT_TRUE(reg.OpenKey("Software\\KQCalcRegistryTest\\Second", false));
    // The name is now looked up in the new key, where it does not exist yet.
    EXPECT_EQ("", str(reg.ReadString("V")));
    ASSERT_TRUE(reg.WriteString("V", "second"));
    ASSERT_TRUE(reg.OpenKey(testKey, false));
    EXPECT_EQ("first", str(reg.ReadString("V")));
}

TEST_F(Registry, CreateKeyMakesTheWholePath)
{
    EXPECT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\A\\B\\C"));
    EXPECT_TRUE(reg.KeyExists("Software\\KQCalcRegistryTest\\A\\B"));
    EXPECT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\A"));  // exists already
    // Creating a key does not open it.
    EXPECT_EQ(testKey, str(reg.CurrentPath()));
}

TEST_F(Registry, DeleteValue)
{
    ASSERT_TRUE(reg.WriteString("Run", "x"));
    EXPECT_TRUE(reg.DeleteValue("Run"));
    EXPECT_FALSE(reg.ValueExists("Run"));
    EXPECT_FALSE(reg.DeleteValue("Run"));
    EXPECT_FALSE(reg.DeleteValue(""));
    EXPECT_TRUE(noBoxes());
}

TEST_F(Registry, DeleteKeyLooksUnderTheOpenKey)
{
    ASSERT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\Child"));
    EXPECT_TRUE(reg.DeleteKey("Child"));
    EXPECT_FALSE(reg.KeyExists("Software\\KQCalcRegistryTest\\Child"));
    EXPECT_FALSE(reg.DeleteKey("Child"));
    EXPECT_FALSE(reg.DeleteKey(""));
    // "Software" exists under the root, not under the open key.
    EXPECT_FALSE(reg.DeleteKey("Software"));
    EXPECT_TRUE(reg.KeyExists("Software"));
    EXPECT_TRUE(noBoxes());
}

TEST_F(Registry, KeyNamesAndInfo)
{
    TStrings names;
    EXPECT_TRUE(reg.GetKeyNames(&names));
    EXPECT_EQ(0, names.Count());
    EXPECT_FALSE(reg.GetKeyNames(nullptr));

    ASSERT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\Alpha"));
    ASSERT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\Be"));
    ASSERT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\Gamma\\Deep"));
    ASSERT_TRUE(reg.WriteString("Value1", "abcdef"));
    ASSERT_TRUE(reg.WriteInteger("V2", 1));
    // The list is replaced, not extended: with this entry kept, the count below would be 4.
    names.Add("stale");
    EXPECT_TRUE(reg.GetKeyNames(&names));
    ASSERT_EQ(3, names.Count());
    EXPECT_NE(-1, names.IndexOf("Alpha"));
    EXPECT_NE(-1, names.IndexOf("Be"));
    EXPECT_NE(-1, names.IndexOf("Gamma"));

    TRegKeyInfo info;
    ASSERT_TRUE(reg.GetKeyInfo(info));
    // "Deep" lies one level further down and does not count.
    EXPECT_EQ(3u, info.NumSubKeys);
    // Lengths are without the terminator: "Alpha" and "Gamma" have 5 characters, and "Value1"
    // below has 6.
    EXPECT_EQ(5u, info.MaxSubKeyLen);
    EXPECT_EQ(2u, info.NumValues);
    EXPECT_EQ(6u, info.MaxValueLen);
    EXPECT_GE(info.MaxDataLen, 7u);  // Windows may count the stored UTF-16 bytes
}

TEST_F(Registry, RefusedWritesAndDeletionsKeepTheirCode)
{
    EXPECT_EQ(0, reg.LastError());
    ASSERT_TRUE(reg.WriteString("Keep", "x"));
    EXPECT_EQ(0, reg.LastError());
    ASSERT_TRUE(reg.CreateKey("Software\\KQCalcRegistryTest\\Parent\\Kid"));
    HKEY readOnly = nullptr;
    // The handle allows reading only, so the store refuses the writes and deletions that follow.
    ASSERT_EQ(0, regstore::open(HKEY_CURRENT_USER, testKey, false, &readOnly));
    reg.ChangeKey(readOnly, testKey);  // the wrapper now owns the handle
    EXPECT_EQ("x", str(reg.ReadString("Keep")));

    EXPECT_FALSE(reg.WriteString("New", "y"));
    EXPECT_EQ(5, reg.LastError());  // access denied
    EXPECT_EQ(str(regstore::errorText(5)), str(reg.LastErrorText()));
    EXPECT_FALSE(str(reg.LastErrorText()).empty());

    EXPECT_FALSE(reg.DeleteValue("Missing"));  // refused before the store
    // Each call sets the code anew, so the 5 from the refused write does not linger.
    EXPECT_EQ(0, reg.LastError());
    EXPECT_FALSE(reg.DeleteValue("Keep"));
    EXPECT_EQ(5, reg.LastError());
    EXPECT_TRUE(reg.ValueExists("Keep"));

    EXPECT_FALSE(reg.DeleteKey("Missing"));
    EXPECT_EQ(0, reg.LastError());
    EXPECT_FALSE(reg.DeleteKey("Parent"));  // read only, and it still has a sub-key
    // Two reasons apply at once, so only the fact of an error is checked, not which code it is.
    EXPECT_NE(0, reg.LastError());
    EXPECT_TRUE(reg.KeyExists("Software\\KQCalcRegistryTest\\Parent\\Kid"));

    reg.CloseKey();
    EXPECT_FALSE(reg.WriteString("New", "y"));  // no key open
    EXPECT_EQ(0, reg.LastError());
    EXPECT_TRUE(noBoxes());
}

TEST_F(Registry, OtherRoot)
{
    TRegistry lm;
    lm.SetRoot(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(HKEY_LOCAL_MACHINE, lm.GetRoot());
    ASSERT_TRUE(lm.CreateKey(testKey));
    ASSERT_TRUE(lm.OpenKey(testKey, false));
    EXPECT_TRUE(lm.WriteString("MainPath", "C:\\KQ"));
    EXPECT_EQ("", str(reg.ReadString("MainPath")));  // the user's key is another key
    lm.SetRoot(HKEY_CURRENT_USER);                   // the open key stays open
    EXPECT_EQ("C:\\KQ", str(lm.ReadString("MainPath")));
    lm.CloseKey();
    // removeTree takes the root from this object, so it must be switched back first. The fixture's
    // own clean-up works below the current user and would not reach this key.
    lm.SetRoot(HKEY_LOCAL_MACHINE);
    removeTree(lm, testKey);
    EXPECT_FALSE(lm.KeyExists(testKey));
}
