#pragma once
// Comparison tables of the library against the reference solutions, and the report built from them.
#include <limits>
#include <string>
#include <vector>

namespace validation {

constexpr double kOpen = std::numeric_limits<double>::infinity();

// One case: the library's value, the reference value, and the band the deviation
// (library / reference - 1) must stay in; a row with an open band is shown, not held.
struct Row {
    std::string label;
    double library = 0.0, reference = 0.0;
    double lo = -kOpen, hi = kOpen;
    std::string note;
    double deviation() const { return library / reference - 1.0; }
    bool held() const { return lo > -kOpen || hi < kOpen; }
};

struct Table {
    std::string title;
    std::string reference;  // the published source, one line
    std::string quantity;  // what the library and reference columns hold
    bool higher_is_conservative = true;
    std::vector<Row> rows;
    std::string limits;  // what an engineer must know
};

Table surface_long_flaw_zahoor();
Table surface_finite_flaw_zahoor();
Table surface_flat_newman_raju();
Table through_wall_zahoor();
Table embedded_newman_raju();
Table embedded_shah_kobayashi();
Table collapse_through_wall_kanninen();
Table collapse_part_through_ellipse();
Table j_option2();
Table fatigue_paris_newman_raju();
Table ductile_units_option13();
Table surface_deepest_in_pipe_newman_raju();
Table fad_humps_capped_band();
Table j_through_wall_option2();
Table fad_release_of_compressive_residual();
Table ductile_no_collapse_cutoff();
Table secondary_stress_critical_depth();

std::vector<Table> all_tables();
std::string render_report(const std::vector<Table>& tables);

}  // namespace validation
