// The calculator value: construction, copying, naming and conversions.
#include "engine/atom.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "numeric/atomutil.h"

atom::atom(int n, unsigned char format) : type_(aInteger), format_(format), valid_(1), v_(n) {}

// The cast selects the unsigned char alternative of v_. The conditional alone is an int and would
// select alternative 1, and std::get<unsigned char> on an aBoolean would then throw.
atom::atom(bool b)
    : type_(aBoolean), format_(aifDec), valid_(1), v_(static_cast<unsigned char>(b ? 1 : 0))
{
}

atom::atom(double x, unsigned char format) : type_(aDouble), format_(format), valid_(1), v_(x) {}

atom::atom(double re, double im, unsigned char format)
    : type_(aComplex), format_(format), valid_(1), v_(CComplex(re, im))
{
}

atom::atom(CComplex const& z, unsigned char format)
    : type_(aComplex), format_(format), valid_(1), v_(z)
{
}

atom::atom(CVector const& v) : type_(aVector), format_(aifDec), valid_(1), v_(v) {}

atom::atom(CMatrix const& m) : type_(aMatrix), format_(aifDec), valid_(1), v_(m) {}

atom::atom(CMeasure const& m, unsigned char format)
    : type_(aMeasure), format_(format), valid_(1), v_(m)
{
}

atom::atom(char const* text) : format_(aifDec)
{
    if (!text)
        return;
    // The marks are cut by length: ab in its quotes has n = 4, so 2 characters are taken from text
    // + 1. For a lone mark n - 2 would wrap, size_t being unsigned, hence the tests for n >= 2.
    size_t const n = std::strlen(text);
    // Only the two outer marks go; a lone mark gives an empty text.
    if (isstringstr(text))
        settext(aString, n >= 2 ? std::string(text + 1, n - 2) : std::string());
    else if (isexprstr(text))
        settext(aExpression, n >= 2 ? std::string(text + 1, n - 2) : std::string());
    else if (issymbolstr(text))
        settext(aSymbol, std::string(text, n));
    else
        return;
    valid_ = 1;
}

// The members are made as copies (not made empty and then assigned), the
// storage by the kind it holds.
atom::atom(atom const& other)
    : type_(other.type_), format_(other.format_), valid_(other.valid_), v_(other.v_), name_(other.name_)
{
    // Comes after the members are copied, since it may replace both v_ and type_. The rendered
    // text in strbuf_ is not copied and stays with the source.
    makereal();
}

atom::atom(atom&& other)
    : type_(other.type_), format_(other.format_), valid_(other.valid_), v_(std::move(other.v_)),
      name_(std::move(other.name_))
{
    // Only the new value is changed here. The source keeps its type_, and a moved-from variant
    // keeps its alternative, so the two still agree there.
    makereal();
}

atom::atom(atom const& other, char const* name) : atom(other) { setname(name); }

atom::atom(atom const& other, bool valid) : atom(other) { valid_ = valid ? 1 : 0; }

// Sets the format without the test for integers that setformat makes, so a real can be given
// aifExp this way.
atom::atom(atom const& other, unsigned char format) : atom(other) { format_ = format; }

void atom::makereal()
{
    CComplex const* z = std::get_if<CComplex>(&v_);
    if (z && z->imag() == 0) {
        // Read before the emplace, which destroys the complex number z points to. 3+0i becomes the
        // real 3.0 with format_ unchanged.
        double const re = z->real();
        v_.emplace<3>(re);
        type_ = aDouble;
    }
}

atom::~atom() {}


namespace {

// Alternative I of from stored over to.
template <std::size_t I, typename S>
void assignplain(S& to, S const& from)
{
    // Requires that from holds alternative I: get_if gives null otherwise, and it is dereferenced
    // without a test. copyplain meets this by switching on the index.
    auto const& x = *std::get_if<I>(&from);
    if (auto* y = std::get_if<I>(&to))
        *y = x;
    else
        to.template emplace<I>(x);
}

}  // namespace

// Numbers and truth values, with a complex number whose imaginary part is
// 0 made a real; false for the other kinds, left to the caller.
[[gnu::always_inline]] inline bool atom::copyplain(atom const& other)
{
    switch (other.v_.index()) {
    case 0: v_ = std::monostate(); return true;
    case 1: assignplain<1>(v_, other.v_); return true;
    case 2: assignplain<2>(v_, other.v_); return true;
    case 3: assignplain<3>(v_, other.v_); return true;
    case 4:
        if (std::get<CComplex>(other.v_).imag() == 0) {
            // Replaces the aComplex that assign has just copied from other, so assign must set
            // type_ before it calls copyplain.
            type_ = aDouble;
            double const re = std::get<CComplex>(other.v_).real();
            if (double* d = std::get_if<double>(&v_))
                *d = re;
            else
                v_.emplace<3>(re);
        } else {
            assignplain<4>(v_, other.v_);
        }
        return true;
    // Measured values, vectors, matrices and texts end here with v_ untouched; assign then copies
    // or moves them.
    default: return false;
    }
}

// The storage is assigned over the old one, which leaves the same value as
// clearing it first.
template <class Other>
atom& atom::assign(Other&& other)
{
    if (this == &other)
        return *this;
    // strbuf_ is left alone, so a text already handed out by getstring survives the assignment.
    spare_.reset();
    type_ = other.type_;
    format_ = other.format_;
    valid_ = other.valid_;
    // Forwarding other twice is sound because each use moves from a different member, first v_,
    // then name_.
    if (!copyplain(other))
        v_ = std::forward<Other>(other).v_;
    name_ = std::forward<Other>(other).name_;
    return *this;
}

