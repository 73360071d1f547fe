// Exact decimal digits of a double, in integer arithmetic only (the same
// digits on every build): the shortest that read back, or the value
// correctly rounded (ties to even) to a number of digits or of decimals.
#pragma once

#include <string>

// |x| = 0.d1d2d3... x 10^point; digits has no leading zero. A value that
// rounds to zero has no digits.
struct TDigits {
    std::string digits;
    int point = 0;
};

// The fewest digits (1 to 17) whose value reads back to |x| (the nearest
// double, ties to even), the nearest to |x| of those, a tie to the even
// digit. x finite and not zero.
TDigits shortestDigits(double x);

// |x| correctly rounded to `count` significant digits (count >= 1), ties to
// even; point is that of the rounded value (9.96 to 2 digits is 0.10 x 10^2).
// x finite and not zero.
TDigits roundedDigits(double x, int count);

// |x| correctly rounded to `decimals` decimals (decimals >= 0), ties to
// even; no digits when it rounds to zero. x finite.
TDigits fixedDigits(double x, int decimals);

// The decimal exponent of |x|'s leading digit (floor of log10 |x|), exact.
// x finite and not zero.
int leadingExponent(double x);

// The text of digits (no trailing zeros) with a sign: in exponent form
// "d.dddEn", or plain with zeros filled in before or after them.
std::string digitsText(TDigits const& d, bool negative, bool exponentForm);

// The shortest texts that read back to x with its sign, as the value reader
// takes them; "inf", "-inf", "nan" for the rest.
//   shortestExponentText: "1.5E-7", "-2E0", zero "0E0" or "-0E0"
//   shortestPlainText: "0.00000015", "1500", zero "0" or "-0"; a large whole
//     number with zeros after its digits ("33333333333333330000" for 1E20/3)
//   shortestText: the shorter of the two, the plain one when as short.
std::string shortestExponentText(double x);
std::string shortestPlainText(double x);
std::string shortestText(double x);
