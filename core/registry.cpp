// TRegistry's typed reads and writes over the registry store.
#include "core/registry.h"

#include <cstring>
#include <vector>

#include "core/astrings.h"

namespace {

// Win32 numbers of the value types and of the one error code the wrapper acts on.
enum : unsigned long { regNone = 0, regSz = 1, regExpandSz = 2, regBinary = 3, regDword = 4 };
long const errorAccessDenied = 5;

}  // namespace

// The two numberings differ: binary is 3 and DWORD 4 in the registry, while rdtInteger is 3 and
// rdtBinary 4. A plain cast would swap them.
TRegDataType DataTypeToRegData(unsigned long regType)
{
    switch (regType) {
    case regSz: return rdtString;
    case regExpandSz: return rdtExpandString;
    case regDword: return rdtInteger;
    case regBinary: return rdtBinary;
    default: return rdtUnknown;
    }
}

unsigned long RegDataToDataType(TRegDataType kind)
{
    switch (kind) {
    case rdtString: return regSz;
    case rdtExpandString: return regExpandSz;
    case rdtInteger: return regDword;
    case rdtBinary: return regBinary;
    default: return regNone;
    }
}

TRegistry::TRegistry() : root_(HKEY_CURRENT_USER), key_(nullptr), path_(""), error_(0)
{
}

TRegistry::~TRegistry()
{
    CloseKey();
}

// Paths are taken from the root key, not from the key now open. Only a denial of access leads to
// the second, read-only attempt; other errors end the call. The caller is not told which rights it
// got.
bool TRegistry::OpenKey(XString path, bool create)
{
    if (!root_ || path.Length() == 0 || create)
        return false;
    // Read and write where allowed, else read only (a standard user and HKLM).
    HKEY key = nullptr;
    long r = regstore::open(root_, path.c_str(), true, &key);
    if (r == errorAccessDenied)
        r = regstore::open(root_, path.c_str(), false, &key);
    if (r != 0)
        return false;
    // The old key is given up only once the new one is open, so a failed call leaves the previous
    // key and path in use.
    CloseKey();
    key_ = key;
    path_ = path;
    return true;
}

void TRegistry::CloseKey()
{
    if (key_)
        regstore::close(key_);
    // Cleared so that a second call, or the destructor after it, does not close the handle again.
    key_ = nullptr;
    path_ = "";
}

// The handle now belongs to this object and is closed by CloseKey or the destructor. It must not
// be the handle already held, since that one is closed first.
void TRegistry::ChangeKey(HKEY key, XString path)
{
    CloseKey();
    key_ = key;
    path_ = path;
}

bool TRegistry::CreateKey(XString path)
{
    if (!root_ || path.Length() == 0)
        return false;
    HKEY key = nullptr;
    if (regstore::create(root_, path.c_str(), &key) != 0)
        return false;
    // Only the key's existence is wanted; the key that is open in this object stays open.
    regstore::close(key);
    return true;
}

bool TRegistry::KeyExists(XString path)
{
    if (!root_ || path.Length() == 0)
        return false;
    HKEY key = nullptr;
    // Opened read-only, so the test needs no write rights. A key that may not be read also counts
    // as absent.
    if (regstore::open(root_, path.c_str(), false, &key) != 0)
        return false;
    regstore::close(key);
    return true;
}

// Unlike CreateKey and KeyExists, this works below the open key. The error is reset first, so a
// missing sub-key gives false with error 0 and only a refusal by the store leaves a code.
bool TRegistry::DeleteKey(XString name)
{
    error_ = 0;
    if (!key_ || name.Length() == 0)
        return false;
    // The key must exist where it is deleted from: under the open key.
    HKEY sub = nullptr;
    if (regstore::open(key_, name.c_str(), false, &sub) != 0)
        return false;
    regstore::close(sub);
    long r = regstore::deleteKey(key_, name.c_str());
    if (r != 0) {
        RegistryError(r);
        return false;
    }
    return true;
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& info)
{
    // On failure the caller finds zeros, not leftovers.
    std::memset(&info, 0, sizeof info);
    return key_ && regstore::queryInfo(key_, &info) == 0;
}

bool TRegistry::GetKeyNames(TStrings* list)
{
    if (!list)
        return false;
    list->Clear();
    TRegKeyInfo info;
    if (!GetKeyInfo(info))
        return false;
    // The longest name is given without its NUL, so a longest name of 12 characters needs 13
    // bytes.
    std::vector<char> name(static_cast<std::size_t>(info.MaxSubKeyLen) + 1);
    for (std::uint32_t i = 0; i < info.NumSubKeys; ++i) {
        // Set anew each turn: enumKey takes the buffer size here and returns the name's length in
        // the same variable, which would make the buffer seem too short for a longer name.
        unsigned long size = static_cast<unsigned long>(name.size());
        // Names found before a failure stay in the list, so only the result tells whether it is
        // complete.
        if (regstore::enumKey(key_, i, name.data(), &size) != 0)
            return false;
        list->Add(XString(name.data(), static_cast<unsigned>(size)));
    }
    return true;
}

// An empty name gives false, so the key's unnamed value is never reported, and DeleteValue, which
// asks here first, does not delete it.
bool TRegistry::ValueExists(XString name)
{
    if (!root_ || name.Length() == 0)
        return false;
    TRegDataInfo info;
    return GetDataInfo(name, info);
}

bool TRegistry::GetDataInfo(XString name, TRegDataInfo& info)
{
    if (!key_)
        return false;
    unsigned long type = 0, size = 0;
    // Without a buffer the store reports only type and size. info is left untouched on failure.
    if (regstore::queryValue(key_, name.chars(), &type, nullptr, &size) != 0)
        return false;
    info.RegData = DataTypeToRegData(type);
    info.DataSize = static_cast<std::uint32_t>(size);
    return true;
}

