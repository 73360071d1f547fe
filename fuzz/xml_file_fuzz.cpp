// Covers: core/kqxml.cpp core/kqxml_read.cpp core/kqxml_write.cpp core/filesave.cpp core/utf16.cpp
// XML file reader through a real file: any file reads as its text (a Unicode
// one in the code page, what the code page lacks left out) without line
// ends, tabs and NULs reads from a buffer, with the same faults found and
// one more for each character left out; a document saved to a file
// writes its saved text there, and that file reads as the text does.
#include <string>

#include "core/kqxml.h"
#include "core/utf16.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string str(XString const& s) { return s.c_str() ? s.c_str() : ""; }

// What the file reader keeps of a file's bytes (those of a Unicode text in
// the code page), and how many characters it leaves out.
std::string fileText(char const* p, size_t n, int& leftOut)
{
    std::string bytes(p, n);
    utf16::TLeftOut left;
    utf16::toCodePage(bytes, left);
    leftOut = left.count;
    std::string t;
    for (char c : bytes) {
        if (c == 0) ++leftOut;
        if (c != '\n' && c != '\r' && c != '\t' && c != 0) t += c;
    }
    return t;
}

std::string fileText(char const* p, size_t n)
{
    int leftOut = 0;
    return fileText(p, n, leftOut);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static std::string const path = fuzz::scratchPath("xml_file");
    if (!fuzz::writeFile(path, data, size)) return 0;
    xmltree doc;
    doc.loadFromFile(path.c_str());
    int leftOut = 0;
    std::string const kept = fileText(reinterpret_cast<char const*>(data), size, leftOut);
    if (doc.lastError() != 0) fuzz::fail("readable file gave a read error");
    xmltree buffer;
    buffer.loadFromBuffer(kept.c_str());
    std::string text = str(doc.saveToString());
    if (text != str(buffer.saveToString())) fuzz::fail("file and buffer readers differ");
    // (Which fault is named first may differ: the buffer's text is one line.)
    if (doc.faults().count != buffer.faults().count + leftOut) fuzz::fail("file and buffer readers found different faults");

    // Deep documents write long texts: those are no small input any more.
    if (text.size() > (1u << 20)) return 0;
    if (!doc.saveToFile(path.c_str())) fuzz::fail("save failed");
    if (fuzz::readFile(path) != text) fuzz::fail("saved file differs from the saved text");
    xmltree again;
    again.loadFromFile(path.c_str());
    if (again.lastError() != 0) fuzz::fail("saved file does not read");
    // Read back from the file as from its text (whether the document is the
    // same, where its names can be written, the buffer target checks).
    xmltree textRead;
    textRead.loadFromBuffer(fileText(text.data(), text.size()).c_str());
    if (str(again.saveToString()) != str(textRead.saveToString())) fuzz::fail("saved file reads unlike its text");
    std::remove(path.c_str());
    return 0;
}
