// Binary record of a calculator value (little-endian):
//   int32 total, int32 N (name length + 1, or 0), int32 kind,
//   N bytes of name with its NUL, 1 byte valid flag, then the payload by kind
//   (a format byte after the payload of integers, reals, measured values and
//   complex numbers).
// load checks every length against the record, reads texts in steps (a false
// length costs no more memory than the file holds) and builds the new
// storage aside, so a damaged record never leaves a half-built value.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/atom.h"
#include "numeric/arecord.h"

using arecord::readDouble;
using arecord::readInt32;
using arecord::writeDouble;
using arecord::writeInt32;

namespace {

typedef std::vector<unsigned char> bytes;

int writeByte(FILE* f, unsigned char b) { return static_cast<int>(std::fwrite(&b, 1, 1, f)); }

bool readByte(FILE* f, unsigned char* b) { return std::fread(b, 1, 1, f) == 1; }

// Reads n bytes in steps, so that a false length fails at the end of the
// file instead of allocating it first.
bool readBlock(FILE* f, long long n, bytes& out)
{
    size_t const step = 65536;
    out.clear();
    while (static_cast<long long>(out.size()) < n) {
        size_t const want =
            static_cast<size_t>(std::min<long long>(step, n - static_cast<long long>(out.size())));
        size_t const old = out.size();
        out.resize(old + want);
        size_t const got = std::fread(out.data() + old, 1, want, f);
        if (got < want) {
            out.resize(old + got);
            return false;
        }
    }
    return true;
}

// A text of the whole block: its last byte is its only NUL.
bool isText(bytes const& b)
{
    return !b.empty() && b.back() == 0 && std::memchr(b.data(), 0, b.size() - 1) == nullptr;
}

bool knownKind(int kind)
{
    switch (kind) {
    case aUnknown: case aInteger: case aBoolean: case aDouble: case aExponent: case aMeasure:
    case aComplex: case aVector: case aMatrix: case aString: case aExpression: case aSymbol:
    case aList: return true;
    default: return false;
    }
}

bool hasFormatByte(int kind)
{
    return kind == aInteger || kind == aDouble || kind == aMeasure || kind == aComplex;
}

// A record's head: its total length, its name's (with the NUL, or 0) and its
// kind.
struct recordHead {
    int32_t total = 0, nameSize = 0, kind = 0;
    // What follows the name and the valid flag.
    long long payloadSize() const { return static_cast<long long>(total) - 13 - nameSize; }
};

// A head of a known kind whose lengths agree.
bool readHead(FILE* f, recordHead& head)
{
    if (readInt32(f, &head.total) != 4 || readInt32(f, &head.nameSize) != 4 || readInt32(f, &head.kind) != 4)
        return false;
    return knownKind(head.kind) && head.nameSize >= 0 && head.total >= 13 &&
           static_cast<long long>(head.total) - 13 >= head.nameSize;
}

// The name of n bytes with its NUL (none when n is 0).
bool readName(FILE* f, int32_t n, bytes& name)
{
    return n == 0 || (readBlock(f, n, name) && isText(name));
}

// The payload readers of each kind, size bytes of payload into v (the value's
// storage, the type the value names it by).
template <class Storage>
bool readInteger(FILE* f, long long size, Storage& v)
{
    int32_t x;
    if (size != 5 || readInt32(f, &x) != 4)
        return false;
    v = static_cast<int>(x);
    return true;
}

template <class Storage>
bool readBoolean(FILE* f, long long size, Storage& v)
{
    unsigned char b;
    if (size != 1 || !readByte(f, &b))
        return false;
    v = b;
    return true;
}

template <class Storage>
bool readReal(FILE* f, long long size, Storage& v)
{
    double x;
    if (size != 9 || readDouble(f, &x) != 8)
        return false;
    v = x;
    return true;
}

template <class Storage>
bool readComplex(FILE* f, long long size, Storage& v)
{
    CComplex z;
    if (size != 17 || z.Load(f) != 16)
        return false;
    v = z;
    return true;
}

template <class Storage>
bool readMeasure(FILE* f, long long size, Storage& v)
{
    CMeasure m;
    if (size < 45 || (size - 45) % 8 != 0 || m.Load(f) != size - 1 || m.GetSize() != size - 1)
        return false;
    v = m;
    return true;
}

// The loaded cells of a vector or matrix must be the record's: a count beyond
// them can still report every byte when the file ends early.
template <class Storage>
bool readVector(FILE* f, long long size, Storage& v)
{
    CVector x;
    if (size < 4 || (size - 4) % 16 != 0 || x.Load(f) != size || 4 + 16LL * x.GetSize() != size)
        return false;
    v = x;
    return true;
}

template <class Storage>
bool readMatrix(FILE* f, long long size, Storage& v)
{
    CMatrix x;
    if (size < 8 || (size - 8) % 16 != 0 || x.Load(f) != size || 8 + 16LL * x.RowCount() * x.ColCount() != size)
        return false;
    v = x;
    return true;
}

template <class Storage>
bool readText(FILE* f, long long size, Storage& v)
{
    bytes t;
    if (!readBlock(f, size, t) || !isText(t))
        return false;
    v = std::string(reinterpret_cast<char const*>(t.data()), t.size() - 1);
    return true;
}

template <class Storage>
bool readPayload(FILE* f, int kind, long long size, Storage& v)
{
    switch (kind) {
    case aInteger: return readInteger(f, size, v);
    case aBoolean: return readBoolean(f, size, v);
    case aDouble: return readReal(f, size, v);
    case aComplex: return readComplex(f, size, v);
    case aMeasure: return readMeasure(f, size, v);
    case aVector: return readVector(f, size, v);
    case aMatrix: return readMatrix(f, size, v);
    case aString:
    case aExpression:
    case aSymbol: return readText(f, size, v);
    default: return size == 0;
    }
}

}  // namespace

