// The registry store of native builds: keys and values held in memory, with the
// Win32 rules that TRegistry relies on (names without letter case, handles with
// read or read-write rights, keys with sub-keys not deletable).
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/registry.h"

// What an HKEY of this store points to. It holds a path, not a pointer to the key, so a key can be
// deleted while handles to it are open; basePath looks the path up again at each use.
struct HKEY__ {
    std::string path;  // canonical: root id, then "\" and lower-case names
    bool write;
};

namespace {

// The numbers are those of the Win32 error codes, so a caller can test a result the same way with
// either store.
long const errorFileNotFound = 2;
long const errorAccessDenied = 5;
long const errorInvalidHandle = 6;
long const errorBadPathname = 161;
long const errorMoreData = 234;
long const errorNoMoreItems = 259;
long const errorKeyDeleted = 1018;

struct Value {
    std::string name;
    unsigned long type;
    std::string data;
};

struct Key {
    // Sub-keys are not held here: they are separate entries of keys() whose paths start with this
    // key's path.
    std::string name;                     // as first created
    std::map<std::string, Value> values;  // by lower-case name
};

std::map<std::string, Key>& keys()
{
    // Made on the first call, so the store is ready even for a caller that runs during static
    // initialization.
    static std::map<std::string, Key> store;
    return store;
}

std::set<HKEY>& handles()
{
    // The handles given out and not yet closed. A handle is looked up here before it is
    // dereferenced, so a closed or unknown one gives errorInvalidHandle.
    static std::set<HKEY> live;
    return live;
}

std::string lower(std::string s)
{
    // Only A to Z change, whatever the locale; bytes above 0x7F stay as they are, so names that
    // differ in such letters are different names.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

char const* rootId(HKEY key)
{
    // The roots are fixed handle values with no HKEY__ behind them: they are compared and must not
    // be dereferenced.
    if (key == HKEY_CLASSES_ROOT)
        return "hkcr";
    if (key == HKEY_CURRENT_USER)
        return "hkcu";
    if (key == HKEY_LOCAL_MACHINE)
        return "hklm";
    if (key == HKEY_USERS)
        return "hku";
    return nullptr;
}

bool isRoot(std::string const& path)
{
    // Names are joined with a backslash, so a path without one is a bare root id such as "hkcu".
    // Roots exist even with no entry in the store.
    return path.find('\\') == std::string::npos;
}

bool exists(std::string const& path)
{
    return isRoot(path) || keys().count(path) != 0;
}

// The canonical path of an open key or a root; 0 or an error code.
long basePath(HKEY key, std::string& path, bool* write)
{
    if (char const* id = rootId(key)) {
        path = id;
        *write = true;
        return 0;
    }
    // This test must come before key->path is read.
    if (!key || !handles().count(key))
        return errorInvalidHandle;
    // The key was deleted after the handle was opened. Creating the same path again makes the old
    // handle work again, as only the path is compared.
    if (!exists(key->path))
        return errorKeyDeleted;
    path = key->path;
    *write = key->write;
    return 0;
}

// Splits a sub-key path into its names; false for a malformed path.
bool splitPath(char const* path, std::vector<std::string>& names)
{
    // A null or empty path gives no names and so means the base key itself.
    std::string p = path ? path : "";
    if (!p.empty() && p[0] == '\\')
        return false;
    std::size_t start = 0;
    while (start < p.size()) {
        std::size_t end = p.find('\\', start);
        if (end == std::string::npos)
            end = p.size();
        // Two backslashes in a row are refused, but one at the end passes: "a\b\" gives "a" and
        // "b", since start then equals the size and the loop ends.
        if (end == start)
            return false;
        names.push_back(p.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// An open key or root and the names of a sub-key path below it.
long locate(HKEY key, char const* path, std::string& base, bool* write, std::vector<std::string>& names)
{
    if (long r = basePath(key, base, write))
        return r;
    // The names are returned in the caller's spelling and not added to base: create stores that
    // spelling, and the callers lower each name as they append it.
    return splitPath(path, names) ? 0 : errorBadPathname;
}

HKEY newHandle(std::string const& path, bool write)
{
    HKEY h = new HKEY__{path, write};
    handles().insert(h);
    return h;
}

// The entry behind a handle, or null with the code in error. The pointer stays good until that key
// is erased or the store is cleared, since a map does not move its entries.
Key* keyOf(HKEY key, bool needWrite, long* error)
{
    std::string path;
    bool write = false;
    *error = basePath(key, path, &write);
    if (*error)
        return nullptr;
    if (needWrite && !write) {
        *error = errorAccessDenied;
        return nullptr;
    }
    return &keys()[path];  // a root key is made on first use
}

// Direct sub-keys of a key, in name order.
std::vector<std::string> subKeys(std::string const& path)
{
    std::vector<std::string> out;
    // The backslash ends the prefix so that "hkcu\ab" is not taken for a sub-key of "hkcu\a".
    std::string prefix = path + "\\";
    // In the sorted map the paths with this prefix stand together, so the scan starts at the first
    // and stops at the first path without it. Deeper paths lie in between and are skipped: for
    // "hkcu", "hkcu\a" is kept and "hkcu\a\b" is not.
    for (auto it = keys().lower_bound(prefix); it != keys().end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0)
            break;
        if (it->first.find('\\', prefix.size()) == std::string::npos)
            out.push_back(it->first);
    }
    return out;
}

}  // namespace

namespace regstore {

long open(HKEY root, char const* path, bool write, HKEY* key)
{
    std::string base;
    bool canWrite = false;
    std::vector<std::string> names;
    if (long r = locate(root, path, base, &canWrite, names))
        return r;
    for (auto const& n : names)
        base += "\\" + lower(n);
    if (!exists(base))
        return errorFileNotFound;
    *key = newHandle(base, write);
    return 0;
}

long create(HKEY root, char const* path, HKEY* key)
{
    std::string base;
    bool canWrite = false;
    std::vector<std::string> names;
    if (long r = locate(root, path, base, &canWrite, names))
        return r;
    for (auto const& n : names) {
        base += "\\" + lower(n);
        // Parents are made before their children, so a stored key has its whole chain of parents
        // stored. Write access matters only when a key is missing; existing ones are passed
        // through.
        if (!exists(base)) {
            if (!canWrite)
                return errorAccessDenied;
            keys()[base].name = n;
        }
    }
    *key = newHandle(base, true);
    return 0;
}

void close(HKEY key)
{
    // Erasing from the set decides whether to delete: a root, a null or a handle closed before is
    // not in it and is left alone.
    if (handles().erase(key))
        delete key;
}

long queryValue(HKEY key, char const* name, unsigned long* type, void* data, unsigned long* size)
{
    long r = 0;
    Key* k = keyOf(key, false, &r);
    if (!k)
        return r;
    auto it = k->values.find(lower(name ? name : ""));
    if (it == k->values.end())
        return errorFileNotFound;
    Value const& v = it->second;
    *type = v.type;
    // On errorMoreData nothing is copied, but type and size are set: a 10-byte value with a 4-byte
    // buffer gives size 10. With null data the call succeeds and only reports them.
    if (data && *size < v.data.size()) {
        *size = static_cast<unsigned long>(v.data.size());
        return errorMoreData;
    }
    if (data && !v.data.empty())
        std::memcpy(data, v.data.data(), v.data.size());
    *size = static_cast<unsigned long>(v.data.size());
    return 0;
}

long setValue(HKEY key, char const* name, unsigned long type, void const* data, unsigned long size)
{
    long r = 0;
    Key* k = keyOf(key, true, &r);
    if (!k)
        return r;
    // A null name and an empty one both mean the key's unnamed value.
    std::string n = name ? name : "";
    Value& v = k->values[lower(n)];
    // The first spelling stays: setting "Left" and then "LEFT" changes one value, still named
    // "Left".
    if (v.name.empty())
        v.name = n;
    v.type = type;
    // Null data stores an empty value, whatever size says.
    v.data.assign(static_cast<char const*>(data), data ? size : 0);
    return 0;
}

long deleteKey(HKEY key, char const* name)
{
    std::string base;
    bool write = false;
    std::vector<std::string> names;
    if (long r = locate(key, name, base, &write, names))
        return r;
    // Without a name the target would be the open key or root itself, which is not deletable this
    // way.
    if (names.empty())
        return errorBadPathname;
    for (auto const& n : names)
        base += "\\" + lower(n);
    if (!keys().count(base))
        return errorFileNotFound;
    // Erasing a key with sub-keys would leave entries whose parent is gone.
    if (!subKeys(base).empty())
        return errorAccessDenied;
    keys().erase(base);
    return 0;
}

long deleteValue(HKEY key, char const* name)
{
    long r = 0;
    Key* k = keyOf(key, true, &r);
    if (!k)
        return r;
    return k->values.erase(lower(name ? name : "")) ? 0 : errorFileNotFound;
}

long queryInfo(HKEY key, TRegKeyInfo* info)
{
    std::string base;
    bool write = false;
    if (long r = basePath(key, base, &write))
        return r;
    // Clears the time as well, since this store keeps none. The lengths below are in bytes without
    // a closing zero.
    std::memset(info, 0, sizeof *info);
    for (auto const& s : subKeys(base)) {
        ++info->NumSubKeys;
        std::uint32_t len = static_cast<std::uint32_t>(keys()[s].name.size());
        if (len > info->MaxSubKeyLen)
            info->MaxSubKeyLen = len;
    }
    for (auto const& v : keys()[base].values) {
        ++info->NumValues;
        if (v.second.name.size() > info->MaxValueLen)
            info->MaxValueLen = static_cast<std::uint32_t>(v.second.name.size());
        if (v.second.data.size() > info->MaxDataLen)
            info->MaxDataLen = static_cast<std::uint32_t>(v.second.data.size());
    }
    return 0;
}

long enumKey(HKEY key, unsigned long index, char* name, unsigned long* nameSize)
{
    std::string base;
    bool write = false;
    if (long r = basePath(key, base, &write))
        return r;
    std::vector<std::string> subs = subKeys(base);
    // The index counts in order of lower-case names and is worked out anew at each call, so
    // deleting a key moves the later ones down by one.
    if (index >= subs.size())
        return errorNoMoreItems;
    std::string const& n = keys()[subs[index]].name;
    // On entry nameSize counts the closing zero, on return it does not: "Left" needs 5 and gives
    // 4.
    if (n.size() + 1 > *nameSize)
        return errorMoreData;
    std::memcpy(name, n.c_str(), n.size() + 1);
    *nameSize = static_cast<unsigned long>(n.size());
    return 0;
}

XString errorText(long code)
{
    // The texts end in a line break, as the system's own messages do.
    switch (code) {
    case errorFileNotFound: return "The system cannot find the file specified.\r\n";
    case errorAccessDenied: return "Access is denied.\r\n";
    case errorInvalidHandle: return "The handle is invalid.\r\n";
    case errorBadPathname: return "The specified path is invalid.\r\n";
    case errorMoreData: return "More data is available.\r\n";
    case errorNoMoreItems: return "No more data is available.\r\n";
    case errorKeyDeleted:
        return "Illegal operation attempted on a registry key that has been marked for deletion.\r\n";
    default: return "Unknown error " + IntToStr(static_cast<int>(code)) + ".\r\n";
    }
}

void clearMemoryStore()
{
    // Open handles stay in the live set; those below a root give errorKeyDeleted until their path
    // is created again.
    keys().clear();
}

}  // namespace regstore
