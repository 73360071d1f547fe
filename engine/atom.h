// The calculator value: one object holding a value of any kind (integer,
// truth value, real, measured value, complex number, vector, matrix, string,
// expression, symbol) with a display format, an optional name and a valid flag.
//
//   atom.cpp          construction, copying, naming, conversions
//   atom_text.cpp     text forms (getstring, getnamed, typestr, double2str)
//   atom_shown.cpp    the text shown in a row of known width (getshown)
//   atom_arith.cpp    + - * / and the comparisons
//   atom_record.cpp   binary record (save, load, atomsize)
//   razazi.cpp        the global values, str2atom and the symbolic mixing
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "core/astring.h"
#include "engine/atomname.h"
#include "numeric/acomplex.h"
#include "numeric/amatrix.h"
#include "numeric/ameasure.h"
#include "numeric/avector.h"

// Kind codes (signed 32-bit; the saved state stores them as decimal numbers).
constexpr int aUnknown = 0;
constexpr int aInteger = 1;
constexpr int aBoolean = 2;
constexpr int aDouble = 3;
constexpr int aExponent = 4;  // no operation makes one
constexpr int aMeasure = 5;
constexpr int aComplex = 6;
constexpr int aVector = 7;
constexpr int aMatrix = 8;
constexpr int aString = 16;
constexpr int aExpression = 17;
constexpr int aSymbol = 32;
constexpr int aList = 48;  // no operation makes one

// Format codes.
constexpr unsigned char aifUnknown = 0;
constexpr unsigned char aifDec = 1;
constexpr unsigned char aifHex = 2;
constexpr unsigned char aifOct = 3;
constexpr unsigned char aifBin = 4;
constexpr unsigned char aifExp = 5;
constexpr unsigned char aifFixed = 6;

// The longest text of a string, expression or symbol a function gives: what
// the input line and the interpreter take (atominter::maxLine). A symbolic
// text joined past it is kept at one character more, which the stack refuses.
constexpr int kMaxTextLength = 65536;

// Type names indexed by kind code 0..34 (typestr guards the index).
extern char const* const __AtomTypes[35];

class atom {
public:
    // The empty value: kind aUnknown, format aifUnknown, no storage, valid 0.
    constexpr atom() noexcept {}
    explicit atom(int n, unsigned char format = aifDec);
    explicit atom(bool b);
    explicit atom(double x, unsigned char format = aifDec);
    atom(double re, double im, unsigned char format = aifDec);
    // The complex constructors keep the kind aComplex even for a zero
    // imaginary part; only a copy (or complex2atom) makes such a value real.
    explicit atom(CComplex const& z, unsigned char format = aifDec);
    explicit atom(CVector const& v);
    // A value of kind matrix; the program does not call it.
    explicit atom(CMatrix const& m);
    explicit atom(CMeasure const& m, unsigned char format = aifDec);
    // A text in double quotes is a string, in apostrophes an expression, of
    // ASCII letters only (or empty) a symbol; anything else (or null) gives
    // kind aUnknown, format aifDec, valid 0.
    explicit atom(char const* text);
    atom(atom const& other);
    // As the copy, taking the storage and the name from other (left without
    // a name, its storage unspecified).
    atom(atom&& other);
    atom(atom const& other, char const* name);
    // A copy with its valid flag set; the program does not call it.
    atom(atom const& other, bool valid);
    atom(atom const& other, unsigned char format);  // any kind
    virtual ~atom();

    // Deep copy of kind, format, valid flag, storage and name (not the
    // rendered text); a complex value with a zero imaginary part (-0 too)
    // becomes a real with the same format. Self-assignment keeps the value.
    atom& operator=(atom const& other);
    atom& operator=(atom&& other);

    void clear();                      // no storage, no name, kind aUnknown; format and valid kept
    virtual void release();            // frees the spare text only
    virtual bool save(FILE* f) const;  // binary record; true when all bytes were written
    virtual bool load(FILE* f);        // true when a whole, sound record was read
    int atomsize() const;              // length of the record's payload

    void setname(char const* name);  // null or "" leaves the value unnamed
    char const* name() const { return name_.c_str(); }
    void setformat(unsigned char format);  // integers only; other kinds unchanged

    bool iscompatible(atom const& other) const;
    atom operator!() const;  // a truth value: negation, or for numbers "equals 0"

    // Plain numbers. Reals are truncated toward zero; NaN gives 0 and values
    // beyond the int range give INT_MIN or INT_MAX. Non-numeric kinds give 0.
    operator int() const;
    operator bool() const;
    operator double() const;
    operator CComplex() const;

    // Text forms. The text stays valid until the next getstring, getnamed or
    // makestrbuf on this value, or until it is destroyed. Never null.
    char const* getstring(int precision = -1) const;
    char const* getnamed(int precision = -1) const;
    // What a screen shows in a row of `width` characters (no limit when
    // width <= 0): the text of getnamed, its numbers (cells too) in the
    // value's format with at most 15 significant digits; the exponent form
    // for a whole number of more digits, for a plain form that shows fewer
    // significant digits than the precision (or than the value has) and a
    // fixed form of only zeros; a real, measured or complex number whose
    // text does not fit in exponent form, the mantissa shortened until it
    // fits (a vector or matrix keeps its digits and is cut by the row); of a
    // string, expression or symbol longer than the row only its first
    // width + 2 characters. With `shortened`, a number shortened to fit
    // leaves the row's last column for the cut mark and sets it true (the
    // text is then at most width - 1 long, or longer than width: cut by the
    // row); false for a text whose numbers show what the precision asks.
    char const* getshown(int precision, int width, bool* shortened = nullptr) const;
    char const* typestr() const;
    void makestrbuf(char const* text) const;

