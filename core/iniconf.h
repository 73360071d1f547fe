// TIniConfig: an INI file of [sections] and key=value lines, read into a tree
// when constructed (from the file, or from its text read by the caller),
// looked up with defaults, and written back on destruction after a change
// (unless read-only). Look-ups go through an index of the
// sections and their keys, built at the first look-up after a read.
#pragma once

#include <string>
#include <vector>
#include <unordered_map>

#include "core/astring.h"

class ptree;
class pnode;

class TIniConfig {
public:
    TIniConfig(XString fileName, bool readOnly);
    // The configuration of a file's text, read-only (it has no file to go
    // back to); a text longer than maxFileSize gives no sections.
    explicit TIniConfig(std::string const& text);
    ~TIniConfig();

    bool valid() const;
    // Appends the file's sections; false when it does not open or is larger
    // than maxFileSize (then nothing is added).
    bool read();
    static constexpr long long maxFileSize = 4LL << 20;
    // False when read-only or the file cannot be written; the old file is then
    // as it was (filesave).
    bool write();

    bool sectionExists(XString section);
    // The names of the sections in file order, as written between the brackets.
    std::vector<std::string> sectionNames() const;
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

    // A section's node and its keys by name; the first of equal names wins.
    struct Section {
        pnode* node = nullptr;
        std::unordered_map<std::string, pnode*> keys;
    };

    Section* findSection(XString section);
    static pnode* findKey(Section* section, XString key);
    void buildIndex();
    // Appends the sections of the characters the reader gives (next(), EOF
    // at the end); false, and nothing added, past maxFileSize characters.
    template <class Reader>
    bool parse(Reader& in);
    static void setValue(pnode* key, char const* value);
    void append(pnode* node, pnode* last, pnode* parent);

    bool modified_;
    bool readOnly_;
    XString fileName_;
    ptree* tree_;
    std::unordered_map<std::string, Section> sections_;
    bool indexed_;
};
