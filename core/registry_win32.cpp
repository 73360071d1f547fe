// The registry store on Windows: the Win32 registry functions.
#include <windows.h>

#include "core/registry.h"

namespace regstore {

long open(HKEY root, char const* path, bool write, HKEY* key)
{
    // Only the rights needed are asked for, so a key the user may not change can still be opened
    // for reading.
    REGSAM access = write ? KEY_READ | KEY_WRITE : KEY_READ;
    return RegOpenKeyExA(root, path, 0, access, key);
}

long create(HKEY root, char const* path, HKEY* key)
{
    // Opens the key if it is there and creates it, with missing parents, if not. Non-volatile keys
    // outlast a restart.
    return RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                           nullptr, key, nullptr);
}

void close(HKEY key)
{
    RegCloseKey(key);
}

long queryValue(HKEY key, char const* name, unsigned long* type, void* data, unsigned long* size)
{
    // The size goes in as the buffer's room and comes back as the value's length. Both results are
    // copied back on failure too, because with ERROR_MORE_DATA the size tells the caller how much
    // room is needed.
    DWORD t = 0, s = static_cast<DWORD>(*size);
    LONG r = RegQueryValueExA(key, name, nullptr, &t, static_cast<BYTE*>(data), &s);
    *type = t;
    *size = s;
    return r;
}

long setValue(HKEY key, char const* name, unsigned long type, void const* data, unsigned long size)
{
    return RegSetValueExA(key, name, 0, static_cast<DWORD>(type), static_cast<BYTE const*>(data),
                          static_cast<DWORD>(size));
}

long deleteKey(HKEY key, char const* name)
{
    // The system refuses a key that still has sub-keys, so a tree has to be deleted from its
    // leaves up.
    return RegDeleteKeyA(key, name);
}

long deleteValue(HKEY key, char const* name)
{
    return RegDeleteValueA(key, name);
}

long queryInfo(HKEY key, TRegKeyInfo* info)
{
    DWORD subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueLen = 0, maxDataLen = 0;
    FILETIME written = {0, 0};
    LONG r = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKeyLen, nullptr,
                              &values, &maxValueLen, &maxDataLen, nullptr, &written);
    // On failure info is left as the caller had it.
    if (r == ERROR_SUCCESS) {
        info->NumSubKeys = subKeys;
        info->MaxSubKeyLen = maxSubKeyLen;
        info->NumValues = values;
        info->MaxValueLen = maxValueLen;
        info->MaxDataLen = maxDataLen;
        info->FileTime.dwLowDateTime = written.dwLowDateTime;
        info->FileTime.dwHighDateTime = written.dwHighDateTime;
    }
    return r;
}

long enumKey(HKEY key, unsigned long index, char* name, unsigned long* nameSize)
{
    // In: the buffer's room with the closing zero. Out: the name's length without it.
    DWORD size = static_cast<DWORD>(*nameSize);
    LONG r = RegEnumKeyExA(key, static_cast<DWORD>(index), name, &size, nullptr, nullptr, nullptr,
                           nullptr);
    *nameSize = size;
    return r;
}

XString errorText(long code)
{
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and writes its address through the buffer
    // argument, hence the cast of a pointer to a pointer. IGNORE_INSERTS leaves marks such as %1
    // in place, as no arguments are given for them.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                   reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    // The buffer stays null when the system has no text for the code; the result is then empty.
    // Otherwise it must be released with LocalFree, after text is built from it.
    XString text(buffer ? buffer : "");
    if (buffer)
        LocalFree(buffer);
    return text;
}

}  // namespace regstore