TRegDataType TRegistry::GetDataType(XString name)
{
    TRegDataInfo info;
    return GetDataInfo(name, info) ? info.RegData : rdtUnknown;
}

// Missing values give -1, which keeps them apart from values of length 0.
int TRegistry::GetDataSize(XString name)
{
    TRegDataInfo info;
    return GetDataInfo(name, info) ? static_cast<int>(info.DataSize) : -1;
}

// Returns the bytes read. A failure and an empty value both give 0; kind separates them, except
// that a type outside the four known ones also reads as rdtUnknown.
int TRegistry::GetData(XString name, void* buffer, unsigned long size, TRegDataType& kind)
{
    kind = rdtUnknown;
    if (!key_)
        return 0;
    unsigned long type = 0, got = size;
    // got goes in as the room in the buffer and comes out as the data's size; a value too large
    // for the buffer is an error and gives 0.
    if (regstore::queryValue(key_, name.chars(), &type, buffer, &got) != 0)
        return 0;
    kind = DataTypeToRegData(type);
    return static_cast<int>(got);
}

bool TRegistry::PutData(XString name, void const* data, unsigned long size, TRegDataType kind)
{
    error_ = 0;
    if (!key_)
        return false;
    long r = regstore::setValue(key_, name.chars(), RegDataToDataType(kind), data, size);
    if (r == 0)
        return true;
    RegistryError(r);
    return false;
}

XString TRegistry::ReadString(XString name)
{
    TRegDataInfo info;
    if (!GetDataInfo(name, info) ||
        (info.RegData != rdtString && info.RegData != rdtExpandString)) {
        ReadError(name);
        return "";
    }
    if (info.DataSize == 0)
        return "";
    // One zeroed byte more than the data, so a NUL follows it even when the value was stored
    // without one.
    std::vector<char> buf(static_cast<std::size_t>(info.DataSize) + 1, 0);
    TRegDataType kind;
    int n = GetData(name, buf.data(), info.DataSize, kind);
    // Checked again, because another program may have changed the value between the two queries.
    if (kind != rdtString && kind != rdtExpandString) {
        ReadError(name);
        return "";
    }
    return XString(buf.data(), static_cast<unsigned>(n));
}

int TRegistry::ReadInteger(XString name)
{
    TRegDataInfo info;
    // Type and size must both match before anything is read. A failure returns 0, just like a
    // stored 0; a stored 4294967295 comes back as -1.
    if (GetDataInfo(name, info) && info.RegData == rdtInteger && info.DataSize == 4) {
        std::int32_t v = 0;
        TRegDataType kind;
        if (GetData(name, &v, 4, kind) == 4 && kind == rdtInteger)
            return v;
    }
    ReadError(name);
    return 0;
}

bool TRegistry::ReadBool(XString name)
{
    return ReadInteger(name) != 0;
}

double TRegistry::ReadDouble(XString name)
{
    TRegDataInfo info;
    // Doubles are kept as the 8 raw bytes that WriteDouble stores, so any other binary length is
    // refused.
    if (GetDataInfo(name, info) && info.RegData == rdtBinary && info.DataSize == 8) {
        double v = 0.0;
        TRegDataType kind;
        if (GetData(name, &v, 8, kind) == 8 && kind == rdtBinary)
            return v;
    }
    ReadError(name);
    return 0.0;
}

// Accepts a value of any type and returns its length; buffer bytes beyond that are not changed.
int TRegistry::ReadBinary(XString name, void* buffer, int size)
{
    TRegDataInfo info;
    if (!GetDataInfo(name, info))
        return 0;
    // The sign is tested first, since -1 as an unsigned number would be 4294967295 and let any
    // size through.
    if (size < 0 || info.DataSize > static_cast<std::uint32_t>(size)) {
        ReadError(name);
        return 0;
    }
    TRegDataType kind;
    return GetData(name, buffer, info.DataSize, kind);
}

bool TRegistry::WriteString(XString name, XString value)
{
    // The terminating NUL is stored too, as the registry expects for texts: "abc" takes 4 bytes.
    return PutData(name, value.chars(), static_cast<unsigned long>(value.Length()) + 1, rdtString);
}

bool TRegistry::WriteInteger(XString name, int value)
{
    std::int32_t v = value;
    return PutData(name, &v, 4, rdtInteger);
}

bool TRegistry::WriteBool(XString name, bool value)
{
    // Stored as an integer 1 or 0; ReadBool takes any value other than 0 as true.
    return WriteInteger(name, value ? 1 : 0);
}

bool TRegistry::WriteDouble(XString name, double value)
{
    return PutData(name, &value, 8, rdtBinary);
}

bool TRegistry::WriteBinary(XString name, void const* data, int size)
{
    if (size < 0)
        return false;
    return PutData(name, data, static_cast<unsigned long>(size), rdtBinary);
}

bool TRegistry::DeleteValue(XString name)
{
    error_ = 0;
    // A value that is not there gives false with error 0, as the store is not asked to delete it.
    if (!key_ || !ValueExists(name))
        return false;
    long r = regstore::deleteValue(key_, name.chars());
    if (r != 0) {
        RegistryError(r);
        return false;
    }
    return true;
}

XString TRegistry::LastErrorText() const
{
    return regstore::errorText(error_);
}

void TRegistry::ReadError(XString)
{
}

void TRegistry::RegistryError(long code)
{
    error_ = code;
}
