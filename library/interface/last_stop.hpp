#pragma once
// The message of the last internal stop, kept for the exported CorvaneLastStopV4.
#include <string>
#include <string_view>

namespace corvane {

// Keeps the message of the stop that ended the current call (empty for a stop without text).
void record_last_stop(std::string_view message);
// Forgets the kept message; every exported entry point calls it when it starts.
void clear_last_stop();
// The kept message.
const std::string& last_stop_message();

}  // namespace corvane
