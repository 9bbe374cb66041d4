#include "growth/services.hpp"

#include "core/stop.hpp"
#include "growth/history.hpp"
#include "stress_intensity/ksol.hpp"
#include "stress_intensity/recharacterise.hpp"
#include "stress_intensity/sc17.hpp"

namespace corvane {

void history_index_stop() { stop_message("[STOP.history]: history index out of bounds!"); }

namespace {

[[noreturn]] void missing() { stop_message("[STOP.growth]: routine not available!"); }

void j_missing(double, double, double, double, double, double, double, double, double, double,
               double, const double*, const double*, const double*, double, double, const double*,
               const double*, double, int, int&, int, std::string&, std::string&, double&,
               double&, double&, int&)
{
    missing();
}
void jc_missing(double, double, double, double, double, double, double, double, double, double,
                double, double, const double*, const double*, const double*, double, double,
                double, double, const double*, const double*, double, double, int, int&, int,
                std::string&, std::string&, double&, double&, double&, int&)
{
    missing();
}
double curve_missing(double, double, const double*, const double*) { missing(); }
void layer_missing(double, double, double, double, double, int, double, double, double, double,
                   double, double, double&, double&, double&)
{
    missing();
}
void tables_missing(int, double) { missing(); }
void assess_missing(int&, double, double, double, double, double, double, double, double, double,
                    double, const double*, const double*, double, double, int, int, int,
                    const double*, const double*, const double*, const double*, double*, double*,
                    double*, double&, double, double, double, double, double, double, double,
                    double, double, double, double&, double&, double&, double&, std::string&,
                    std::string&, double&, double&, double&, double&, double&, double&, double&,
                    double&, double&, double&)
{
    missing();
}
void fad_missing(int&, double, double, double, double, double, double, double, double, double,
                 double, const double*, const double*, double, double, double, int, int, int,
                 const double*, const double*, const double*, const double*, double*, double*,
                 double&, double, double, double, double, double, double, double, double, double,
                 double*, double*, int, int, std::string&, std::string&)
{
    missing();
}

// Weight-function tables of the instance that belongs to a surface-flaw crack code.
void release_sc17(int nccode)
{
    if (nccode == 3) sc17_deallocate(Sc17Instance::A);
    if (nccode == 4) sc17_deallocate(Sc17Instance::B);
}

}  // namespace

GrowthServices default_growth_services()
{
    GrowthServices s;
    s.k_outer = sc17_adapter_od;
    s.k_inner = sc17_adapter_id;
    s.k_flaw = ksol_flaw;
    s.j_estimate = j_missing;
    s.j_estimate_clad = jc_missing;
    s.curve_stress_at_strain = curve_missing;
    s.layer_properties = layer_missing;
    s.recharacterise_test = recharacterise_test;
    s.recharacterise_flaw = recharacterise_flaw;
    s.build_tables = tables_missing;
    s.release_sc17 = release_sc17;
    s.assessment_point = assess_missing;
    s.fad_curve_build = fad_missing;
    return s;
}

GrowthServices& growth_services()
{
    static GrowthServices active = default_growth_services();
    return active;
}

}  // namespace corvane
