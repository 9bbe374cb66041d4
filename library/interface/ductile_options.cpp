#include "interface/ductile_options.hpp"

#include "core/elements.hpp"
#include "critical/assess_locus.hpp"
#include "critical/crit_size_ductile.hpp"
#include "critical/fad_details.hpp"
#include "critical/final_size_tearing.hpp"
#include "critical/load_capacity.hpp"
#include "critical/load_factor_search.hpp"

namespace corvane {

namespace {

// The working ratcheting curve and the applied profiles of the call.
CaseProfiles call_profiles(const DuctileCall& k)
{
    return {.cs = k.ratchet_s,
            .cp = k.ratchet_p,
            .xpos = k.xpos,
            .membrane = k.membrane,
            .bend = k.bend,
            .misalign = k.zero};
}

// The locus into history set 1 and its section of the FAD details file.
void locus_and_section(const DuctileCall& k, double a_initial, double c_initial, double p_initial, double a_final,
                       double c_final, double p_final, double& tear1, double tear2, double& tear3, double ytear,
                       int& igovern, int termination)
{
    FadHistorySet& h = k.set1;
    fad_open_details_file();
    assess_locus(k.integers,
                 k.properties,
                 call_profiles(k),
                 k.residual,
                 h.view(),
                 LocusFlaw{.a_initial = a_initial,
                           .c_initial = c_initial,
                           .p_initial = p_initial,
                           .a_final = a_final,
                           .c_final = c_final,
                           .p_final = p_final},
                 tear1,
                 tear2,
                 tear3,
                 ytear,
                 igovern,
                 termination);
}

void write_section(const DuctileCall& k, double a1, double init_size)
{
    FadHistorySet& h = k.set1;
    EntryResults& r = k.r;
    write_fad_fm_parameters(k.integers,
                            k.properties,
                            FadSectionValues{.a1crit = a1,
                                             .a2crit = r.a2crit,
                                             .ycrit = r.ycrit,
                                             .xload_init = r.Xload_init,
                                             .xload_crit = r.Xload_crit,
                                             .init_size = init_size},
                            h.view(),
                            r.life,
                            1,
                            1);
}

// Puts the worst-case loads back after the option-14 assessment at the critical loads.
class SavedLoads {
public:
    explicit SavedLoads(double* properties) : p_(properties)
    {
        for (int i = 0; i < 3; ++i) v_[i] = el(p_, kLoads[i]);
    }
    ~SavedLoads()
    {
        for (int i = 0; i < 3; ++i) el(p_, kLoads[i]) = v_[i];
    }
    SavedLoads(const SavedLoads&) = delete;
    SavedLoads& operator=(const SavedLoads&) = delete;

private:
    static constexpr CorvanePropertiesElement kLoads[3] = {CORVANE_P259_sworst_tension, CORVANE_P260_sworst_pipebend,
                                                           CORVANE_P261_sworst_pressure};
    double* p_;
    double v_[3];
};

}  // namespace

void run_ductile_option(int ioption, const DuctileCall& k)
{
    EntryResults& r = k.r;
    int* integers = k.integers;
    double* properties = k.properties;
    const int nfad = el(integers, CORVANE_I04_NFAD_control), nccode = el(integers, CORVANE_I11_nccode),
              nclad = el(integers, CORVANE_I34_Nclad);
    const double height = el(properties, CORVANE_P63_height), twob = el(properties, CORVANE_P64_twob),
                 yyyshift = el(properties, CORVANE_P70_yyyshift), www = el(properties, CORVANE_P67_www);
    const double wall = nclad == 1 ? www + el(properties, CORVANE_P101_ttclad) : www;
    int termination = 0, igovern = 1;
    const CaseProfiles profiles = call_profiles(k);

    if (ioption == 13) {
        double a_init = 0.0;
        crit_size_ductile(integers,
                          properties,
                          profiles,
                          k.residual,
                          CritSizeResults{.a1crit = r.a1crit,
                                          .a2crit = r.a2crit,
                                          .ycrit = r.ycrit,
                                          .a1Inst = r.a1Inst,
                                          .a2Inst = r.a2Inst,
                                          .yInst = r.yInst,
                                          .a_init = a_init,
                                          .a1tear = r.a1tear,
                                          .a2tear = r.a2tear,
                                          .a3tear = r.a3tear,
                                          .ytear = r.ytear,
                                          .lstop = r.lstop,
                                          .itear_status = termination,
                                          .igovern = igovern,
                                          .lcode = r.lcode});
        r.lflag[0] = termination;
        if (nfad == 1) {
            locus_and_section(k, r.a1crit, r.a2crit, r.ycrit, r.a1Inst, r.a2Inst, r.yInst, r.a1tear, r.a2tear, r.a3tear,
                              r.ytear, igovern, termination);
            write_section(k, r.a1crit, a_init);
        }
        if (nccode == 8) {
            r.a2crit = r.a1crit;
            r.a2Inst = r.a1Inst;
        }
    } else if (ioption == 14) {
        load_capacity_ductile(integers,
                              properties,
                              profiles,
                              k.residual,
                              CapacityResults{.Acrit = r.Acrit,
                                              .Ainst = r.Ainst,
                                              .A2crit = r.a2crit,
                                              .ycrit = r.ycrit,
                                              .yInst = r.yInst,
                                              .a1tear = r.a1tear,
                                              .a2tear = r.a2tear,
                                              .a3tear = r.a3tear,
                                              .ytear = r.ytear,
                                              .Xload_init = r.Xload_init,
                                              .Xload_crit = r.Xload_crit,
                                              .lstop = r.lstop,
                                              .itear_status = termination,
                                              .igovern = igovern,
                                              .lcode = r.lcode});
        if (termination == 101) {
            r.Acrit = r.Ainst = height;
            r.a2crit = r.a2Inst = twob;
            r.ycrit = r.yInst = yyyshift;
        }
        if (nfad == 1) {
            {
                SavedLoads saved(properties);
                scale_loads(integers, properties, r.Xload_crit);
                double t1 = r.a1tear, t3 = r.a3tear;
                locus_and_section(k, r.Acrit, r.a2crit, r.ycrit, r.Ainst, r.a2Inst, r.yInst, t1, r.a2tear, t3, r.ytear,
                                  igovern, termination);
            }
            write_section(k, r.Acrit, 0.0);
        }
        r.lflag[0] = termination;
        if (nccode == 7) {
            if (termination == 105) {
                r.a1tear = yyyshift;
                r.ytear = 0.0;
            } else if (termination == 106) {
                r.a3tear = www - height - yyyshift;
            }
        }
    } else {
        const double f = length_unit_factor_of(el(integers, CORVANE_I01_munits));
        const double h = f * (nccode == 7 ? height / 2.0 : height), c = f * twob / 2.0, p = f * yyyshift;
        double ai = 0, af = 0, ci = 0, cf = 0, s14 = 0, s15 = 0, s16 = 0, s17 = 0, pi = 0, pf = 0;
        final_size_tearing(integers,
                           properties,
                           profiles,
                           k.residual,
                           TearingResults{.a_initial = ai,
                                          .a_final = af,
                                          .c_initial = ci,
                                          .c_final = cf,
                                          .size14 = s14,
                                          .size15 = s15,
                                          .size16 = s16,
                                          .size17 = s17,
                                          .p_initial = pi,
                                          .p_final = pf,
                                          .dat1 = r.dat1,
                                          .dat2 = r.dat2,
                                          .dat3 = r.dat3,
                                          .lstop = r.lstop,
                                          .itear_status = termination,
                                          .lcode = r.lcode});
        if (nfad == 1) {
            double t1 = r.dat1 / f, t3 = r.dat3 / f;
            locus_and_section(k, ai, ci, pi, af, cf, pf, t1, r.dat2 / f, t3, r.ytear, igovern, termination);
            write_section(k, r.a1crit, 0.0);
        }
        r.a1crit = height;
        r.a2crit = twob;
        r.ycrit = yyyshift;
        if (nccode == 7) {
            r.a1tear = 2.0 * (h + (r.dat1 + r.dat3) / 2.0) / f;
            r.a2tear = 2.0 * (c + r.dat2) / f;
            r.ytear = (p - r.dat1) / f;
        } else if (nccode == 8) {
            r.a2tear = 2.0 * (c + r.dat1) / f;
        } else {
            r.a1tear = (h + r.dat1) / f;
            r.a2tear = 2.0 * (c + r.dat2) / f;
        }
        r.lflag[0] = termination;
        if (termination > 0) {
            if (nccode < 7) r.a1tear = wall;
            if (nccode == 7) {
                r.a1tear = 2.0 * yyyshift + height;
                r.ytear = 0.0;
            }
        }
    }
    if (nccode != 7) {
        r.a3tear = 0.0;
        r.ytear = 0.0;
    }
}

}  // namespace corvane
