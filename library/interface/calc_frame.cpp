/*
 * Assembles the rows of a calculator's echo listing and settles how a call ends. Numeric rows and
 * headings are built as a FormattedRecord and sent to kEchoChannel, while plain text goes to the
 * channel directly. An EchoListing holds no data: the open channel and the last stop message are
 * the shared state, and both outlive the object. calculator_call clears the stop message before
 * the body runs; after a failure end_calculator_with_stop stores the new one, closes the channel
 * and sets the error outputs.
 */
#include "interface/calc_frame.hpp"

#include <cmath>
#include <cstdio>

#include "core/channels.hpp"
#include "core/fortran_format.hpp"
#include "interface/last_stop.hpp"

namespace corvane {

namespace {

void put(const FormattedRecord& record) { channel_write(kEchoChannel, record.str()); }

}  // namespace

void require_finite(std::string_view calculator, std::string_view result, const double* v, int count)
{
    for (int i = 0; i < count; ++i) {
        if (std::isfinite(v[i])) continue;
        char text[300];
        // A string_view need not end in a null character, so each length is passed as the
        // precision. The index is printed from 1: a bad v[0] is reported as element (1).
        std::snprintf(text, sizeof text, "[STOP.%.*s]: result %.*s(%d) is %g, not a finite number!",
                      static_cast<int>(calculator.size()), calculator.data(), static_cast<int>(result.size()),
                      result.data(), i + 1, v[i]);
        stop_message(text);
    }
}

void EchoListing::heading(std::string_view text) { put(FormattedRecord().x().a(text)); }

void EchoListing::text(std::string_view text) { channel_write(kEchoChannel, text); }

void EchoListing::value(std::string_view label, double v) { put(FormattedRecord().x(2).a(label).e(v, 12, 5)); }

void EchoListing::value(std::string_view label, int v) { put(FormattedRecord().x(2).a(label).i(v, 4)); }

void EchoListing::pair_row(double x, double y) { put(FormattedRecord().x(2).e(x, 12, 5).x(2).e(y, 12, 5)); }

void EchoListing::numbered_row(int row, std::initializer_list<double> values)
{
    FormattedRecord r;
    r.x(2).i(row, 4);
    for (double v : values) r.x().e(v, 12, 5);
    put(r);
}

void EchoListing::inputs_heading()
{
    heading("List of Input Values");
    heading(kStars20);
}

void EchoListing::outputs_heading()
{
    heading("List of Output Values");
    heading(kStars21);
}

void EchoListing::error_sections(const CalcErrors& errors, std::initializer_list<std::string_view> meanings)
{
    heading("List of Error Codes");
    heading(kStars20);
    put(FormattedRecord().a(" Numerr=").i(errors.count(), 2));
    if (errors.count() > 0) {
        for (int k = 1; k <= errors.count(); ++k)
            put(FormattedRecord().a(" ErrCodes(").i(k, 2).a(")=").i(errors.code(k), 2));
    } else {
        // Without errors the one line shows element 0, which the CalcErrors constructor set to 0.
        put(FormattedRecord().a("ErrCodes(").i(0, 2).a(")=").i(errors.code(0), 2));
    }
    text("");
    heading("Meaning of Error Codes");
    text("");
    heading("ErrCodes(0)  = 0: No Errors Found");
    for (std::string_view line : meanings) heading(line);
}

void close_echo_channel() { channel_close(kEchoChannel); }

void begin_calculator_call() { clear_last_stop(); }

void end_calculator_with_stop(int32_t* numerr, int32_t* codes, const std::string& message)
{
    record_last_stop(message);
    close_echo_channel();
    *numerr = 1;
    // Codes counted before the stop give way to the stop code: after two failed checks Numerr goes
    // from 2 back to 1 and element 1 becomes 99, while element 2 keeps its old value.
    codes[0] = 0;
    codes[1] = kCalcStopCode;
}

}  // namespace corvane