    int type() const { return type_; }
    unsigned char format() const { return format_; }
    unsigned char valid() const { return valid_; }
    // The storage: int* (aInteger), unsigned char* (aBoolean), double*
    // (aDouble), CMeasure*, CComplex*, CVector*, CMatrix*, or the NUL-terminated
    // char* text (aString, aExpression, aSymbol); null when there is none.
    void* value();
    void const* value() const;
    bool isnull() const { return value() == nullptr; }
    bool isint() const { return type_ == aInteger; }
    bool isbool() const { return type_ == aBoolean; }
    bool isdouble() const { return type_ == aDouble; }
    bool isnumeric() const
    {
        return type_ == aInteger || type_ == aBoolean || type_ == aDouble || type_ == aComplex;
    }

    // Typed views of the storage; null when the value is of another kind.
    CComplex const* ascomplex() const { return std::get_if<CComplex>(&v_); }
    CVector const* asvector() const { return std::get_if<CVector>(&v_); }
    CMatrix const* asmatrix() const { return std::get_if<CMatrix>(&v_); }
    CMeasure const* asmeasure() const { return std::get_if<CMeasure>(&v_); }
    char const* text() const;  // of a string, expression or symbol

private:
    // Constant-initialised forms for the global values.
    struct constanttag {};
    constexpr atom(constanttag, double x) noexcept
        : type_(aDouble), format_(aifDec), valid_(1), v_(std::in_place_index<3>, x)
    {
    }
    constexpr atom(constanttag, bool b, unsigned char valid) noexcept
        : type_(aBoolean), format_(aifDec), valid_(valid), v_(std::in_place_index<2>, (unsigned char)(b ? 1 : 0))
    {
    }
    friend union atomholder;

    bool copyplain(atom const& other);
    // The assignments' one body: copies or moves as Other is an lvalue or not.
    template <class Other>
    atom& assign(Other&& other);
    void makereal();  // a complex number with a zero imaginary part (-0 too) as a real
    long long payloadsize() const;
    void settext(int kind, std::string text);

    // Storage alternatives; the kind code says which one a value holds.
    typedef std::variant<std::monostate, int, unsigned char, double, CComplex, CMeasure,
                         CVector, CMatrix, std::string>
        storage;

    std::unique_ptr<char[]> spare_;            // never set by the program
    mutable std::unique_ptr<XString> strbuf_;  // the last rendered text
    int type_ = aUnknown;
    unsigned char format_ = aifUnknown;
    unsigned char valid_ = 0;
    storage v_;
    atomname name_;  // no text: unnamed (an empty name is never stored)
};

// A number from the complex plane: a real (kind aDouble) when the imaginary
// part is 0, else a complex value; use it for every complex result.
atom complex2atom(CComplex const& z, unsigned char format = aifDec);

// Arithmetic by the kinds of both operands; the empty value when no rule
// takes the pair, for a zero divisor and for any refused computation;
// a number divided by a vector gives a copy of invalidatom.
atom operator+(atom const& a, atom const& b);
atom operator-(atom const& a, atom const& b);
atom operator*(atom const& a, atom const& b);
atom operator/(atom const& a, atom const& b);

// Comparisons. Equality is always a valid truth value (values of unlike
// kinds or dimensions are unequal). The order comparisons give one too,
// but the empty value for a pair that has no order: values of unlike kinds
// (numbers apart), measured values of unlike dimensions, a real and a
// complex number off the real line, two symbols, two matrices.
atom equal(atom const& a, atom const& b);
atom great(atom const& a, atom const& b);
atom less(atom const& a, atom const& b);
atom operator==(atom const& a, atom const& b);
atom operator!=(atom const& a, atom const& b);
atom operator<(atom const& a, atom const& b);
atom operator>(atom const& a, atom const& b);
atom operator<=(atom const& a, atom const& b);
atom operator>=(atom const& a, atom const& b);

// Real functions of the value module, without domain tests.
double cot(double x);
double coth(double x);
double acot(double x);
double sec(double x);
double sech(double x);
double asec(double x);
double csc(double x);
double csch(double x);
double acsc(double x);

// x as "%50.*f" (precision below 0: 6) with the zeros at the end of the
// fraction (and a bare point) removed; the leading blanks of the field stay.
// Nothing for a null buffer. Not called by the program.
void double2str(double x, XString* buffer, int precision);

// The global values, usable from any static initialiser and until exit.
extern atom const& nullatom;     // the empty value
extern atom const& NULLA;        // empty value marking an omitted argument
extern atom const& ZeroAtom;     // the real 0.0, aifDec
extern atom const& invalidatom;  // the truth value false, aifDec, valid flag 0
