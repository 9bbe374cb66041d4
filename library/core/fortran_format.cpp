#include "core/fortran_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvane {

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

std::string right_justify(std::string body, int w)
{
    if (w <= 0) return body;
    const auto width = static_cast<std::size_t>(w);
    if (body.size() > width) return stars(w);
    if (body.size() < width) body.insert(0, width - body.size(), ' ');
    return body;
}

// Infinity and NaN in a numeric field of width w.
std::string special(double value, int w)
{
    if (std::isnan(value)) return right_justify("NaN", w);
    const bool neg = std::signbit(value);
    const std::string full = neg ? "-Infinity" : "Infinity";
    if (w <= 0 || static_cast<std::size_t>(w) >= full.size()) return right_justify(full, w);
    const std::string brief = neg ? "-Inf" : "Inf";
    if (static_cast<std::size_t>(w) >= brief.size()) return right_justify(brief, w);
    return stars(w);
}

// Significant digits of |value| rounded to n digits, and the decimal exponent X of the leading
// digit (|value| = d.ddd x 10^X). Zero gives n zeros and X = 0.
void significant_digits(double a, int n, std::string& digits, int& exponent)
{
    digits.clear();
    if (a == 0.0) {
        digits.assign(static_cast<std::size_t>(n), '0');
        exponent = 0;
        return;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, n - 1);
    const char* p = buf;
    digits.push_back(*p++);
    if (p < r.ptr && *p == '.') {
        ++p;
        while (p < r.ptr && *p != 'e') digits.push_back(*p++);
    }
    // p at 'e'
    exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, r.ptr, exponent);
}

std::string exponent_digits(int value, int count)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < count) s.insert(0, static_cast<std::size_t>(count) - s.size(), '0');
    return s;
}

}  // namespace

std::string format_f(double value, int w, int d)
{
    if (!std::isfinite(value)) return special(value, w);
    if (d < 0) d = 0;
    const bool neg = std::signbit(value);
    std::string digits(400 + static_cast<std::size_t>(d), '\0');
    const auto r = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                 std::chars_format::fixed, d);
    digits.resize(static_cast<std::size_t>(r.ptr - digits.data()));
    if (d == 0) digits.push_back('.');
    std::string body = neg ? "-" + digits : digits;
    // The optional zero before the point goes when the field is too narrow for it, and always in
    // the shortest form (F0.d), which keeps it only for a zero value with no decimals.
    if ((w == 0 || body.size() > static_cast<std::size_t>(w)) && d > 0 && digits[0] == '0') {
        body.erase(neg ? 1 : 0, 1);
    }
    return right_justify(std::move(body), w);
}

std::string format_e(double value, int w, int d, int e)
{
    if (!std::isfinite(value)) return special(value, w);
    if (d < 1) return stars(w);
    const bool neg = std::signbit(value);
    std::string digits;
    int x = 0;
    significant_digits(std::fabs(value), d, digits, x);
    const int exponent = value == 0.0 ? 0 : x + 1;
    const int mag = std::abs(exponent);
    const char sign = exponent < 0 ? '-' : '+';
    std::string field;
    if (e > 0) {
        if (e < 9 && mag >= static_cast<int>(std::pow(10.0, e))) return stars(w);
        field = std::string("E") + sign + exponent_digits(mag, e);
    } else if (mag <= 99) {
        field = std::string("E") + sign + exponent_digits(mag, 2);
    } else if (mag <= 999) {
        field = std::string(1, sign) + exponent_digits(mag, 3);
    } else {
        return stars(w);
    }
    std::string body;
    if (neg) body.push_back('-');
    body += "0.";
    body += digits;
    body += field;
    if (w > 0 && body.size() > static_cast<std::size_t>(w)) body.erase(neg ? 1 : 0, 1);
    return right_justify(std::move(body), w);
}

std::string format_i(int value, int w)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return right_justify(std::string(buf, r.ptr), w);
}

std::string format_a(std::string_view text) { return std::string(text); }

std::string format_a(std::string_view text, int w)
{
    if (w <= 0) return std::string();
    const auto width = static_cast<std::size_t>(w);
    if (text.size() >= width) return std::string(text.substr(0, width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

FormattedRecord& FormattedRecord::f(double value, int w, int d)
{
    text_ += format_f(value, w, d);
    return *this;
}

FormattedRecord& FormattedRecord::e(double value, int w, int d, int e)
{
    text_ += format_e(value, w, d, e);
    return *this;
}

FormattedRecord& FormattedRecord::i(int value, int w)
{
    text_ += format_i(value, w);
    return *this;
}

FormattedRecord& FormattedRecord::a(std::string_view text)
{
    text_ += text;
    return *this;
}

FormattedRecord& FormattedRecord::a(std::string_view text, int w)
{
    text_ += format_a(text, w);
    return *this;
}

FormattedRecord& FormattedRecord::x(int n)
{
    if (n > 0) text_.append(static_cast<std::size_t>(n), ' ');
    return *this;
}

std::string list_value(int value) { return format_i(value, 11); }

std::string list_value(double value)
{
    constexpr int kWidth = 25;
    constexpr int kDigits = 17;
    if (!std::isfinite(value)) return special(value, kWidth);
    const bool neg = std::signbit(value);
    std::string digits;
    int x = 0;
    significant_digits(std::fabs(value), kDigits, digits, x);
    std::string body;
    if (neg) body.push_back('-');
    if (x >= -1 && x < kDigits) {
        // Fixed point with 17 significant digits in 20 characters, then the exponent's room blank.
        if (x >= 0) {
            body.append(digits, 0, static_cast<std::size_t>(x) + 1);
            body.push_back('.');
            body.append(digits, static_cast<std::size_t>(x) + 1, std::string::npos);
        } else {
            body += "0.";
            body += digits;
        }
        return right_justify(std::move(body), kWidth - 5) + "     ";
    }
    body.push_back(digits[0]);
    body.push_back('.');
    body.append(digits, 1, std::string::npos);
    body.push_back('E');
    body.push_back(x < 0 ? '-' : '+');
    body += exponent_digits(std::abs(x), 3);
    return right_justify(std::move(body), kWidth);
}

void ListRecord::separate()
{
    if (!first_) text_.push_back(' ');
    first_ = false;
}

ListRecord& ListRecord::operator<<(int value)
{
    separate();
    text_ += list_value(value);
    last_was_text_ = false;
    return *this;
}

ListRecord& ListRecord::operator<<(double value)
{
    separate();
    text_ += list_value(value);
    last_was_text_ = false;
    return *this;
}

ListRecord& ListRecord::operator<<(std::string_view text)
{
    if (!last_was_text_) separate();
    first_ = false;
    text_ += text;
    last_was_text_ = true;
    return *this;
}

ListRecord& ListRecord::values(const double* v, int n)
{
    for (int k = 0; k < n; ++k) *this << v[k];
    return *this;
}

ListRecord& ListRecord::values(const int* v, int n)
{
    for (int k = 0; k < n; ++k) *this << v[k];
    return *this;
}

}  // namespace corvane
