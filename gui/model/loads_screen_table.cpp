/*
 * Holds the fixed description from which the Loads screen is built: constant tables of pages,
 * frames and value boxes, handed out as read-only spans. Frames and boxes name their page by its
 * position in the page table, and boxes and inner frames name the frame around them by control
 * array and index, so these numbers alone join the tables. Nothing is computed or changed at run
 * time, and a wrong page or frame number still compiles.
 */
#include "model/loads_screen_table.hpp"

namespace corvane {
namespace {

// A row's position is the page number used by the other two tables, from 0 for reeling to 6 for
// the stress variations, so moving a row means renumbering frames and boxes. Too few rows would
// compile and leave null texts at the end.
constexpr LoadsPage kPages[kLoadsPageCount] = {
    {"Reeling", "Reeling"},
    {"Installation Fatigue", "Installation Fatigue"},
    {"Ratcheting Fatigue", "Ratcheting Fatigue"},
    {"Final Crack", "Critical Crack Assessments"},
    {"Load Capacity", "Load Capacity"},
    {"Service Fatigue", "Loading (Service Fatigue)"},
    {" Normalized Stress Variations due to Geometrical Discontinuities and Local Bending",
     "Loading (Stress Variation)"},
};

// The argument is the control index, not a row number, so the frames of a page need not be
// numbered in sequence.
constexpr FrameRef frame(int k) { return {ctl::kFrame, k}; }
// Named once because the frame row and six box rows must all hold the same reference for the boxes
// to land in this frame.
constexpr FrameRef kRatchetConstants{ctl::kRFSFrame, 0};

constexpr char kShakedownQuestion[] = "Allow Residual Stress to Shakedown (Plastically Relax)?  ";
constexpr char kResidual[] = "Residual Stress";
constexpr char kSpectrumFactors[] = "Spectrum Scale Factors";

// Option pairs are told apart by their frame: a frame holding a pair holds no frame with another pair.
constexpr LoadsFrame kFrames[] = {
    // Reeling
    {frame(8), 0, kOnPage, "Loading (Reeling)", false},
    {frame(5), 0, kOnPage, "Reeling Strain", false},
    {frame(6), 0, kOnPage, "Reeling History", false},
    {frame(10), 0, kOnPage, "Reeling Load Type", true},
    // Installation fatigue
    {frame(4), 1, kOnPage, "Loading Installation Fatigue", false},
    {frame(14), 1, frame(4), kSpectrumFactors, false},
    // Ratcheting fatigue
    {frame(23), 2, kOnPage, "Ratchet Fatigue Load Spectrum Type", false},
    {frame(27), 2, kOnPage, "Specify Type of Cyclic Flaw Growth Analysis", false},
    {frame(24), 2, kOnPage, "Ratchet Fatigue Spectrum", false},
    {kRatchetConstants, 2, frame(24), "", false},
    {frame(26), 2, kOnPage, "Initial Monotonic Stress:", false},
    {frame(25), 2, kOnPage, kSpectrumFactors, false},
    {frame(21), 2, kOnPage, kResidual, false},
    {frame(22), 2, kOnPage, kShakedownQuestion, false},
    // Final crack
    {frame(20), 3, kOnPage, "Applied Stress:", false},
    {frame(19), 3, kOnPage, kResidual, false},
    {frame(18), 3, kOnPage, kResidual, false},
    // Load capacity
    {frame(29), 4, kOnPage, "", false},
    {{ctl::kLoadTypeFrame, 5}, 4, frame(29), "", false},
    {{ctl::kLoadTypeFrame, 4}, 4, frame(29), "", false},
    {{ctl::kLoadTypeFrame, 3}, 4, frame(29), "", false},
    {frame(28), 4, kOnPage, kResidual, false},
    {frame(30), 4, kOnPage, kResidual, false},
    // Service fatigue
    {frame(0), 5, kOnPage, "Service Fatigue Spectrum", false},
    {frame(16), 5, kOnPage, kSpectrumFactors, false},
    {frame(15), 5, kOnPage, kResidual, false},
    {frame(17), 5, kOnPage, kShakedownQuestion, false},
    {frame(12), 5, kOnPage, "", true},
    // Stress variations
    {frame(1), 6, kOnPage, "Normalized Through Wall Stress Variation corresponding to a Unit Axial Force Stress",
     false},
    {frame(2), 6, kOnPage, "Normalized Through Wall Stress Variation corresponding to a Unit Global Pipe Bend Stress",
     false},
    {frame(3), 6, kOnPage, "Normalized Local Through Wall Stress Variation", true},
};

// Shared by load boxes on pages 1 to 5, so a change of wording here reaches all of them.
constexpr char kAxial[] = "Axial Force:";
constexpr char kBend[] = "Pipe Bend:";
constexpr char kPressure[] = "Pressure:";
// The range is only label text: a box row holds no limits, so the table enforces none.
constexpr char kEndCap[] = "Normalized End Cap Pressure Force:  (between 1 and 0)";
constexpr char kRange[] = "Range Scale Factor:";
constexpr char kMean[] = "Mean Stress, SF:";
constexpr char kCycles[] = "Cycles:";
constexpr char kResidualBox[] = "Residual Stress:";
constexpr char kKsi[] = "ksi";

// The code picks the controls and the tag picks the stored value. Codes are unique, but tags
// repeat: boxes 11, 27, 28 and 42 all carry tag 47, and pages 3 and 4 share tags 259 to 262. The
// axial force, for instance, is box 23 on page 3 and box 40 on page 4, both at 259, so a new tag
// on one row would part values now held in common.
constexpr LoadsBox kBoxes[] = {
    // Reeling: the strain and spool boxes are named by their option buttons.
    {0, frame(5), 6, 66, "", "ft"},
    {0, frame(5), 7, 65, "", "%"},
    {0, frame(6), 5, -5, "Number of Reels:", ""},
    // Installation fatigue
    {1, frame(4), 0, 85, kAxial, kKsi},
    {1, frame(4), 3, 86, kBend, kKsi},
    {1, frame(4), 22, 257, kPressure, kKsi},
    {1, frame(4), 21, 258, kEndCap, ""},
    {1, frame(14), 1, 82, kRange, ""},
    {1, frame(14), 2, 81, kMean, ""},
    {1, frame(14), 4, 83, kCycles, ""},
    // Ratcheting fatigue
    {2, frame(23), 33, -69, "Number of Repeat Cycles:", ""},
    {2, kRatchetConstants, 43, 273, "Minimum Stress Axial Force:", kKsi},
    {2, kRatchetConstants, 44, 274, "Minimum Stress Pipe Bend:", kKsi},
    {2, kRatchetConstants, 45, 275, "Minimum Pressure:", kKsi},
    {2, kRatchetConstants, 46, 276, "Maximum Stress Axial Force:", kKsi},
    {2, kRatchetConstants, 47, 277, "Maximum Stress Pipe Bend:", kKsi},
    {2, kRatchetConstants, 48, 278, "Maximum Pressure:", kKsi},
    {2, frame(26), 29, 263, kAxial, kKsi},
    {2, frame(26), 30, 264, kBend, kKsi},
    {2, frame(26), 31, 265, kPressure, kKsi},
    {2, frame(26), 32, 266, kEndCap, ""},
    {2, frame(25), 34, 267, kRange, ""},
    {2, frame(25), 35, 268, kMean, ""},
    {2, frame(21), 28, 47, kResidualBox, kKsi},
    // Final crack
    {3, frame(20), 23, 259, kAxial, kKsi},
    {3, frame(20), 24, 260, kBend, kKsi},
    {3, frame(20), 25, 261, kPressure, kKsi},
    {3, frame(20), 26, 262, kEndCap, ""},
    {3, frame(18), 27, 47, kResidualBox, kKsi},
    // Load capacity: one load type per row with its static/variable choice.
    {4, {ctl::kLoadTypeFrame, 5}, 40, 259, kAxial, kKsi},
    {4, {ctl::kLoadTypeFrame, 4}, 39, 260, kBend, kKsi},
    {4, {ctl::kLoadTypeFrame, 3}, 38, 261, kPressure, kKsi},
    {4, frame(29), 41, 262, kEndCap, ""},
    {4, frame(30), 42, 47, kResidualBox, kKsi},
    // Service fatigue
    {5, frame(0), 9, 40, kAxial, kKsi},
    {5, frame(0), 10, 41, kBend, kKsi},
    {5, frame(0), 19, 255, kPressure, kKsi},
    {5, frame(0), 20, 256, kEndCap, ""},
    {5, frame(0), 12, -7, "Service Periods:", ""},
    {5, frame(16), 13, 43, kRange, ""},
    {5, frame(16), 14, 42, kMean, ""},
    {5, frame(16), 15, 84, kCycles, ""},
    {5, frame(15), 11, 47, kResidualBox, kKsi},
};

}  // namespace

// The spans take their lengths from the arrays and stay valid for the whole run, because the
// arrays are static constants.
std::span<const LoadsPage> loadsPages() { return kPages; }
std::span<const LoadsFrame> loadsFrames() { return kFrames; }
std::span<const LoadsBox> loadsBoxes() { return kBoxes; }

}  // namespace corvane
