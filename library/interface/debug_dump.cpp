#include "interface/debug_dump.hpp"
#include "interface/entry_steps.hpp"

#include <cstring>

#include "core/channels.hpp"
#include "core/elements.hpp"
#include "core/fortran_format.hpp"

namespace corvane {
namespace {

template <class Element>
struct Label {
    Element element;
    const char* text;
};

// Labels exactly as the dump prints them (irregular blanks and equals signs included), in record
// order: element order, except that the mean-stress factor of the ratchet spectrum (268) comes before
// its range factor (267).
const Label<CorvaneIntegersElement> kIntegerLabels[] = {
    {CORVANE_I01_munits, "i01:munits"},
    {CORVANE_I02_ioption, "i02:ioption"},
    {CORVANE_I03_ntransition, "i03:ntransition"},
    {CORVANE_I04_NFAD_control, "i04:NFAD_control="},
    {CORVANE_I05_nreels, "i05:nreels"},
    {CORVANE_I07_nyears, "i07:nyears"},
    {CORVANE_I08_nreel_mono_curve, "i08:nreel_mono_curve"},
    {CORVANE_I09_nreelflag, "i09:nreelflag"},
    {CORVANE_I10_nratchet_mono_curve, "i10:nratchet_mono_curve"},
    {CORVANE_I11_nccode, "i11:nccode"},
    {CORVANE_I12_Nramos_service, "i12:Nramos_service="},
    {CORVANE_I13_Npts_tensileservice, "i13:Npts_tensileservice="},
    {CORVANE_I14_Npowerlaw, "i14:Npowerlaw="},
    {CORVANE_I15_Nramos_reel, "i15:Nramos_reel="},
    {CORVANE_I16_Npts_tensilereel, "i16:Npts_tensilereel="},
    {CORVANE_I17_nblock_install, "i17:nblock_install="},
    {CORVANE_I18_nblock, "i18:nblock"},
    {CORVANE_I19_Nmembrane, "i19:Nmembrane"},
    {CORVANE_I20_Nptsmembrane, "i20:Nptsmembrane"},
    {CORVANE_I21_Nmisalign, "i21:Nmisalign"},
    {CORVANE_I22_Nptsmisalign, "i22:Nptsmisalign"},
    {CORVANE_I23_Npipebend, "i23:Npipebend"},
    {CORVANE_I24_Nptspipebend, "i24:Nptspipebend"},
    {CORVANE_I25_NRO_Reel_mono, "i25:NRO_Reel_mono"},
    {CORVANE_I26_NRO_Ratchet_mono, "i26:NRO_Ratchet_mono"},
    {CORVANE_I27_Npts_monoreel, "i27:Npts_monoreel"},
    {CORVANE_I28_Npts_monoratchet, "i28:Npts_monoratchet"},
    {CORVANE_I32_Nembedded, "i32:Nembedded"},
    {CORVANE_I33_Nspool, "i33:Nspool"},
    {CORVANE_I34_Nclad, "i34:Nclad"},
    {CORVANE_I35_NFAD_control, "i35:NFAD_control="},
    {CORVANE_I36_Nramos_service_clad, "i36:Nramos_service_clad="},
    {CORVANE_I37_Npts_tensileservice_clad, "i37:Npts_tensileservice_clad="},
    {CORVANE_I38_Npowerlaw_clad, "i38:Npowerlaw_clad="},
    {CORVANE_I39_Nramos_reel_clad, "i39:Nramos_reel_clad="},
    {CORVANE_I40_Npts_tensilereel_clad, "i40:Npts_tensilereel_clad="},
    {CORVANE_I45_Npowerlaw_ratchet, "i45: Npowerlaw_ratchet"},
    {CORVANE_I46_Nramos_ratchet, "i46: Nramos_ratchet"},
    {CORVANE_I47_Npts_tensile_ratchet, "i47: Npts_tensile_ratchet"},
    {CORVANE_I50_Npowerlaw_ratchet_clad, "i50: Npowerlaw_ratchet_clad"},
    {CORVANE_I51_Nramos_ratchet_clad, "i51: Nramos_ratchet_clad"},
    {CORVANE_I52_Npts_tensile_ratchet_clad, "i52: Npts_tensile_ratchet_clad"},
    {CORVANE_I55_NResidual, "i55:NResidual="},
    {CORVANE_I56_NResidual_array, "i56:NResidual_array="},
    {CORVANE_I57_NShakedown, "i57:NShakedown="},
    {CORVANE_I58_Nhistory, "i58: Nhistory"},
    {CORVANE_I59_Nstrain_steps, "i59: Nstrain_steps"},
    {CORVANE_I60_Nloadvar_mem, "i60: Nloadvar_mem"},
    {CORVANE_I61_Nloadvar_bend, "i61: Nloadvar_bend"},
    {CORVANE_I62_Nloadvar_press, "i62: Nloadvar_press"},
    {CORVANE_I63_Nblock_ratchet, "i63: Nblock_ratchet"},
    {CORVANE_I64_Nbend, "i64: Nbend"},
    {CORVANE_I65_Nrepeat, "i65: Nrepeat"},
    {CORVANE_I66_Nelastic, "i66: Nelastic"},
    {CORVANE_I67_NWeld_Geometry, "i67: NWeld_Geometry"},
    {CORVANE_I68_NFlaw_Growth, "i68: NFlaw_Growth"},
    {CORVANE_I69_N_Nrepeats, "i69: N_Nrepeats"},
    {CORVANE_I70_Ntransition_on_off, "i70: Ntransition_on_off"},
    {CORVANE_I71_NPrestrain_on_off, "i71: NPrestrain_on_off"},
};
const Label<CorvanePropertiesElement> kPropertyLabels[] = {
    {CORVANE_P01_pois, "p01:pois"},
    {CORVANE_P02_elmod, "p02:elmod"},
    {CORVANE_P03_beta, "p03:beta"},
    {CORVANE_P04_gamma, "p04:gamma"},
    {CORVANE_P05_sigo, "p05:sigo"},
    {CORVANE_P06_sy, "p06:sy"},
    {CORVANE_P07_su, "p07:su"},
    {CORVANE_P08_xkc, "p08:xkc"},
    {CORVANE_P09_aj1, "p09:aj1"},
    {CORVANE_P10_damax, "p10:damax"},
    {CORVANE_P21_Ahigh, "p21:Ahigh"},
    {CORVANE_P22_exphigh, "p22:exphigh"},
    {CORVANE_P23_dkth_service, "p23:dkth_service="},
    {CORVANE_P24_Alow_service, "p24:Alow_service="},
    {CORVANE_P25_Ahigh_service, "p25:Ahigh_service="},
    {CORVANE_P26_explow_service, "p26:explow_service="},
    {CORVANE_P27_exphigh_service, "p27:exphigh_service="},
    {CORVANE_P30_pois_reel, "p30:pois_reel="},
    {CORVANE_P31_E_reel, "p31:E_reel="},
    {CORVANE_P32_yield_reel, "p32:yield_reel="},
    {CORVANE_P33_ult_reel, "p33:ult_reel="},
    {CORVANE_P34_tough_reel, "p34:tough_reel="},
    {CORVANE_P35_coefJR, "p35:coefJR="},
    {CORVANE_P36_expJR, "p36:expJR="},
    {CORVANE_P37_alpha_reel, "p37:alpha_reel="},
    {CORVANE_P38_beta_reel, "p38:beta_reel="},
    {CORVANE_P39_sigo_reel, "p39:sigo_reel="},
    {CORVANE_P40_sworst_tension_service, "p40:sworst_tension_service"},
    {CORVANE_P41_sworst_pipebend_service, "p41:sworst_pipebend_service"},
    {CORVANE_P42_smean_factor, "p42:smean_factor"},
    {CORVANE_P43_cyclic_factor, "p43:cyclic_factor"},
    {CORVANE_P44_weldcap, "p44:weldcap"},
    {CORVANE_P45_weldroot, "p45:weldroot"},
    {CORVANE_P46_scf_OD, "p46:scf_OD="},
    {CORVANE_P47_Residual_stress, "p47:Residual_stress"},
    {CORVANE_P48_dkth_install, "p48:dkth_install="},
    {CORVANE_P49_coeff_low_install, "p49:coeff_low_install="},
    {CORVANE_P50_coeff_high_install, "p50:coeff_high_install="},
    {CORVANE_P51_exp_low_install, "p51:exp_low_install="},
    {CORVANE_P52_exp_high_install, "p52:exp_high_install="},
    {CORVANE_P53_dkth_serv_outer, "p53:dkth_serv_outer="},
    {CORVANE_P54_coeff_low_serv_outer, "p54:coeff_low_serv_outer="},
    {CORVANE_P55_coeff_high_serv_outer, "p55:coeff_high_serv_outer="},
    {CORVANE_P56_exp_low_serv_outer, "p56:exp_low_serv_outer="},
    {CORVANE_P57_exp_high_serv_outer, "p57:exp_high_serv_outer="},
    {CORVANE_P58_dkth_serv_inner, "p58:dkth_serv_inner="},
    {CORVANE_P59_coeff_low_serv_inner, "p59:coeff_low_serv_inner="},
    {CORVANE_P60_coeff_high_serv_inner, "p60:coeff_high_serv_inner="},
    {CORVANE_P61_exp_low_serv_inner, "p61:exp_low_serv_inner="},
    {CORVANE_P62_exp_high_serv_inner, "p62:exp_high_serv_inner="},
    {CORVANE_P63_height, "p63:height"},
    {CORVANE_P64_twob, "p64:twob"},
    {CORVANE_P65_efiber, "p65:efiber"},
    {CORVANE_P66_spoolOD, "p66:spoolOD"},
    {CORVANE_P67_www, "p67:www"},
    {CORVANE_P69_pipeOD, "p69:pipeOD"},
    {CORVANE_P70_yyyshift, "p70:yyyshift"},
    {CORVANE_P71_dkth_install_outer, "p71:dkth_install_outer="},
    {CORVANE_P72_coeff_low_install_outer, "p72:coeff_low_install_outer="},
    {CORVANE_P73_coeff_high_install_outer, "p73:coeff_high_install_outer="},
    {CORVANE_P74_exp_low_install_outer, "p74:exp_low_install_outer="},
    {CORVANE_P75_exp_high_install_outer, "p75:exp_high_install_outer="},
    {CORVANE_P76_dkth_install_inner, "p76:dkth_install_inner="},
    {CORVANE_P77_coeff_low_install_inner, "p77:coeff_low_install_inner="},
    {CORVANE_P78_coeff_high_install_inner, "p78:coeff_high_install_inner="},
    {CORVANE_P79_exp_low_install_inner, "p79:exp_low_install_inner="},
    {CORVANE_P80_exp_high_install_inner, "p80:exp_high_install_inner="},
    {CORVANE_P81_smean_factor_install, "p81:smean_factor_install="},
    {CORVANE_P82_cyclic_factor_install, "p82:cyclic_factor_install="},
    {CORVANE_P83_CYCLES_factor_install, "p83:CYCLES_factor_install="},
    {CORVANE_P84_CYCLES_factor, "p84:CYCLES_factor="},
    {CORVANE_P85_sworst_tension_install, "p85:sworst_tension_install="},
    {CORVANE_P86_sworst_pipebend_install, "p86:sworst_pipebend_install="},
    {CORVANE_P101_ttclad, "p101:ttclad="},
    {CORVANE_P102_aj1_clad, "p102:aj1_clad ="},
    {CORVANE_P103_damax_clad, "p103:damax_clad="},
    {CORVANE_P104_Ahigh_clad, "p104:Ahigh_clad="},
    {CORVANE_P105_exphigh_clad, "p105:exphigh_clad="},
    {CORVANE_P106_pois_reel_clad, "p106:pois_reel_clad="},
    {CORVANE_P107_E_reel_clad, "p107:E_reel_clad="},
    {CORVANE_P108_yield_reel_clad, "p108:yield_reel_clad="},
    {CORVANE_P109_ult_reel_clad, "p109:ult_reel_clad="},
    {CORVANE_P110_tough_reel_clad, "p110:tough_reel_clad="},
    {CORVANE_P111_coefJR_clad, "p111:coefJR_clad="},
    {CORVANE_P112_expJR_clad, "p112:expJR_clad="},
    {CORVANE_P113_alpha_reel_clad, "p113:alpha_reel_clad="},
    {CORVANE_P114_beta_reel_clad, "p114:beta_reel_clad ="},
    {CORVANE_P115_sigo_reel_clad, "p115:sigo_reel_clad="},
    {CORVANE_P116_dkth_install_clad, "p116:dkth_install_clad="},
    {CORVANE_P117_coeff_low_install_clad, "p117:coeff_low_install_clad="},
    {CORVANE_P118_coeff_high_install_clad, "p118:coeff_high_install_clad="},
    {CORVANE_P119_exp_low_install_clad, "p119:exp_low_install_clad="},
    {CORVANE_P120_exp_high_install_clad, "p120:exp_high_install_clad="},
    {CORVANE_P121_dkth_install_outer_clad, "p121:dkth_install_outer_clad="},
    {CORVANE_P122_coeff_low_install_outer_clad, "p122:coeff_low_install_outer_clad="},
    {CORVANE_P123_coeff_high_install_outer_clad, "p123:coeff_high_install_outer_clad="},
    {CORVANE_P124_exp_low_install_outer_clad, "p124:exp_low_install_outer_clad="},
    {CORVANE_P125_exp_high_install_outer_clad, "p125:exp_high_install_outer_clad="},
    {CORVANE_P126_dkth_install_inner_clad, "p126:dkth_install_inner_clad="},
    {CORVANE_P127_coeff_low_install_inner_clad, "p127:coeff_low_install_inner_clad="},
    {CORVANE_P128_coeff_high_install_inner_clad, "p128:coeff_high_install_inner_clad="},
    {CORVANE_P129_exp_low_install_inner_clad, "p129:exp_low_install_inner_clad="},
    {CORVANE_P130_exp_high_install_inner_clad, "p130:exp_high_install_inner_clad="},
    {CORVANE_P131_pois_clad, "p131:pois_clad="},
    {CORVANE_P132_elmod_clad, "p132:elmod_clad="},
    {CORVANE_P133_beta_clad, "p133:beta_clad="},
    {CORVANE_P134_gamma_clad, "p134:gamma_clad="},
    {CORVANE_P135_sigo_clad, "p135:sigo_clad="},
    {CORVANE_P136_sy_clad, "p136:sy_clad="},
    {CORVANE_P137_su_clad, "p137:su_clad="},
    {CORVANE_P138_xkc_clad, "p138:xkc_clad="},
    {CORVANE_P139_dkth_clad, "p139: dkth_clad="},
    {CORVANE_P140_Alow_serice_clad, "p140: Alow_serice_clad="},
    {CORVANE_P141_Ahigh_service_clad, "p141:Ahigh_service_clad="},
    {CORVANE_P142_explow_service_clad, "p142:explow_service_clad="},
    {CORVANE_P143_exphigh_service_clad, "p143: exphigh_service_clad="},
    {CORVANE_P144_dkth_serv_outer_clad, "p144:dkth_serv_outer_clad="},
    {CORVANE_P145_coeff_low_serv_outer_clad, "p145:coeff_low_serv_outer_clad="},
    {CORVANE_P146_coeff_high_serv_clad, "p146:coeff_high_serv_clad="},
    {CORVANE_P147_exp_low_serv_outer_clad, "p147:exp_low_serv_outer_clad="},
    {CORVANE_P148_exp_high_serv_outer_clad, "p148:exp_high_serv_outer_clad="},
    {CORVANE_P149_dkth_serv_inner_clad, "p149:dkth_serv_inner_clad="},
    {CORVANE_P150_coeff_low_serv_inner_clad, "p150:coeff_low_serv_inner_clad="},
    {CORVANE_P151_coeff_high_serv_inner_clad, "p151:coeff_high_serv_inner_clad="},
    {CORVANE_P152_exp_low_serv_inner_clad, "p152:exp_low_serv_inner_clad="},
    {CORVANE_P153_exp_high_serv_inner_clad, "p153:exp_high_serv_inner_clad="},
    {CORVANE_P201_aj1_ratchet, "p201: aj1_ratchet"},
    {CORVANE_P202_damax_ratchet, "p202: damax_ratchet"},
    {CORVANE_P203_pois_ratchet, "p203: pois_ratchet"},
    {CORVANE_P204_E_ratchet, "p204: E_ratchet"},
    {CORVANE_P205_yield_ratchet, "p205: yield_ratchet"},
    {CORVANE_P206_ult_ratchet, "p206: ult_ratchet"},
    {CORVANE_P207_tough_ratchet, "p207: tough_ratchet"},
    {CORVANE_P208_coefJR_ratchet, "p208: coefJR_ratchet"},
    {CORVANE_P209_expJR_ratchet, "p209: expJR_ratchet"},
    {CORVANE_P210_alpha_ratchet, "p210: alpha_ratchet"},
    {CORVANE_P211_beta_ratchet, "p211: beta_ratchet"},
    {CORVANE_P212_sigo_ratchet, "p212: sigo_ratchet"},
    {CORVANE_P213_aj1_ratchet_clad, "p213: aj1_ratchet_clad"},
    {CORVANE_P214_damax_ratchet_clad, "p214: damax_ratchet_clad"},
    {CORVANE_P215_pois_ratchet_clad, "p215: pois_ratchet_clad"},
    {CORVANE_P216_E_ratchet_clad, "p216: E_ratchet_clad"},
    {CORVANE_P217_yield_ratchet_clad, "p217: yield_ratchet_clad"},
    {CORVANE_P218_ult_ratchet_clad, "p218: ult_ratchet_clad"},
    {CORVANE_P219_tough_ratchet_clad, "p219: tough_ratchet_clad"},
    {CORVANE_P220_coefJR_ratchet_clad, "p220: coefJR_ratchet_clad"},
    {CORVANE_P221_expJR_ratchet_clad, "p221: expJR_ratchet_clad"},
    {CORVANE_P222_alpha_ratchet_clad, "p222: alpha_ratchet_clad"},
    {CORVANE_P223_beta_ratchet_clad, "p223: beta_ratchet_clad"},
    {CORVANE_P224_sigo_ratchet_clad, "p224: sigo_ratchet_clad"},
    {CORVANE_P225_dkth_ratchet, "p225: dkth_ratchet"},
    {CORVANE_P226_coeff_low_ratchet, "p226: coeff_low_ratchet"},
    {CORVANE_P227_coeff_high_ratchet, "p227: coeff_high_ratchet"},
    {CORVANE_P228_exp_low_ratchet, "p228: exp_low_ratchet"},
    {CORVANE_P229_exp_high_ratchet, "p229: exp_high_ratchet"},
    {CORVANE_P230_dkth_ratchet_outer, "p230: dkth_ratchet_outer"},
    {CORVANE_P231_coeff_low_ratchet_outer, "p231: coeff_low__ratchet_outer"},
    {CORVANE_P232_coeff_high_ratchet_outer, "p232: coeff_high__ratchet_outer"},
    {CORVANE_P233_exp_low_ratchet_outer, "p233: exp_low__ratchet_outer"},
    {CORVANE_P234_exp_high_ratchet_outer, "p234: exp_high__ratchet_outer"},
    {CORVANE_P235_dkth_ratchet_inner, "p235: dkth__ratchet_inner"},
    {CORVANE_P236_coeff_low_ratchet_inner, "p236: coeff_low_ratchet_inner"},
    {CORVANE_P237_coeff_high_ratchet_inner, "p237: coeff_high_ratchet_inner"},
    {CORVANE_P238_exp_low_ratchet_inner, "p238: exp_low_ratchet_inner"},
    {CORVANE_P239_exp_high_ratchet_inner, "p239: exp_high_ratchet_inner"},
    {CORVANE_P240_dkth_ratchet_clad, "p240: dkth_ratchet_clad"},
    {CORVANE_P241_coeff_low_ratchet_clad, "p241: coeff_low_ratchet_clad"},
    {CORVANE_P242_coeff_high_ratchet_clad, "p242: coeff_high_ratchet_clad"},
    {CORVANE_P243_exp_low_ratchet_clad, "p243: exp_low_ratchet_clad"},
    {CORVANE_P244_exp_high_ratchet_clad, "p244: exp_high_ratchet_clad"},
    {CORVANE_P245_dkth_ratchet_outer_clad, "p245: dkth_ratchet_outer_clad"},
    {CORVANE_P246_coeff_low_ratchet_outer_clad, "p246: coeff_low__ratchet_outer_clad"},
    {CORVANE_P247_coeff_high_ratchet_outer_clad, "p247: coeff_high__ratchet_outer_clad"},
    {CORVANE_P248_exp_low_ratchet_outer_clad, "p248: exp_low__ratchet_outer_clad"},
    {CORVANE_P249_exp_high_ratchet_outer_clad, "p249: exp_high__ratchet_outer_clad"},
    {CORVANE_P250_dkth_ratchet_inner_clad, "p250: dkth__ratchet_inner_clad"},
    {CORVANE_P251_coeff_low_ratchet_inner_clad, "p251: coeff_low_ratchet_inner_clad"},
    {CORVANE_P252_coeff_high_ratchet_inner_clad, "p252: coeff_high_ratchet_inner_clad"},
    {CORVANE_P253_exp_low_ratchet_inner_clad, "p253: exp_low_ratchet_inner_clad"},
    {CORVANE_P254_exp_high_ratchet_inner_clad, "p254: exp_high_ratchet_inner_clad"},
    {CORVANE_P255_sworst_pressure_service, "p255:sworst_pressure_service"},
    {CORVANE_P256_endcap_force_service, "p256:endcap_force_service"},
    {CORVANE_P257_sworst_pressure_install, "p257:sworst_pressure_install="},
    {CORVANE_P258_endcap_force_install, "p258:endcap_force_install="},
    {CORVANE_P259_sworst_tension, "p259:sworst_tension"},
    {CORVANE_P260_sworst_pipebend, "p260:sworst_pipebend"},
    {CORVANE_P261_sworst_pressure, "p261:sworst_pressure"},
    {CORVANE_P262_endcap_force, "p262:endcap_force"},
    {CORVANE_P263_sworst_tension_ratchet, "p263: sworst_tension_ratchet"},
    {CORVANE_P264_sworst_pipebend_ratchet, "p264: sworst_pipebend_ratchet"},
    {CORVANE_P265_sworst_pressure_ratchet, "p265: sworst_pressure_ratchet"},
    {CORVANE_P266_endcap_force_ratchet, "p266: endcap_force_ratchet"},
    {CORVANE_P268_smean_factor_ratchet, "p268: smean_factor_ratchet"},
    {CORVANE_P267_cyclic_factor_ratchet, "p267: cyclic_factor_ratchet"},
    {CORVANE_P270_Tthick, "p270:Tthick="},
    {CORVANE_P271_delta, "p271:delta="},
    {CORVANE_P272_SCF_ID, "p272:SCF_ID="},
    {CORVANE_P273_ssminRAT_tension, "p273: ssminRAT_tension"},
    {CORVANE_P274_ssminRAT_bend, "p274: ssminRAT_bend"},
    {CORVANE_P275_ssminRAT_pressure, "p275: ssminRAT_pressure"},
    {CORVANE_P276_ssmaxRAT_tension, "p276: ssmaxRAT_tension"},
    {CORVANE_P277_ssmaxRAT_bend, "p277: ssmaxRAT_bend"},
    {CORVANE_P278_ssmaxRAT_pressure, "p278: ssmaxRAT_pressure"},
    {CORVANE_P279_Reel_mono_coefficient, "p279:Reel_mono_coefficient"},
    {CORVANE_P280_Reel_mono_exponent, "p280:Reel_mono_exponent"},
    {CORVANE_P281_Reel_mono_sigo, "p281:Reel_mono_sigo"},
    {CORVANE_P282_Ratchet_mono_coefficient, "p282:Ratchet_mono_coefficient"},
    {CORVANE_P283_Ratchet_mono_exponent, "p283:Ratchet_mono_exponent"},
    {CORVANE_P284_Ratchet_mono_sigo, "p284:Ratchet_mono_sigo"},
    {CORVANE_P285_Reel_mono_yield, "p285:Reel_mono_yield"},
    {CORVANE_P286_Ratchet_mono_yield, "p286:Ratchet_mono_yield"},
};
const Label<CorvaneOutputsElement> kOutputLabels[] = {
    {CORVANE_O01_a1reel, "o01:a1reel"},
    {CORVANE_O02_a2reel, "o02:a2reel"},
    {CORVANE_O03_yreel, "o03:yreel"},
    {CORVANE_O04_a1install, "o04:a1install"},
    {CORVANE_O05_a2install, "o05:a2install"},
    {CORVANE_O06_yinstall, "o06:yinstall"},
    {CORVANE_O07_a1ser, "o07:a1ser"},
    {CORVANE_O08_a2ser, "o08:a2ser"},
    {CORVANE_O09_yservi, "o09:yservi"},
    {CORVANE_O10_a1crit, "o10:a1crit"},
    {CORVANE_O11_a2crit, "o11:a2crit"},
    {CORVANE_O12_height, "o12:height"},
    {CORVANE_O13_twob, "o13:twob"},
    {CORVANE_O14_a1ratchet, "o14:a1ratchet"},
    {CORVANE_O15_a2ratchet, "o15:a2ratchet"},
    {CORVANE_O16_yratchet, "o16:yratchet"},
    {CORVANE_O17_a1crit, "o17:a1crit"},
    {CORVANE_O18_a2crit, "o18:a2crit"},
    {CORVANE_O19_ycrit, "o19:ycrit"},
    {CORVANE_O20_a1Inst, "o20:a1Inst"},
    {CORVANE_O21_a2Inst, "o21:a2Inst"},
    {CORVANE_O22_yInst, "o22:yInst"},
    {CORVANE_O23_Xload_init, "o23:Xload_init"},
    {CORVANE_O24_Xload_crit, "o24:Xload_crit"},
    {CORVANE_O25_a1tear, "o25:a1tear"},
    {CORVANE_O26_a2tear, "o26:a2tear"},
    {CORVANE_O27_a3tear, "o27:a3tear"},
    {CORVANE_O28_ytear, "o28:ytear"},
    {CORVANE_O29_dat1, "o29:dat1"},
    {CORVANE_O30_dat2, "o30:dat2"},
    {CORVANE_O31_dat3, "o31:dat3"},
    {CORVANE_O32_Xinit_mem_stress, "o32:Xinit_mem_stress"},
    {CORVANE_O33_Xinit_bend_stress, "o33:Xinit_bend_stress"},
    {CORVANE_O34_Xinit_pressure_stress, "o34:Xinit_pressure_stress"},
    {CORVANE_O35_Crit_mem_stress, "o35:Crit_mem_stress"},
    {CORVANE_O36_Crit_bend_stress, "o36:Crit_bend_stress"},
    {CORVANE_O37_Crit_pressure_stress, "o37:Crit_pressure_stress"},
    {CORVANE_O38_Acrit, "o38:Acrit"},
    {CORVANE_O39_A2crit, "o39:A2crit"},
    {CORVANE_O40_ycrit, "o40:ycrit"},
    {CORVANE_O41_Ainst, "o41:Ainst"},
    {CORVANE_O42_A2crit, "o42:A2crit"},
    {CORVANE_O43_yinst, "o43:yinst"},
    {CORVANE_O44_residual_max, "o44:residual_max"},
    {CORVANE_O45_residual_min, "o45:residual_min"},
};

static_assert(sizeof kIntegerLabels / sizeof kIntegerLabels[0] == kDumpIntegerRecords);
static_assert(sizeof kPropertyLabels / sizeof kPropertyLabels[0] == kDumpPropertyRecords);
static_assert(sizeof kOutputLabels / sizeof kOutputLabels[0] == kDumpOutputRecords);

constexpr int kTable = 101;
static_assert(kBlocks == 1000);  // the load blocks of the entry
constexpr int kReelSteps = 100;

// The library's misalignment profile (positions and stresses): no input fills it.
const double kZeroProfile[kTable] = {};

void empty_record() { channel_write(kDebugChannel, ""); }

void array_record(const char* label, const double* v, int n)
{
    ListRecord r;
    r << label;
    r.values(v, n);
    channel_write(kDebugChannel, r.str());
}

}  // namespace

void debug_dump_inputs(const detail::run_call_steps::Args& a)
{
    channel_open(kDebugChannel, kDebugFileName);
    empty_record();
    for (const auto& l : kIntegerLabels) {
        ListRecord r;
        r << l.text << el(a.integers, l.element);
        channel_write(kDebugChannel, r.str());
    }
    for (const auto& l : kPropertyLabels) {
        ListRecord r;
        r << l.text << el(a.properties, l.element);
        channel_write(kDebugChannel, r.str());
    }
    array_record("aaa:stress_service=", a.stress_service, kTable);
    array_record("aaa:plstrain_service=", a.plstrain_service, kTable);
    array_record("aaa:stress_reel=", a.stress_reel, kTable);
    array_record("aaa:plstrain_reel=", a.plstrain_reel, kTable);
    array_record("aaa:stress_ratchet=", a.stress_ratchet, kTable);
    array_record("aaa:plstrain_ratchet=", a.plstrain_ratchet, kTable);
    if (el(a.integers, CORVANE_I71_NPrestrain_on_off) == 1) {
        array_record("aaa:reel_monostress=", a.reel_monostress, kTable);
        array_record("aaa:reel_monoplstrain=", a.reel_monoplstrain, kTable);
        array_record("aaa:ratchet_monostress=", a.ratchet_monostress, kTable);
        array_record("aaa:ratchet_monoplstrain=", a.ratchet_monoplstrain, kTable);
    }
    array_record("aaa:stress_service_clad=", a.stress_service_clad, kTable);
    array_record("aaa:plstrain_service_clad=", a.plstrain_service_clad, kTable);
    array_record("aaa:stress_reel_clad=", a.stress_reel_clad, kTable);
    array_record("aaa:plstrain_reel_clad=", a.plstrain_reel_clad, kTable);
    array_record("aaa:stress_ratchet_clad=", a.stress_ratchet_clad, kTable);
    array_record("aaa:plstrain_ratchet_clad=", a.plstrain_ratchet_clad, kTable);
    array_record("aaa:cycles", a.cycles, kBlocks);
    array_record("aaa:ssmax_tension", a.service[0], kBlocks);
    array_record("aaa:ssmin_tension", a.service[1], kBlocks);
    array_record("aaa:ssmax_pipebend", a.service[2], kBlocks);
    array_record("aaa:ssmin_pipebend", a.service[3], kBlocks);
    array_record("aaa:ssmax_pressure", a.service[4], kBlocks);
    array_record("aaa:ssmin_pressure", a.service[5], kBlocks);
    array_record("aaa:xmembrane", a.xmembrane, kTable);
    array_record("aaa:smembrane", a.smembrane, kTable);
    array_record("aaa:xmisalign", kZeroProfile, kTable);
    array_record("aaa:smisalign", kZeroProfile, kTable);
    array_record("aaa:xpipebend", a.xpipebend, kTable);
    array_record("aaa:spipebend", a.spipebend, kTable);
    array_record("aaa:xot", a.xot, kTable);
    array_record("aaa:Residual", a.residual, kTable);
    array_record("aaa:cycles_install=", a.cycles_install, kBlocks);
    array_record("aaa:ssmaxinstall_tension=", a.install[0], kBlocks);
    array_record("aaa:ssmininstall_tension=", a.install[1], kBlocks);
    array_record("aaa:ssmaxinstall_pipebend=", a.install[2], kBlocks);
    array_record("aaa:ssmininstall_pipebend=", a.install[3], kBlocks);
    array_record("aaa:ssmaxinstall_pressure=", a.install[4], kBlocks);
    array_record("aaa:ssmininstall_pressure=", a.install[5], kBlocks);
    array_record("aaa:ssmaxratchet_tension=", a.ratchet[0], kBlocks);
    array_record("aaa:ssminratchet_tension=", a.ratchet[1], kBlocks);
    array_record("aaa:ssmaxratchet_pipebend=", a.ratchet[2], kBlocks);
    array_record("aaa:ssminratchet_pipebend=", a.ratchet[3], kBlocks);
    array_record("aaa:ssmaxratchet_pressure", a.ratchet[4], kBlocks);
    array_record("aaa:ssminratchet_pressure=", a.ratchet[5], kBlocks);
    array_record("aaa:reel_strain_array=", a.reel_strain_array, kReelSteps);
    empty_record();
    empty_record();
}

std::string element_name(bool integers, int n)
{
    auto name_of = [n](const auto& labels) {
        for (const auto& l : labels) {
            if (static_cast<int>(l.element) != n) continue;
            std::string name;
            for (const char* c = std::strchr(l.text, ':') + 1; *c; ++c)
                if (*c != ' ' && *c != '=') name += *c;
            return name;
        }
        return std::string();
    };
    return integers ? name_of(kIntegerLabels) : name_of(kPropertyLabels);
}

void debug_dump_outputs(const double* outputs, int lstop, const int* life, const int* lflag, const int* lcode,
                        const int* integers)
{
    empty_record();
    for (const auto& l : kOutputLabels) {
        ListRecord r;
        r << l.text << el(outputs, l.element);
        channel_write(kDebugChannel, r.str());
    }
    empty_record();
    ListRecord lives;
    lives << "aaa:life";
    lives.values(life, 3);
    channel_write(kDebugChannel, lives.str());
    ListRecord stop;
    stop << "aaa:lstop" << lstop;
    channel_write(kDebugChannel, stop.str());
    ListRecord flag;
    flag << "aaa:lflag";
    flag.values(lflag, 3);
    channel_write(kDebugChannel, flag.str());
    ListRecord code;
    code << "aaa:lcode";
    code.values(lcode, 3);
    channel_write(kDebugChannel, code.str());
    empty_record();
    empty_record();
    if (el(integers, CORVANE_I100_aspect_warning) == 1) channel_write(kDebugChannel, kAspectWarningLine);
}

}  // namespace corvane
