// TIniConfig: an INI file of [sections] and key=value lines, read into a tree
// when constructed, looked up with defaults, and written back on destruction
// after a change (unless read-only).
#pragma once

#include "core/astring.h"

class ptree;
class pnode;

class TIniConfig {
public:
    TIniConfig(XString fileName, bool readOnly);
    ~TIniConfig();

    bool valid() const;
    bool read();   // appends the file's sections; false when it does not open
    bool write();  // false when read-only or the file cannot be written

    bool sectionExists(XString section);
    bool valueExists(XString section, XString key);
    XString readString(XString section, XString key, XString def);
    int readInteger(XString section, XString key, int def);
    bool readBool(XString section, XString key, bool def);

    void writeString(XString section, XString key, XString value);
    void writeInteger(XString section, XString key, int v);
    void writeBool(XString section, XString key, bool v);

private:
    TIniConfig(TIniConfig const&) = delete;
    TIniConfig& operator=(TIniConfig const&) = delete;

    pnode* findSection(XString section);
    pnode* findKey(pnode* section, XString key);
    static void setValue(pnode* key, char const* value);
    void append(pnode* node, pnode* last, pnode* parent);

    bool modified_;
    bool readOnly_;
    XString fileName_;
    ptree* tree_;
};
