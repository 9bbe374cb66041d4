#include <cstring>

#include "corvane.h"

namespace {
// Version, edition tag and build date, blank-padded to 30 characters.
constexpr char kVersionText[] = "V4.03.13 ORVEL-FAD 30JUN2017  ";
static_assert(sizeof(kVersionText) - 1 == CORVANE_VERSION_LENGTH);
}  // namespace

extern "C" void CorvaneVersionV4(char* version)
{
    // Exactly 30 characters: no terminator, nothing past the 30th position.
    std::memcpy(version, kVersionText, CORVANE_VERSION_LENGTH);
}
