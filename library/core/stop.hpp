#pragma once
// The library's internal stop. A routine that cannot go on (no bracket, no convergence, a branch that
// cannot occur) ends the analysis call: it throws LibraryStop, which unwinds to the exported entry
// point. The entry point releases library state, restores the caller's values and reports the stop.
// The process is never ended. Every stop keeps a message for CorvaneLastStopV4 that names the routine
// and, where the routine knows it, the value that failed.
#include <exception>
#include <string>
#include <string_view>

namespace corvane {

class LibraryStop : public std::exception {
public:
    explicit LibraryStop(std::string message) : message_(std::move(message)) {}
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Prints the bracketed message ("[STOP.findroot1]: can not find the root!") on standard output and
// stops. A detail (the value that failed) is kept after the message, in brackets, but not printed.
[[noreturn]] void stop_message(std::string_view bracketed, std::string_view detail = {});
// Stops without printing anything; keeps "[STOP.<routine>]" and, when given, ": <detail>".
[[noreturn]] void bare_stop(std::string_view routine, std::string_view detail = {});
// Stops with a stop code (as STOP "99"), printing nothing; keeps "[STOP.<routine>]: STOP <code>" and,
// when given, ", <detail>".
[[noreturn]] void stop_code(std::string_view routine, std::string_view code, std::string_view detail = {});
// printf-style text for the detail of a stop.
std::string stop_detail(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints a warning line on standard output; the computation goes on.
void warn(std::string_view line);
// Warning lines printed so far in the process (a step that reuses an earlier result only does so when
// working it out printed nothing).
unsigned long long warnings_written();

}  // namespace corvane
