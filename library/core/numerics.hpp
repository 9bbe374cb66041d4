#pragma once
// Shared numerical constants of the computation library.

namespace corvane {

// Fractional constants of the library are single-precision numbers used in double arithmetic:
// sp(0.99) is the float nearest 0.99, widened to double.
constexpr double sp(double x) { return static_cast<double>(static_cast<float>(x)); }

// The single-precision values of pi used by the different routines (each routine names its own).
inline constexpr double kPi_3_1415927 = sp(3.1415927);
inline constexpr double kPi_3_141593 = sp(3.141593);
inline constexpr double kPi_3_141592 = sp(3.141592);
inline constexpr double kPi_3_1415925 = sp(3.1415925);

}  // namespace corvane
