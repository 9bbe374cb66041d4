#pragma once
// A J estimate that the tests control, put in place of the library's through the growth services for
// the life of a jdouble::InPlace: J at point k is slope[k] x a (a the flaw size handed in), or a
// scripted value. The state records what the last call was handed.
#include <functional>
#include <string>

#include "growth/services.hpp"

namespace jdouble {

struct State {
    double slope[3] = {1.0, 1.0, 1.0};
    int calls = 0;
    bool mark_run_status = false;  // each call adds 1 to the run status word it is handed
    // Optional override: J at (a, point k, call number); empty means the linear form.
    std::function<double(double, int, int)> j;
    // Optional override with the load: J at (a, tension, point k).
    std::function<double(double, double, int)> j_load;
    double last_tension = 0.0;
    double last_a = 0.0, last_primary0 = 0.0, last_total0 = 0.0, last_resultant = 0.0, last_c = 0.0, last_p = 0.0;
    int last_nccode = 0;
};
inline State& state()
{
    static State s;
    return s;
}
inline void reset() { state() = State{}; }

inline void fill_j(double a, double c, double p, int nccode, double primary0, double total0, double resultant,
                   double& j1, double& j2, double& j3, double tension = 0.0)
{
    auto& s = state();
    ++s.calls;
    s.last_tension = tension;
    s.last_a = a;
    s.last_c = c;
    s.last_p = p;
    s.last_nccode = nccode;
    s.last_primary0 = primary0;
    s.last_total0 = total0;
    s.last_resultant = resultant;
    double* out[3] = {&j1, &j2, &j3};
    for (int k = 0; k < 3; ++k)
        *out[k] = s.j_load ? s.j_load(a, tension, k + 1) : (s.j ? s.j(a, k + 1, s.calls) : s.slope[k] * a);
}

inline void j_plain(const corvane::JEstimateArgs& args, corvane::JEstimateFrame& out)
{
    if (state().mark_run_status) out.run_status += 1;
    fill_j(args.acrack,
           args.ccrack,
           args.yyyshift,
           args.nccode,
           args.stress_primary100[0],
           args.stress_total100[0],
           args.stress_resultant,
           out.j1,
           out.j2,
           out.j3,
           args.tension);
}

inline void j_clad(const corvane::JEstimateArgs& args, corvane::JEstimateFrame& out) { j_plain(args, out); }

// The library's routines with this J in place of its own, from a fresh state, until destroyed.
class InPlace {
public:
    InPlace() { reset(); }

private:
    static corvane::GrowthServices with_double()
    {
        corvane::GrowthServices s = corvane::growth_services();
        s.j_estimate = j_plain;
        s.j_estimate_clad = j_clad;
        return s;
    }
    corvane::ScopedGrowthServices services_{with_double()};
};

}  // namespace jdouble
