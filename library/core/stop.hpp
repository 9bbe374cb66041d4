#pragma once
// The library's internal stop. A routine that cannot go on (no bracket, no convergence, a branch that
// cannot occur) ends the analysis call: it throws LibraryStop, which unwinds to the exported entry
// point. The entry point releases library state, restores the caller's values and reports the stop.
// The process is never ended.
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

// Prints the bracketed message ("[STOP.findroot1]: can not find the root!") on standard output and stops.
[[noreturn]] void stop_message(std::string_view bracketed);
// Stops without any text.
[[noreturn]] void bare_stop();
// Stops with a stop code (as STOP "99"); the code is kept in the exception only.
[[noreturn]] void stop_code(std::string_view code);
// Prints a warning line on standard output; the computation goes on.
void warn(std::string_view line);

}  // namespace corvane
