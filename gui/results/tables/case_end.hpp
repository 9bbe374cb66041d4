#pragma once
// How each calculation case ended, from the stop and stage codes its record holds: the code, what kind of
// end it is, the text the results table shows for it and the summary the results' message opens with.
// A case that stopped at a size limit of the solutions, at the work limit, without a solution or at a
// bound of a search gives a number that is not the result the option asks for; the engineer must see it
// where the result is read.
#include <QString>

#include <cstdint>
#include <vector>

namespace corvane {

class LookupDatabase;
class OutputRecords;
struct ResultsRecord;
struct ValueStores;

enum class CaseEndKind {
    RanThrough,   // 0: every period, reel or block was run, or the search found its answer
    Failure,      // fracture, ductile instability or a flaw breaking through the wall
    SizeLimit,    // the flaw reached a size limit of the solutions
    NoSolution,   // the iterations gave no solution
    OutOfRange,   // Delta K or R outside the ranges of the growth law
    WorkLimit,    // more sub-steps or half-cycles than one calculation allows
    SearchBound,  // the allowable flaw search ended on a bound
    JrCurveEnd,   // 0 of options 13 and 14: the tear reached the end of the J-R curve's valid range
    LimitAtInstability,  // 0 of option 13: the flaw at instability lies at a size limit of the solutions
    BeyondCritical,  // 0 of option 3: the critical size found is below the initial flaw
    Other,
};

// How one case ended: its code and the kind of end.
struct CaseEnd {
    int code = 0;
    CaseEndKind kind = CaseEndKind::RanThrough;
    int crackCode = 0;  // of a LimitAtInstability end: the crack code whose limit was reached
    // Of a final-size option's case that failed or stopped at a size limit: the final height shown is the
    // wall thickness, the flaw taken as through-wall, not the last size it grew to.
    bool throughWall = false;
    // Of an option-14 case with a critical load factor: the initiation load factor is 0, J under the
    // residual stress and the static loads alone reaching Jmat.
    bool zeroInitiation = false;
};

// The code that tells how the case ended: the bound code of an allowable flaw search, else the run's
// stop code, else the termination code of the last flaw stage reached (0: the case ran to its end).
int caseEndCode(const ResultsRecord& record);

CaseEndKind caseEndKind(int code);

// The valid tear of the J-R curve of options 13 to 15 in input units: the Saturation Tear Length, for a
// clad pipe the larger of the base and clad values (the tear range the tearing scans cover).
double jrValidTear(const ValueStores& stores);

// What the end of a case is judged against, in input units; 0 where not known.
struct CaseEndInputs {
    double validTear = 0;  // jrValidTear
    double wall = 0;  // wall thickness, with the clad layer of a clad pipe
    double outsideDiameter = 0;
    // With the J-R curve as the secondary variable, the valid tear of each secondary value (index: the
    // case's SIVCNT - 1); empty otherwise.
    std::vector<double> validTearBySecondary{};

    // The valid tear the case of `record` ran with.
    double validTearOf(const ResultsRecord& record) const;
};

// The inputs of the scenario's cases.
CaseEndInputs caseEndInputs(const ValueStores& stores);

// The end of a case of `option`. The tearing scans of options 13 and 14 end with code 0 also where the
// tear runs into the end of the J-R curve's valid range while the critical size or load factor still
// rises (the curve is flat beyond it): a governing tear within the scan's first step (a fiftieth) of
// `inputs.validTear` ends the case there, and its number is a lower bound. Option 13 ends with code 0
// also where its flaw tears stably up to the size limit of the solutions for its crack type (surface
// flaw 0.825 t, embedded flaw the ligament rules at its offset, through-wall flaw 0.899 of the mean
// circumference): no instability was found within the limits, and the size shown is the one there.
// A final-size option's case (5, 6, 7, 11) that failed or stopped at a size limit with a final height at
// the wall thickness is marked throughWall. Option 3's search ends with code 0 also where the critical
// size lies below the initial flaw (height, or length of a through-wall flaw): the initial flaw is
// already beyond its critical size. An option-14 case that found a critical load factor with an
// initiation load factor of 0 is marked zeroInitiation, whatever its code.
CaseEnd caseEnd(int option, const ResultsRecord& record, const CaseEndInputs& inputs);

// Whether an end of this kind is not the result the option asks for, so that the results' message names it.
bool caseEndNoteworthy(int option, CaseEndKind kind);

// Whether the code leaves the option's result without meaning: a critical size search that ended at a
// size limit or without a solution (the size is the limit or the start value), a tear stopped at the size
// limit, a load capacity without a load factor. The results table shows a text in its place and the chart
// leaves the case out.
bool caseEndVoidsResult(int option, int code);

// The results table's cell: the code and its text from the lookup table ("22: The flaw reached ...").
QString caseEndText(const LookupDatabase* lookup, int option, const CaseEnd& end);

// The summary of the noteworthy ends of records 1..count, one line per end code, each ended by CR LF
// ("2 of 4 cases ended at a size limit of the solutions: code 16, ... Cases 1 (PIV 3.000), ..."); empty
// when every case ended as the option expects. `inputs` as for caseEnd.
QString caseEndSummary(const OutputRecords& records, int count, int option, const LookupDatabase* lookup,
                       const CaseEndInputs& inputs);

// The note shown above a growth option's FAD details whose flaw reached the database flaw size limits:
// what the last row of such a section is, against the size the results table reports. Empty otherwise.
QString fadDetailsNote(int option, const QString& details);

}  // namespace corvane
