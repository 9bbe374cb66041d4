#pragma once
// Case values and case labels: for one case of the plan, the primary value and (when a secondary
// variable is in use) the secondary value are worked out, written into the library arguments at the
// element their variable code names, and the two labels that name the case in the results are built.
#include "calc/corvane_library.hpp"

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

class AppState;

inline constexpr int kCrackTableCode = 6;  // variable code of the initial-crack table
inline constexpr int kFirstNoVariableCode = 900;  // codes from here on are no variable
inline constexpr int kNoSecondaryCode = 999;

// The Variables code of the primary (k = 0) or secondary (k = 1) variable; 0 for an idx outside the
// table.
int variableCode(const AppState& app, int k);
QString variableName(const AppState& app, int k);
bool secondaryInUse(const AppState& app);

// The plan of a calculation: S steps (S + 1 primary values), the step size of a range variable, N
// secondary passes and C = (S + 1) x N cases.
struct CasePlan {
    int steps = 0;
    double stepSize = 0;
    int passes = 1;
    int cases() const { return (steps + 1) * passes; }
};
CasePlan planCases(const AppState& app);

// The record members that the start of a case sets, and its two labels.
struct CaseStart {
    std::int16_t PIVCNT = 0;
    std::int16_t SIVCNT = 0;
    double PIV = 0;
    double PIV2 = 0;
    double SIV = 0;
    double SIV2 = 0;
    double EXTRAPIV = 0;
    QString FLAWID;
    QString PIVNAME;
    QString SIVNAME;
};

struct CasePlacement {
    CaseStart start;
    std::optional<QString> stop;  // a variable code that places nothing: the message that ends the run
};

// The first primary or secondary value of the plan that the checks of its variable's control refuse
// (error level), as that control's message naming the variable and the value; nothing when every value
// passes. A value typed into the control is checked the same way.
std::optional<QString> sweptValueFault(AppState& app, const CasePlan& plan);

// Case i (primary value, from 1) of secondary pass j (from 1): labels, record start and placement into
// `arguments` (the integers and properties copies; crack rows also into elements 63 and 64).
CasePlacement placeCase(const AppState& app, const CasePlan& plan, int i, int j, LibraryArguments& arguments);

}  // namespace corvane
