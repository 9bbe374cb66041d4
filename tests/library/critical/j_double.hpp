#pragma once
// A J estimate that the tests control: J at point k is slope[k] x a (a the flaw size handed in), or a
// scripted value for the first `scripted` calls. Defined in test_initiation_search.cpp for the whole
// test program of this folder.
#include <functional>

namespace jdouble {

struct State {
    double slope[3] = {1.0, 1.0, 1.0};
    int calls = 0;
    // Optional override: J at (a, point k, call number); empty means the linear form.
    std::function<double(double, int, int)> j;
    double last_a = 0.0, last_primary0 = 0.0, last_total0 = 0.0, last_resultant = 0.0, last_c = 0.0, last_p = 0.0;
    int last_nccode = 0;
};
State& state();
void reset();

}  // namespace jdouble
