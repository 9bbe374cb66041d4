// Load scaling calculator of the Loads screen: the mean stress, the stress range and the cycles of a
// load spectrum scaled block by block, through the common calculator frame.
#include "corvane.h"
#include "interface/calc_frame.hpp"

namespace corvane {

namespace {

// The meaning line of code 1 states this limit as a fixed number, so the two must be changed
// together.
constexpr int kBlocks = CORVANE_BLOCKS;

// The caller's input columns, one element per block. load_scaling_v4 fills the struct by position,
// so the member order must match its braces; swapped columns would still compile, as they share
// one type.
struct SpectrumColumns {
    const double* max_mem;
    const double* min_mem;
    const double* max_bend;
    const double* min_bend;
    const double* max_press;
    const double* min_press;
    const double* cycles;
};

// Output columns in the same order as SpectrumColumns, also filled by position.
struct ScaledColumns {
    double* max_mem;
    double* min_mem;
    double* max_bend;
    double* min_bend;
    double* max_press;
    double* min_press;
    double* cycles;
};

// Scales one (maximum, minimum) pair about its mean: the mean by smean, the half range by cyclic.
void scale_pair(double max_in, double min_in, double smean, double cyclic, double& max_out, double& min_out)
{
    // The inputs are taken by value, so a pair can be scaled onto itself: writing max_out does not
    // disturb the mean or the range.
    const double mean = (max_in + min_in) * 0.5;
    const double range = max_in - min_in;
    // Example: maximum 100 and minimum 20 have mean 60 and range 80. With smean 1.5 and cyclic 0.5
    // the results are 90 + 20 = 110 and 90 - 20 = 70.
    max_out = mean * smean + (range * 0.5) * cyclic;
    min_out = mean * smean - (range * 0.5) * cyclic;
}

// Runs the checks, then scales, then lists. The output columns are written only when no check
// failed, so a refused call leaves them as they were.
void load_scaling(int echo, CalcErrors& errors, double smean, double cyclic, double cycles_factor,
                  const SpectrumColumns& in, int nblocks, const ScaledColumns& out)
{
    // The block count must be checked before the loop, which uses it to index the caller's arrays.
    // The checks do not stop at the first failure: nblocks 0 with cyclic 0 gives Numerr 2 with
    // codes 2 and 3.
    errors.check(nblocks > kBlocks, 1);
    errors.check(nblocks < 1, 2);
    // A positive factor keeps each maximum at or above its minimum. The mean factor has no such
    // check: it may be zero or negative, and one that is not finite shows up in the results tested
    // below.
    errors.check(fails_positive(cyclic), 3);
    errors.check(fails_positive(cycles_factor), 4);

    if (errors.none()) {
        for (int i = 0; i < nblocks; ++i) {
            scale_pair(in.max_mem[i], in.min_mem[i], smean, cyclic, out.max_mem[i], out.min_mem[i]);
            scale_pair(in.max_bend[i], in.min_bend[i], smean, cyclic, out.max_bend[i], out.min_bend[i]);
            scale_pair(in.max_press[i], in.min_press[i], smean, cyclic, out.max_press[i], out.min_press[i]);
            out.cycles[i] = cycles_factor * in.cycles[i];
        }
        const double* const scaled[7] = {out.max_mem,  out.min_mem,   out.max_bend, out.min_bend,
                                         out.max_press, out.min_press, out.cycles};
        // The test comes after the whole spectrum is scaled, so a stop here leaves the output
        // columns filled and skips the listing.
        for (const double* column : scaled) require_finite("load_scaling_v4", "scaled spectrum", column, nblocks);
    }

    // Only flag 0 asks for a listing; the results are already in place by now.
    if (echo != 0) return;
    EchoListing listing;
    // With an input error the listing holds the error sections alone.
    if (errors.none()) {
        listing.inputs_heading();
        listing.value("smean_factor=", smean);
        listing.value("cyclic_factor=", cyclic);
        listing.value("cycles_factor=", cycles_factor);
        listing.value("nblocks=", nblocks);
        listing.text("Load Step  ssmax_mem    ssmin_mem  ssmax_bend   ssmin_bend   ccylces");
        for (int i = 0; i < nblocks; ++i)
            listing.numbered_row(i + 1, {in.max_mem[i], in.min_mem[i], in.max_bend[i], in.min_bend[i], in.max_press[i],
                                         in.min_press[i], in.cycles[i]});
        listing.outputs_heading();
        listing.text("Load Step  smax_mem    smin_mem    smax_bend   smin_bend   cycles");
        for (int i = 0; i < nblocks; ++i)
            listing.numbered_row(i + 1, {out.max_mem[i], out.min_mem[i], out.max_bend[i], out.min_bend[i],
                                         out.max_press[i], out.min_press[i], out.cycles[i]});
    }
    listing.error_sections(errors,
                           {"ErrCodes(1)  = 1: nblocks greater than 1000", "ErrCodes(2)  = 2: nblocks less than 1",
                            "ErrCodes(3)  = 3: cyclic_factor less than or equal to 0",
                            "ErrCodes(4)  = 4: cycles_factor less than or equal to 0"});
    close_echo_channel();
}

}  // namespace

}  // namespace corvane

extern "C" void load_scaling_v4(const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes, const double* smean_factor,
                                const double* cyclic_factor, const double* cycles_factor, const double* ssmax_mem,
                                const double* ssmin_mem, const double* ssmax_bend, const double* ssmin_bend,
                                const double* ssmax_press, const double* ssmin_press, const double* ccycles,
                                const int32_t* nblocks, double* smax_mem, double* smin_mem, double* smax_bend,
                                double* smin_bend, double* smax_press, double* smin_press, double* cycles)
{
    corvane::calculator_call("load_scaling_v4", Numerr, ErrCodes, [&] {
        // Built before any check so that Numerr starts from 0; the checks count upwards from
        // there.
        corvane::CalcErrors errors(Numerr, ErrCodes);
        corvane::load_scaling(*EchoFlag, errors, *smean_factor, *cyclic_factor, *cycles_factor,
                              {ssmax_mem, ssmin_mem, ssmax_bend, ssmin_bend, ssmax_press, ssmin_press, ccycles},
                              *nblocks, {smax_mem, smin_mem, smax_bend, smin_bend, smax_press, smin_press, cycles});
    });
}
