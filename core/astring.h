// XString: owned, NUL-terminated 8-bit text with 1-based positions,
// and the free number/text conversions that every number text goes through.
// A text of up to shortLength characters lives inside the object (no heap
// block); its c_str() then moves with the object.
#pragma once

#include <cstddef>
#include <cstring>

class XString {
public:
    constexpr XString() noexcept : buf_(nullptr), unset_() {}
    XString(char const* s);
    XString(char c);
    XString(char const* s, unsigned n);
    XString(XString const& other);
    XString(XString&& other) noexcept { take(other); }  // other is left without text
    ~XString() { drop(); }

    // Frees the buffer, leaving no text; the program does not call it.
    XString& EmptyBuffer();
    int Length() const;
    char const* c_str() const { return buf_; }    // null without text
    char const* chars() const { return buf_ ? buf_ : ""; }  // never null
    char operator[](int i) const;

    int Pos(XString sub, int start) const;
    XString SubString(int start, int count) const;
    XString Insert(XString const& s, int pos) const;
    // The text with count characters from pos (1-based) taken out; the program does not call it.
    XString Delete(int pos, int count) const;
    XString UpperCase() const;
    XString LowerCase() const;
    XString Trim() const;

    bool IsInteger() const;
    bool IsDouble() const;
    bool IsEDouble() const;
    int ToInt() const;
    double ToDouble() const;

    XString& operator=(XString const& other);
    XString& operator=(XString&& other) noexcept;
    XString& operator=(char const* s);
    XString& operator+=(XString const& other);
    XString& operator+=(char const* s);

private:
    static constexpr unsigned shortLength = 23;
    // Storage for n characters and the NUL, in the object when they fit;
    // the old storage must be freed (or moved away) first.
    char* make(std::size_t n);
    void drop()  // frees a heap block
    {
        if (buf_ && buf_ != short_)
            delete[] buf_;
    }
    void assign(char const* s, std::size_t n);
    void join(char const* a, std::size_t na, char const* b, std::size_t nb);
    // The text of other, which is left without text; this one has no storage.
    void take(XString& other) noexcept
    {
        buf_ = other.buf_;
        if (other.buf_ == other.short_) {
            std::memcpy(short_, other.short_, sizeof short_);
            buf_ = short_;
        }
        other.buf_ = nullptr;
    }
    friend XString operator+(XString const& a, XString const& b);
    friend XString operator+(XString const& a, char const* b);
    friend XString operator+(char const* a, XString const& b);

    char* buf_;  // null (no text), short_ or a heap block
    // In a union so that the empty text, a constant, need not fill it.
    union {
        char short_[shortLength + 1];
        char unset_;
    };
};

XString operator+(XString const& a, XString const& b);
XString operator+(XString const& a, char const* b);
XString operator+(char const* a, XString const& b);

bool operator==(XString const& a, XString const& b);
bool operator!=(XString const& a, XString const& b);
bool operator<(XString const& a, XString const& b);
bool operator<=(XString const& a, XString const& b);
bool operator>(XString const& a, XString const& b);
bool operator>=(XString const& a, XString const& b);
bool operator==(XString const& a, char const* b);
bool operator!=(XString const& a, char const* b);
bool operator<(XString const& a, char const* b);
bool operator<=(XString const& a, char const* b);
bool operator>(XString const& a, char const* b);
bool operator>=(XString const& a, char const* b);
bool operator==(char const* a, XString const& b);
bool operator!=(char const* a, XString const& b);
bool operator<(char const* a, XString const& b);
bool operator<=(char const* a, XString const& b);
bool operator>(char const* a, XString const& b);
bool operator>=(char const* a, XString const& b);

// Free functions on C strings and number texts.
int strtrim(char* dst, char const* src);
int strpos(char const* s, char c, int start);

XString IntToStr(int v);
XString FloatToStr(double v);
XString DoubleToStr(double x, int n);
XString DoubleToStrF(double x, int n);
XString DoubleToStrE(double x, int n);
XString DoubleToStrFixed(double x, int n);
double StrToDouble(XString s);
int HexStrToInt(XString s);
int OctStrToInt(XString s);
int BinStrToInt(XString s);
int HexStrToInt(char const* s);
int OctStrToInt(char const* s);
int BinStrToInt(char const* s);
bool IsInteger(XString s);
bool IsDouble(XString s);
bool IsEDouble(XString s);

// The one checked conversion of a double to a 32-bit int: truncates toward
// zero, NaN gives 0, values beyond the int range give INT_MIN or INT_MAX.
int doubleToInt(double x);

// The one test of a setting's text for "on": "TRUE" in any case (as
// UpperCase gives it), nothing around it.
bool isTrueText(XString const& s);
