/* The exported header must stay valid C (compiled as C99, pedantic, warnings as errors). */
#include "corvane.h"

int corvane_header_c_check(void);

int corvane_header_c_check(void)
{
    int32_t iout[CORVANE_IOUT_SIZE] = {0};
    CORVANE_EL(iout, CORVANE_IOUT_STOPPED) = 1;
    return iout[40] + corvane_fac_curves_index(1, 1, 1, 1, 1, 1) + corvane_assess_point_index(1, 1, 1, 1, 1) +
           corvane_vals_max_index(1, 1, 1, 1) + corvane_damage_index(1, 1) + corvane_iout_ntrans_ncode(1, 1) +
           CORVANE_SETUP_RESIDUAL_POSITIONS + CORVANE_P200_allowable_size + CORVANE_O45_residual_min;
}
