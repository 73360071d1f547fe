// Pi, ln 2 and Euler's constant for the numeric files: pi rounded to a
// double, pi/2 as a sum of four doubles for the exact argument reductions and
// double-double sums, and ln 2 in double-double.
#pragma once

inline constexpr double kPi = 3.141592653589793;

// pi/2 = kPio2[0] + kPio2[1] + kPio2[2] + kPio2[3]; the first two are pi/2 in
// double-double, and kPio2[0] is kPi / 2.
inline constexpr double kPio2[4] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54,
                                    -0x1.f1976b7ed8fbcp-110, 0x1.4cf98e804177dp-164};

// ln 2 = kLn2[0] + kLn2[1] in double-double; kLn2[0] is ln 2 rounded to a double.
inline constexpr double kLn2[2] = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// Euler's constant, the negative of psi(1).
inline constexpr double kEuler = 0.5772156649015329;
