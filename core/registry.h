// TRegistry: typed access to named values of one open registry key under a
// root key. Reads fail quietly; a write or deletion the store refuses leaves
// its error code for the caller to report.
// The store behind it is the Windows registry (registry_win32.cpp) or, in
// native builds, an in-memory store (registry_posix.cpp).
#pragma once

#include <cstdint>

#include "core/astring.h"

class TStrings;

// The Win32 key handle type (windows.h declares the same type).
typedef struct HKEY__* HKEY;

// The predefined root keys with their Win32 values, for code without windows.h.
// Where windows.h is included first, its own definitions stand.
#ifndef HKEY_CURRENT_USER
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(-2147483647 - 1));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(-2147483647));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(-2147483646));
inline HKEY const HKEY_USERS = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(-2147483645));
#endif

enum TRegDataType : std::int32_t {
    rdtUnknown = 0,
    rdtString = 1,
    rdtExpandString = 2,
    rdtInteger = 3,
    rdtBinary = 4
};

struct TRegDataInfo {
    TRegDataType RegData;
    std::uint32_t DataSize;
};

struct TRegFileTime {  // a Windows FILETIME
    std::uint32_t dwLowDateTime;
    std::uint32_t dwHighDateTime;
};

struct TRegKeyInfo {
    std::uint32_t NumSubKeys;
    std::uint32_t MaxSubKeyLen;
    std::uint32_t NumValues;
    std::uint32_t MaxValueLen;
    std::uint32_t MaxDataLen;
    TRegFileTime FileTime;
};

// Registry value type numbers (REG_NONE, REG_SZ, ...) and the kinds.
TRegDataType DataTypeToRegData(unsigned long regType);
unsigned long RegDataToDataType(TRegDataType kind);

class TRegistry {
public:
    TRegistry();
    ~TRegistry();

    void SetRoot(HKEY root) { root_ = root; }
    HKEY GetRoot() const { return root_; }
    XString CurrentPath() const { return path_; }

    bool OpenKey(XString path, bool create);  // never creates: create=true fails
    void CloseKey();
    void ChangeKey(HKEY key, XString path);  // takes an open handle as the open key
    bool CreateKey(XString path);
    bool KeyExists(XString path);
    bool DeleteKey(XString name);  // a sub-key of the open key
    bool GetKeyInfo(TRegKeyInfo& info);
    bool GetKeyNames(TStrings* list);

    bool ValueExists(XString name);
    bool GetDataInfo(XString name, TRegDataInfo& info);
    TRegDataType GetDataType(XString name);
    int GetDataSize(XString name);
    int GetData(XString name, void* buffer, unsigned long size, TRegDataType& kind);
    bool PutData(XString name, void const* data, unsigned long size, TRegDataType kind);

    XString ReadString(XString name);
    int ReadInteger(XString name);
    bool ReadBool(XString name);
    double ReadDouble(XString name);
    int ReadBinary(XString name, void* buffer, int size);
    bool WriteString(XString name, XString value);
    bool WriteInteger(XString name, int value);
    bool WriteBool(XString name, bool value);
    bool WriteDouble(XString name, double value);
    bool WriteBinary(XString name, void const* data, int size);
    bool DeleteValue(XString name);

    // The store's error code for the last write or deletion when the store
    // refused it; 0 when it was carried out or failed before reaching the
    // store (no key open, no such value or key). LastErrorText is the
    // system's message text for that code.
    long LastError() const { return error_; }
    XString LastErrorText() const;

    void ReadError(XString name);   // after a failed typed read: does nothing
    void RegistryError(long code);  // keeps the code of a refused write or deletion

private:
    TRegistry(TRegistry const&) = delete;
    TRegistry& operator=(TRegistry const&) = delete;

    HKEY root_;
    HKEY key_;
    XString path_;
    long error_;
};

// The store behind TRegistry, with the Win32 calling conventions: results are 0
// or a Win32 error code, sizes in bytes, names as NUL-terminated texts.
namespace regstore {

long open(HKEY root, char const* path, bool write, HKEY* key);  // write: read and write rights
long create(HKEY root, char const* path, HKEY* key);            // with missing keys on the way
void close(HKEY key);
long queryValue(HKEY key, char const* name, unsigned long* type, void* data, unsigned long* size);
long setValue(HKEY key, char const* name, unsigned long type, void const* data, unsigned long size);
long deleteKey(HKEY key, char const* name);
long deleteValue(HKEY key, char const* name);
long queryInfo(HKEY key, TRegKeyInfo* info);
long enumKey(HKEY key, unsigned long index, char* name, unsigned long* nameSize);
XString errorText(long code);  // the system's message text for an error code

#ifndef _WIN32
void clearMemoryStore();  // native builds: forget every key and value
#endif

}  // namespace regstore
