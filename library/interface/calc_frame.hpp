#pragma once
// Common frame of the stand-alone calculator exports: the input checks counted in Numerr with their
// codes in ErrCodes, the echo listing on output channel 50, and the boundary that turns an internal
// stop into a failed call (Numerr 1, code 99) instead of ending the host program.
#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "core/stop.hpp"

namespace corvane {

// Code of a calculator call ended by an internal stop.
inline constexpr int kCalcStopCode = 99;

// Value tests of the checks. A value that is not finite fails every one of them.
inline bool fails_positive(double v) { return !(std::isfinite(v) && v > 0.0); }  // v <= 0
inline bool fails_non_negative(double v) { return !(std::isfinite(v) && v >= 0.0); }  // v < 0
inline bool fails_at_least(double v, double low) { return !(std::isfinite(v) && v >= low); }
inline bool fails_at_most(double v, double high) { return !(std::isfinite(v) && v <= high); }

// Numerr and ErrCodes of one call: both reset at the start (Numerr 0, element 0 set to 0); each failed
// check adds its code at element Numerr; elements above Numerr are not touched.
class CalcErrors {
public:
    CalcErrors(int32_t* numerr, int32_t* codes) : numerr_(numerr), codes_(codes)
    {
        *numerr_ = 0;
        codes_[0] = 0;
    }
    // Records `code` when `failed`; returns `failed`.
    bool check(bool failed, int code)
    {
        if (failed) codes_[++*numerr_] = code;
        return failed;
    }
    bool none() const { return *numerr_ < 1; }
    int count() const { return *numerr_; }
    int code(int k) const { return codes_[k]; }

private:
    int32_t* numerr_;
    int32_t* codes_;
};

// Echo listing of one call, written record by record on channel 50 (opened by the first write).
class EchoListing {
public:
    // One blank, then the text: headings, star and marker lines, meaning lines.
    void heading(std::string_view text);
    // The text from column 1: column headers of the crack-growth, J-R and load listings; "" is an
    // empty line.
    void text(std::string_view text);
    // Two blanks, the label, the value in the 12-character exponent field (E12.5) or in I4.
    void value(std::string_view label, double v);
    void value(std::string_view label, int v);
    // Two blanks, x, two blanks, y, both E12.5 (curve and profile tables).
    void pair_row(double x, double y);
    // Two blanks, the row number in I4, then each value after one blank as E12.5.
    void numbered_row(int row, std::initializer_list<double> values);

    // "List of Input Values" and the 20-star line.
    void inputs_heading();
    // "List of Output Values" and the 21-star line.
    void outputs_heading();
    // Sections 3 and 4: the error codes of the call, then every meaning line of the calculator.
    void error_sections(const CalcErrors& errors, std::initializer_list<std::string_view> meanings);
};

inline constexpr std::string_view kStars20 = "********************";
inline constexpr std::string_view kStars21 = "*********************";
inline constexpr std::string_view kParametersMarker = "+++++ PARAMETERS  ++++++++++++++";

// A calculator's result that is not a finite number (an input whose result overflows, or a factor that
// is not a number) ends the call through the internal stop, Numerr 1 and code 99, with a message that
// names the result: no call returns Numerr 0 with such a result.
void require_finite(std::string_view calculator, std::string_view result, const double* v, int count);

// Closes channel 50 after a listing (every calculator but the two crack-growth rate ones).
void close_echo_channel();

// Ends a calculator call that an internal stop (or any other failure) interrupted: the message is
// kept for CorvaneLastStopV4, Numerr = 1 with code 99, and channel 50 is closed.
void end_calculator_with_stop(int32_t* numerr, int32_t* codes, const std::string& message);

// Forgets the last stop message (every exported entry point starts so).
void begin_calculator_call();

// Runs the body of one calculator export at its boundary: nothing thrown inside leaves it.
template <class Body>
void calculator_call(std::string_view name, int32_t* numerr, int32_t* codes, Body&& body) noexcept
{
    std::string message;
    bool printed = true;  // a stop's bracketed message is already on standard output
    try {
        begin_calculator_call();
        body();
        return;
    } catch (const LibraryStop& stop) {
        message = stop.message();
    } catch (const std::bad_alloc&) {
        message = "out of memory", printed = false;
    } catch (const std::exception& e) {
        message = e.what(), printed = false;
    } catch (...) {
        message = "internal failure", printed = false;
    }
    try {
        if (!printed) {
            message = "[ERROR." + std::string(name) + "]: " + message;
            warn(message);
        }
        end_calculator_with_stop(numerr, codes, message);
    } catch (...) {
        *numerr = 1;
        codes[1] = kCalcStopCode;
    }
}

}  // namespace corvane
