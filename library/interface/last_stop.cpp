/*
 * Keeps one message in a single static string shared by the C++ functions and the exported C
 * function, which copies it out as blank-padded text.
 */
#include "interface/last_stop.hpp"

#include <algorithm>
#include <cstring>

#include "corvane.h"

namespace corvane {

namespace {
std::string& stored()
{
    static std::string message;
    return message;
}
}  // namespace

void record_last_stop(std::string_view message) { stored().assign(message); }

void clear_last_stop() { stored().clear(); }

const std::string& last_stop_message() { return stored(); }

}  // namespace corvane

extern "C" void CorvaneLastStopV4(char* buffer, int32_t* length)
{
    if (length == nullptr) return;
    const std::string& message = corvane::last_stop_message();
    // On entry the length is the buffer's capacity, on return the full message length: a
    // 12-character message read into 8 places reports 12, which tells the caller it was cut.
    const int32_t size = *length;
    if (buffer != nullptr && size > 0) {
        // Fixed-length text: the message, cut to the buffer, then blanks up to its end.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), message.size());
        std::memcpy(buffer, message.data(), n);
        std::memset(buffer + n, ' ', static_cast<std::size_t>(size) - n);
    }
    *length = static_cast<int32_t>(std::min<std::size_t>(message.size(), INT32_MAX));
}