long long atom::payloadsize() const
{
    switch (type_) {
    case aInteger: return 5;
    case aBoolean: return 1;
    case aDouble: return 9;
    case aMeasure: return static_cast<long long>(std::get<CMeasure>(v_).GetSize()) + 1;
    case aComplex: return 17;
    case aVector: return 4 + 16LL * std::get<CVector>(v_).GetSize();
    case aMatrix: {
        CMatrix const& m = std::get<CMatrix>(v_);
        return 8 + 16LL * m.RowCount() * m.ColCount();
    }
    case aString:
    case aExpression:
    case aSymbol: return static_cast<long long>(std::get<std::string>(v_).size()) + 1;
    default: return 0;
    }
}

int atom::atomsize() const
{
    long long const p = payloadsize();
    return p > INT_MAX ? INT_MAX : static_cast<int>(p);
}

bool atom::save(FILE* f) const
{
    if (!f)
        return false;
    long long const n = name() ? static_cast<long long>(std::strlen(name())) + 1 : 0;
    long long const total = 13 + n + payloadsize();
    if (total > INT_MAX)
        return false;
    long long done = 0;
    done += writeInt32(f, static_cast<int32_t>(total));
    done += writeInt32(f, static_cast<int32_t>(n));
    done += writeInt32(f, type_);
    if (n > 0)
        done += std::fwrite(name(), 1, static_cast<size_t>(n), f);
    done += writeByte(f, valid_);
    switch (type_) {
    case aInteger: done += writeInt32(f, std::get<int>(v_)); break;
    case aBoolean: done += writeByte(f, std::get<unsigned char>(v_)); break;
    case aDouble: done += writeDouble(f, std::get<double>(v_)); break;
    case aMeasure: done += std::get<CMeasure>(v_).Save(f); break;
    case aComplex: done += std::get<CComplex>(v_).Save(f); break;
    case aVector: done += std::get<CVector>(v_).Save(f); break;
    case aMatrix: done += std::get<CMatrix>(v_).Save(f); break;
    case aString:
    case aExpression:
    case aSymbol: {
        std::string const& s = std::get<std::string>(v_);
        done += std::fwrite(s.c_str(), 1, s.size() + 1, f);
        break;
    }
    default: break;
    }
    if (hasFormatByte(type_))
        done += writeByte(f, format_);
    return done == total;
}

bool atom::load(FILE* f)
{
    clear();
    if (!f)
        return false;
    valid_ = 0;
    recordHead head;
    bytes name;
    unsigned char flag;
    if (!readHead(f, head) || !readName(f, head.nameSize, name) || !readByte(f, &flag))
        return false;
    // The new storage is built aside; the value takes it when all is sound.
    storage v;
    unsigned char format = format_;  // kinds without a format byte keep theirs
    if (!readPayload(f, head.kind, head.payloadSize(), v) || (hasFormatByte(head.kind) && !readByte(f, &format)))
        return false;
    type_ = head.kind;
    format_ = format;
    valid_ = flag ? 1 : 0;
    v_ = std::move(v);
    setname(head.nameSize > 0 ? reinterpret_cast<char const*>(name.data()) : nullptr);
    return true;
}
