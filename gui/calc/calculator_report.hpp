#pragma once
// The error report of a stand-alone calculator of the library: after a call with failed checks, one
// message box lists the description of each returned code, in order, from the IFlagCodes row of that
// code, titled by the calculator's function name.
#include "model/message_sink.hpp"

#include <array>
#include <cstdint>
#include <functional>

namespace corvane {

class AppState;
class LibraryFailure;
class LookupDatabase;

// Where a stand-alone calculator's code texts are: IFlagCodes idx = idxBase + codeStep x code; whether
// the Description is trimmed; the calculator's name, which titles a report that finds no row.
struct CalculatorCodes {
    const char* name;
    int idxBase;
    int codeStep;
    bool trim;
};

inline constexpr CalculatorCodes kStressStrainCodes{"Stress-Strain Curve", 10000, 1, false};
inline constexpr CalculatorCodes kJRCurveCodes{"J-R Curve", 11000, 1, false};
inline constexpr CalculatorCodes kFatigueGrowthCodes{"Fatigue Crack Growth Rate", 12000, 1, true};
inline constexpr CalculatorCodes kFatigueGrowthReelCodes{"Fatigue Crack Growth Rate", 12000, 1, false};
inline constexpr CalculatorCodes kWeldScfsCodes{"Weld Toe Stress Profiles", 13000, 1, false};
inline constexpr CalculatorCodes kLoadScalingCodes{"Load Scaling", 60000, 10, true};
inline constexpr CalculatorCodes kBendScfCodes{"Bend SCF", 70000, 1, true};

// The report of `numerr` codes (codes[1..numerr]): one line per code, the Description of its IFlagCodes
// row (trimmed when the calculator trims) or "Unknown error from DLL:", the code and a blank; titled
// "Corvane ", the Function of the last row found (else the calculator's name) and " Results". Critical
// icon, OK button.
Message calculatorErrorReport(const LookupDatabase* lookup, std::int32_t numerr,
                              const std::array<std::int32_t, 101>& codes, const CalculatorCodes& calculator);

// Shows that the library could not be reached: "CorvaneDLL: " and the failure, critical icon.
void ShowLibraryFailure(AppState& app, const LibraryFailure& failure);

// Shows the report of app.Numerr and app.ErrCodes when a check failed; returns whether one did.
bool ShowCalculatorErrors(AppState& app, const CalculatorCodes& calculator);

// One calculator call with app.Numerr cleared first: `call` passes app.EchoFlag, app.Numerr and
// app.ErrCodes to the library. Returns whether the call succeeded; false after the library could not be
// reached or refused the inputs, whose message is then shown.
bool CallCalculator(AppState& app, const CalculatorCodes& calculator, const std::function<void()>& call);

}  // namespace corvane
