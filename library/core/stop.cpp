#include "core/stop.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/kept.hpp"
#include "core/numerics.hpp"

namespace corvane {

namespace {
void print_line(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
}  // namespace

void stop_message(std::string_view bracketed, std::string_view detail)
{
    print_line(bracketed);
    std::string kept(bracketed);
    if (!detail.empty()) kept.append(" (").append(detail).append(")");
    throw LibraryStop(std::move(kept));
}

void bare_stop(std::string_view routine, std::string_view detail)
{
    std::string kept = "[STOP." + std::string(routine) + "]";
    if (!detail.empty()) kept.append(": ").append(detail);
    throw LibraryStop(std::move(kept));
}

void stop_code(std::string_view routine, std::string_view code, std::string_view detail)
{
    std::string kept = "[STOP." + std::string(routine) + "]: STOP " + std::string(code);
    if (!detail.empty()) kept.append(", ").append(detail);
    throw LibraryStop(std::move(kept));
}

std::string stop_detail(const char* format, ...)
{
    char text[240];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

namespace {
unsigned long long g_warnings = 0;
}  // namespace

void warn(std::string_view line)
{
    ++g_warnings;
    record_warning(line);
    print_line(line);
}

unsigned long long warnings_written() { return g_warnings; }

void not_a_number_stop(std::string_view routine)
{
    stop_message("[STOP." + std::string(routine) + "]: a table position or count that is not a number!");
}

}  // namespace corvane
