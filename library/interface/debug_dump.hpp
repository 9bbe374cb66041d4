#pragma once
// Debug dump "ParamVals.txt" of the analysis entry on output channel 29: every input of the call under
// its label (input half, written before the input check), then every scalar result (output half,
// written after the results are packed). One free-format record per label; a record holds the label
// and the value or values that follow it.

#include <string>

namespace corvane {

namespace detail::run_call_steps {
struct Args;
}

// Number of labelled records of each vector in the input half.
inline constexpr int kDumpIntegerRecords = 59;
inline constexpr int kDumpPropertyRecords = 211;
inline constexpr int kDumpOutputRecords = 45;

// The 65-character line that ends the dump of a call in which a flaw's length was raised to its depth.
inline constexpr const char* kAspectWarningLine = "WARNING: ++++++++ ASPECT RATIO>1 - CONSTRAINED GROWTH  ++++++++++";

// Name part of the dump label of `integers` or `properties` element n ("p43:cyclic_factor" gives
// "cyclic_factor"; blanks and equals signs dropped); empty for an element without a label.
std::string element_name(bool integers, int n);

// Opens channel 29 on "ParamVals.txt" (written from its beginning) and writes the input half: the
// call's inputs in the order of their array records; the misalignment profile records are the library's
// own all-zero arrays. Records of the four pre-strained curves are written only when `NPrestrain_on_off`
// (integers element 71) is 1.
void debug_dump_inputs(const detail::run_call_steps::Args& a);

// Writes the output half on channel 29 from the packed results: `outputs` (100), the stage results as
// `iout` returns them (`lstop`, `life`, `lflag`, `lcode`, three stages each) and `integers` (element
// 100, the aspect-ratio warning as returned).
void debug_dump_outputs(const double* outputs, int lstop, const int* life, const int* lflag, const int* lcode,
                        const int* integers);

}  // namespace corvane