atom& atom::operator=(atom const& other) { return assign(other); }

atom& atom::operator=(atom&& other) { return assign(std::move(other)); }

void atom::clear()
{
    spare_.reset();
    name_.reset();
    v_ = std::monostate();
    type_ = aUnknown;
}

void atom::release() { spare_.reset(); }

void atom::settext(int kind, std::string text)
{
    // Kind and storage must change together: the conversions choose by type_ and then call
    // std::get, which throws when v_ holds another alternative. format_ and valid_ are left to the
    // caller.
    type_ = kind;
    v_ = std::move(text);
}

void atom::setname(char const* name)
{
    name_.set(name);  // copies the text before it lets go of the old one
}

void atom::setformat(unsigned char format)
{
    if (type_ == aInteger)
        format_ = format;
}

// The cast to a const pointer selects the const overload; without it this function would call
// itself without end.
void* atom::value() { return const_cast<void*>(static_cast<atom const*>(this)->value()); }

void const* atom::value() const
{
    // The numbers follow the order of the storage typedef, as do those in copyplain and makereal;
    // reordering the alternatives means changing them all.
    switch (v_.index()) {
    case 1: return &std::get<1>(v_);
    case 2: return &std::get<2>(v_);
    case 3: return &std::get<3>(v_);
    case 4: return &std::get<4>(v_);
    case 5: return &std::get<5>(v_);
    case 6: return &std::get<6>(v_);
    case 7: return &std::get<7>(v_);
    case 8: return std::get<8>(v_).c_str();
    default: return nullptr;
    }
}

char const* atom::text() const
{
    // Null means another kind of value; an empty string, expression or symbol gives a pointer to
    // an empty text.
    std::string const* s = std::get_if<std::string>(&v_);
    return s ? s->c_str() : nullptr;
}

bool atom::iscompatible(atom const& other) const
{
    // Any two numbers pass, such as an integer and a complex number. For other kinds only the code
    // counts: two measured values pass whatever their units.
    if (isnumeric() && other.isnumeric())
        return true;
    return type_ == other.type_;
}

atom atom::operator!() const
{
    // The result has valid flag 1 whatever the operand's flag: negating invalidatom gives a valid
    // true.
    if (type_ == aBoolean)
        return atom(std::get<unsigned char>(v_) == 0);
    // Numbers (and, by the same rule, every other kind, which converts to 0).
    CComplex const z = static_cast<CComplex>(*this);
    return atom(z.real() == 0 && z.imag() == 0);
}

atom::operator int() const
{
    switch (type_) {
    case aInteger: return std::get<int>(v_);
    case aBoolean: return std::get<unsigned char>(v_) ? 1 : 0;
    case aDouble: return doubleToInt(std::get<double>(v_));
    // The imaginary part is dropped: 2.9+5i gives 2.
    case aComplex: return doubleToInt(std::get<CComplex>(v_).real());
    default: return 0;
    }
}

// Tests the whole value, not its int form: 0.5 and 0+1i are true here, though both convert to the
// int 0. NaN is true as well, being unequal to 0.
atom::operator bool() const
{
    switch (type_) {
    case aInteger: return std::get<int>(v_) != 0;
    case aBoolean: return std::get<unsigned char>(v_) != 0;
    case aDouble: return std::get<double>(v_) != 0;
    case aComplex: {
        CComplex const& z = std::get<CComplex>(v_);
        return !(z.real() == 0 && z.imag() == 0);
    }
    default: return false;
    }
}

atom::operator double() const
{
    switch (type_) {
    case aInteger: return std::get<int>(v_);
    case aBoolean: return std::get<unsigned char>(v_) ? 1.0 : 0.0;
    case aDouble: return std::get<double>(v_);
    case aComplex: return std::get<CComplex>(v_).real();
    default: return 0.0;
    }
}

atom::operator CComplex() const
{
    // Must come before the numeric case, whose conversion to double would lose the imaginary part.
    if (type_ == aComplex)
        return std::get<CComplex>(v_);
    if (isnumeric())
        return CComplex(static_cast<double>(*this), 0);
    return CComplex(0, 0);
}

atom complex2atom(CComplex const& z, unsigned char format)
{
    // Tested here because the returned atom is built in place, with no copy that would run
    // makereal.
    if (z.imag() == 0)
        return atom(z.real(), format);
    return atom(z, format);
}

double cot(double x) { return 1 / std::tan(x); }
double coth(double x) { return std::cosh(x) / std::sinh(x); }
// Results lie between -pi/2 and pi/2, with the sign of x: acot(-1) is -pi/4, not 3pi/4.
double acot(double x) { return std::atan(1 / x); }
double sec(double x) { return 1 / std::cos(x); }
double sech(double x) { return 1 / std::cosh(x); }
// For x strictly between -1 and 1 the argument leaves the domain of acos and the result is NaN:
// asec(0.5) is acos(2). acsc behaves alike through asin.
double asec(double x) { return std::acos(1 / x); }
double csc(double x) { return 1 / std::sin(x); }
double csch(double x) { return 1 / std::sinh(x); }
double acsc(double x) { return std::asin(1 / x); }
