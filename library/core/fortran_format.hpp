#pragma once
// Formatted output as the library's text files and listings have it: fixed-width, right-justified
// number fields (Fw.d, Ew.d, Iw) and text fields (A, Aw); a value that does not fit its field is
// written as asterisks filling the field. List-directed (free-format) records begin with one blank.
//
// Rounding is to nearest on the exact binary value; a negative value that rounds to zero keeps its
// minus sign ("-0.0000"), as a negative zero does.
#include <string>
#include <string_view>

namespace corvane {

// Fw.d: fixed point, d decimals, in w characters (w = 0: the shortest form, no padding).
// The zero before the decimal point is left out when only that makes the value fit, and in the
// shortest form.
std::string format_f(double value, int w, int d);
// Ew.d (e = 0) or Ew.dEe: "0.ddddE+xx" with d digits, right-justified in w characters.
// Without Ee the exponent has two digits, or three without the letter E for |exponent| 100..999.
// The zero before the point is left out when only that makes the value fit.
std::string format_e(double value, int w, int d, int e = 0);
// Iw: right-justified integer (w = 0: the shortest form).
std::string format_i(int value, int w);
// A: the text with its full length, trailing blanks included.
std::string format_a(std::string_view text);
// Aw: the text right-justified in w characters, or its first w characters when it is longer.
std::string format_a(std::string_view text, int w);

// One formatted record built from edit descriptors, in order.
class FormattedRecord {
public:
    FormattedRecord() { text_.reserve(128); }

    FormattedRecord& f(double value, int w, int d);
    FormattedRecord& e(double value, int w, int d, int e = 0);
    FormattedRecord& i(int value, int w);
    FormattedRecord& a(std::string_view text);
    FormattedRecord& a(std::string_view text, int w);
    FormattedRecord& x(int n = 1);  // nX: n blanks

    const std::string& str() const { return text_; }
    void clear() { text_.clear(); }

private:
    std::string text_;
};

// One list-directed record: a leading blank, then each item. Integers take 12 characters (a blank
// and 11 digits' room), doubles 26 (a blank and 25: 17 significant digits, fixed point for
// magnitudes from 0.1 up to 1e17 followed by five blanks, otherwise a three-digit exponent); text
// is written as it is, after a separating blank unless the item before it was text too.
class ListRecord {
public:
    ListRecord() : text_(" ") { text_.reserve(64); }

    ListRecord& operator<<(int value);
    ListRecord& operator<<(double value);
    ListRecord& operator<<(std::string_view text);
    ListRecord& operator<<(const char* text) { return *this << std::string_view(text); }
    // n values in element order, as one item each.
    ListRecord& values(const double* v, int n);
    ListRecord& values(const int* v, int n);

    const std::string& str() const { return text_; }

private:
    void separate();
    std::string text_;
    bool first_ = true;
    bool last_was_text_ = false;
};

// The list-directed form of one item without its separating blank (for tests and custom records).
std::string list_value(int value);
std::string list_value(double value);

}  // namespace corvane
