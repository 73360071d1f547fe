// The XML text writer: elements with their attributes and children, escaped,
// to a string, a stream or a file saved beside the old one.
#include "core/kqxml.h"

#include <cstring>
#include <string>

#include "core/filesave.h"
#include "core/kqxml_impl.h"

using kqxml::asElement;

namespace {

void appendEscaped(std::string& out, char const* s)
{
    for (; *s; ++s) {
        switch (*s) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // The reader of a file passes over line ends and tabs as written.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += *s; break;
        }
    }
}

// An element's text: the reader takes the blanks off its ends, so a blank
// there is written as a character reference.
void appendText(std::string& out, char const* s)
{
    if (*s == ' ') {
        out += "&#32;";
        ++s;
    }
    std::size_t const from = out.size();
    appendEscaped(out, s);
    if (out.size() > from && out.back() == ' ') {
        out.pop_back();
        out += "&#32;";
    }
}

}  // namespace

void xmlnode::writeText(std::string& out, int depth, char const* eol) const
{
    int const levels = depth < 0 ? 0 : depth < maxIndentDepth ? depth : maxIndentDepth;
    std::string indent(static_cast<std::size_t>(levels) * 3, ' ');
    char const* name = name_.chars();
    out += indent;
    out += '<';
    out += name;
    for (auto const& a : attrs_) {
        out += ' ';
        out += a->name_.chars();
        out += "=\"";
        appendEscaped(out, a->value_.chars());
        out += '"';
    }
    if (haschildren()) {
        out += '>';
        appendText(out, value_.chars());
        out += eol;
        for (pnode* c = getfirstch(); c; c = c->getnext())
            if (xmlnode const* e = asElement(c))
                e->writeText(out, depth + 1, eol);
        out += indent;
        out += "</";
        out += name;
        out += ">";
        out += eol;
    } else if (value_.Length() == 0) {
        out += name[0] == '?' ? "?>" : "/>";
        out += eol;
    } else {
        out += '>';
        appendText(out, value_.chars());
        out += "</";
        out += name;
        out += ">";
        out += eol;
    }
}

bool xmlnode::saveToFile(std::FILE* f, int depth)
{
    if (!f)
        return false;
    // Plain line feeds: a stream in text mode writes them as CR LF.
    std::string out;
    writeText(out, depth, "\n");
    return std::fwrite(out.data(), 1, out.size(), f) == out.size();
}

XString xmlnode::saveToString(int depth)
{
    std::string out;
    writeText(out, depth, "\r\n");
    return XString(out.c_str());
}

// ---------------------------------------------------------------- text form

XString xmltree::saveToString()
{
    std::string out;
    for (xmlnode* e = getFirst(); e; e = e->getNext())
        e->writeText(out, 0, "\r\n");
    return XString(out.c_str());
}

std::string xmltree::saveToBytes()
{
    std::string out;
    for (xmlnode* e = getFirst(); e; e = e->getNext())
        e->writeText(out, 0, "\r\n");
    return out;
}

bool xmltree::saveToFile(XString path, std::string* cause)
{
    if (cause)
        cause->clear();
    if (path.Length() == 0)
        return false;
    std::string const out = saveToBytes();

    // The bytes Windows text mode would write (CR LF line ends), on every platform.
    return filesave::save(
        path.c_str(), "wb", [&out](std::FILE* f) {
            return std::fwrite(out.data(), 1, out.size(), f) == out.size();
        },
        cause);
}
