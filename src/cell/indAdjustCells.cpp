/*
 * Maps each adjustment and compensation label, together with its bar label, to one byte of the
 * image through the kAdjust and kComp tables, and registers their handlers. Value reads the byte,
 * signed or not, runs it through AdjustCodec and writes it back when it changed. It then asks the
 * host to send the item or the byte to the radio. Bar shows the same byte as a bar, or as a
 * voltage for no-editor rows. Register gives each table label Value and each bar label Bar, gives
 * the password its setting row, and hands the remaining adjustment labels, except the inert
 * ranges, to the host's sequencer.
 */
#include "cell/indAdjustCells.h"

#include <cstdio>
#include <span>
#include <string>

#include "cell/cmcCellIds.h"
#include "cell/cmcNumberCodecs.h"
#include "cell/indCellHandlers.h"
#include "cell/indCellHost.h"
#include "cell/indCellRequest.h"
#include "cell/indCodecScope.h"
#include "cell/indSettingRows.h"
#include "image/cmcEeprom.h"

namespace {

// How a value reaches the radio: an adjustment item 5-20 of its own, the byte at its
// address, or not at all (kept in the working image only).
constexpr int kByte = 0;
// Being negative, kWorkingOnly fails both Value's item > 0 and item == kByte tests, so no live
// write is asked for.
constexpr int kWorkingOnly = -1;

// One table row. Value and bar labels share the row so Find answers either one; address is the
// image byte, and item is a live-write item number, kByte or kWorkingOnly.
struct AdjustValue {
  int label;
  int bar;
  int address;
  int item;
  // Signed rows read the byte as int8_t and use the -128..127 range instead of 0..255.
  bool isSigned = false;
  bool noEditor = false;  // Enter does nothing; the bar shows the value as a voltage
};

// A short spelling of true for the signed column of kComp.
constexpr bool S = true;  // signed

// clang-format off
constexpr AdjustValue kAdjust[] = {
  // value label                 bar label                    address item
  {CL_Adjust_Pow_Hi,             CL_Adjust_Hi_Bar,            0xA8,  9},
  {CL_Adjust_Pow_L2,             CL_Adjust_L2_Bar,            0xA7,  10},
  {CL_Adjust_Pow_L1,             CL_Adjust_L1_Bar,            0xA6,  11},
  {CL_Adjust_Bal_Com_Val,        CL_Adjust_Bal_Com_Bar,       0xBC,  8},
  {CL_Adjust_Bal_W_Val,          CL_Adjust_Bal_W_Bar,         0x63,  16},
  {CL_Adjust_Bal_M_Val,          CL_Adjust_Bal_M_Bar,         0x6B,  18},
  {CL_Adjust_Bal_N_Val,          CL_Adjust_Bal_N_Bar,         0x67,  17},
  {CL_Adjust_Mod_N_Old_Val,      CL_Adjust_Mod_N_Old_Bar,     0x5A,  kByte},
  {CL_Adjust_Mod_W_Val,          CL_Adjust_Mod_W_Bar,         0x62,  12},
  {CL_Adjust_Mod_M_Val,          CL_Adjust_Mod_M_Bar,         0x6A,  14},
  {CL_Adjust_Mod_N_Val,          CL_Adjust_Mod_N_Bar,         0x66,  13},
  {CL_Adjust_Ctn_OLD_Val,        CL_Adjust_Ctn_OLD_Bar,       0x5B,  kByte},
  {CL_Adjust_Ctn_W_Val,          CL_Adjust_Ctn_W_Bar,         0x61,  kByte},
  {CL_Adjust_Ctn_M_Val,          CL_Adjust_Ctn_M_Bar,         0x69,  kByte},
  {CL_Adjust_Ctn_N_Val,          CL_Adjust_Ctn_N_Bar,         0x65,  kByte},
  {CL_Adjust_Sql,                CL_Adjust_Sql_Bar,           0xAD,  5},
  {CL_Adjust_Ref,                CL_Adjust_Ref_Bar,           0x53,  15},
  {CL_Adjust_BpfT1,              CL_Adjust_BpfT1_Bar,         0x54,  19},
  {CL_Adjust_BpfT2,              CL_Adjust_BpfT2_Bar,         0x55,  20},
  {CL_Adjust_RxLva,              CL_Adjust_RxLva_Bar,         0x5C,  6},
  {CL_Adjust_TxLva,              CL_Adjust_TxLva_Bar,         0x5D,  7},
  // The bisection targets.
  {CL_Adjust_LvRx,               CL_Adjust_LvRx_Bar,          0xAE,  kWorkingOnly, false, true},
  {CL_Adjust_LvTx,               CL_Adjust_LvTx_Bar,          0xAF,  kWorkingOnly, false, true},
};

// The per-width slopes, the temperature slopes, and the tracking coefficients of each
// tracked item: first-order data and its scale exponent, second-order data and its
// exponent (the bytes the tracking fit writes).
constexpr AdjustValue kComp[] = {
  // value label                    bar label                        address item   signed
  {CL_Comp_Sql_W_Slant_Val,         CL_Comp_Sql_W_Slant_Bar,         0x70, kByte, S},
  {CL_Comp_Sql_M_Slant_Val,         CL_Comp_Sql_M_Slant_Bar,         0x71, kByte, S},
  {CL_Comp_Sql_N_Slant_Val,         CL_Comp_Sql_N_Slant_Bar,         0x72, kByte, S},
  {CL_Comp_Bal_W_Slant_Val,         CL_Comp_Bal_W_Slant_Bar,         0x73, kByte, S},
  {CL_Comp_Bal_M_Slant_Val,         CL_Comp_Bal_M_Slant_Bar,         0x74, kByte, S},
  {CL_Comp_Bal_N_Slant_Val,         CL_Comp_Bal_N_Slant_Bar,         0x75, kByte, S},
  {CL_Comp_Mod_W_Slant_Val,         CL_Comp_Mod_W_Slant_Bar,         0x76, kByte, S},
  {CL_Comp_Mod_M_Slant_Val,         CL_Comp_Mod_M_Slant_Bar,         0x77, kByte, S},
  {CL_Comp_Mod_N_Slant_Val,         CL_Comp_Mod_N_Slant_Bar,         0x78, kByte, S},
  {CL_Comp_Ctn_W_Slant_Val,         CL_Comp_Ctn_W_Slant_Bar,         0x79, kByte, S},
  {CL_Comp_Ctn_M_Slant_Val,         CL_Comp_Ctn_M_Slant_Bar,         0x7A, kByte, S},
  {CL_Comp_Ctn_N_Slant_Val,         CL_Comp_Ctn_N_Slant_Bar,         0x7B, kByte, S},
  {CL_Comp_Sql_TempSlant_Val,       CL_Comp_Sql_TempSlant_Bar,       0x7C, kByte, S},
  {CL_Comp_Bal_TempSlant_Val,       CL_Comp_Bal_TempSlant_Bar,       0x7D, kByte, S},
  {CL_Comp_Mod_TempSlant_Val,       CL_Comp_Mod_TempSlant_Bar,       0x7E, kByte, S},
  {CL_Comp_Ctn_TempSlant_Val,       CL_Comp_Ctn_TempSlant_Bar,       0x7F, kByte, S},
  {CL_Comp_Rfp_TempSlant_Val,       CL_Comp_Rfp_TempSlant_Bar,       0x80, kByte, S},
  {CL_Comp_BpfT1_TempSlant_Val,     CL_Comp_BpfT1_TempSlant_Bar,     0x81, kByte, S},
  {CL_Comp_BpfT2_TempSlant_Val,     CL_Comp_BpfT2_TempSlant_Bar,     0x82, kByte, S},
  {CL_Comp_RxLva_TempSlant_Val,     CL_Comp_RxLva_TempSlant_Bar,     0x83, kByte, S},
  {CL_Comp_TxLva_TempSlant_Val,     CL_Comp_TxLva_TempSlant_Bar,     0x84, kByte, S},
  {CL_Comp_Rfp_FinalProtect_Val,    CL_Comp_Rfp_FinalProtect_Bar,    0x85, kByte},
  {CL_Comp_Dev_CtnCorrect_Val,      CL_Comp_Dev_CtnCorrect_Bar,      0x86, kByte, S},
  {CL_Comp_Rssi_S1S3Ratio_Val,      CL_Comp_Rssi_S1S3Ratio_Bar,      0x87, kByte},
  {CL_Comp_Rssi_S1Setting_Val,      CL_Comp_Rssi_S1Setting_Bar,      0x88, kByte},
  {CL_Comp_Rfp_a1d_Val,             CL_Comp_Rfp_a1d_Bar,             0xC0, kByte, S},
  {CL_Comp_Rfp_a1s_Val,             CL_Comp_Rfp_a1s_Bar,             0xC1, kByte},
  {CL_Comp_Rfp_a2d_Val,             CL_Comp_Rfp_a2d_Bar,             0xC2, kByte, S},
  {CL_Comp_Rfp_a2s_Val,             CL_Comp_Rfp_a2s_Bar,             0xC3, kByte},
  {CL_Comp_Ctn_a1d_Val,             CL_Comp_Ctn_a1d_Bar,             0xC4, kByte, S},
  {CL_Comp_Ctn_a1s_Val,             CL_Comp_Ctn_a1s_Bar,             0xC5, kByte},
  {CL_Comp_Ctn_a2d_Val,             CL_Comp_Ctn_a2d_Bar,             0xC6, kByte, S},
  {CL_Comp_Ctn_a2s_Val,             CL_Comp_Ctn_a2s_Bar,             0xC7, kByte},
  {CL_Comp_Dev_a1d_Val,             CL_Comp_Dev_a1d_Bar,             0xC8, kByte, S},
  {CL_Comp_Dev_a1s_Val,             CL_Comp_Dev_a1s_Bar,             0xC9, kByte},
  {CL_Comp_Dev_a2d_Val,             CL_Comp_Dev_a2d_Bar,             0xCA, kByte, S},
  {CL_Comp_Dev_a2s_Val,             CL_Comp_Dev_a2s_Bar,             0xCB, kByte},
  {CL_Comp_Bal_a1d_Val,             CL_Comp_Bal_a1d_Bar,             0xCC, kByte, S},
  {CL_Comp_Bal_a1s_Val,             CL_Comp_Bal_a1s_Bar,             0xCD, kByte},
  {CL_Comp_Bal_a2d_Val,             CL_Comp_Bal_a2d_Bar,             0xCE, kByte, S},
  {CL_Comp_Bal_a2s_Val,             CL_Comp_Bal_a2s_Bar,             0xCF, kByte},
  {CL_Comp_BpfT1_a1d_Val,           CL_Comp_BpfT1_a1d_Bar,           0xD0, kByte, S},
  {CL_Comp_BpfT1_a1s_Val,           CL_Comp_BpfT1_a1s_Bar,           0xD1, kByte},
  {CL_Comp_BpfT1_a2d_Val,           CL_Comp_BpfT1_a2d_Bar,           0xD2, kByte, S},
  {CL_Comp_BpfT1_a2s_Val,           CL_Comp_BpfT1_a2s_Bar,           0xD3, kByte},
  {CL_Comp_BpfT2_a1d_Val,           CL_Comp_BpfT2_a1d_Bar,           0xD4, kByte, S},
  {CL_Comp_BpfT2_a1s_Val,           CL_Comp_BpfT2_a1s_Bar,           0xD5, kByte},
  {CL_Comp_BpfT2_a2d_Val,           CL_Comp_BpfT2_a2d_Bar,           0xD6, kByte, S},
  {CL_Comp_BpfT2_a2s_Val,           CL_Comp_BpfT2_a2s_Bar,           0xD7, kByte},
  {CL_Comp_RxLva_a1d_Val,           CL_Comp_RxLva_a1d_Bar,           0xD8, kByte, S},
  {CL_Comp_RxLva_a1s_Val,           CL_Comp_RxLva_a1s_Bar,           0xD9, kByte},
  {CL_Comp_RxLva_a2d_Val,           CL_Comp_RxLva_a2d_Bar,           0xDA, kByte, S},
  {CL_Comp_RxLva_a2s_Val,           CL_Comp_RxLva_a2s_Bar,           0xDB, kByte},
  {CL_Comp_TxLva_a1d_Val,           CL_Comp_TxLva_a1d_Bar,           0xDC, kByte, S},
  {CL_Comp_TxLva_a1s_Val,           CL_Comp_TxLva_a1s_Bar,           0xDD, kByte},
  {CL_Comp_TxLva_a2d_Val,           CL_Comp_TxLva_a2d_Bar,           0xDE, kByte, S},
  {CL_Comp_TxLva_a2s_Val,           CL_Comp_TxLva_a2s_Bar,           0xDF, kByte},
};
// clang-format on

constexpr std::span<const AdjustValue> kTables[] = {kAdjust, kComp};

// The radio's adjustment password: 8 plain characters, zero-filled.
constexpr indSettingRow kPassword{CL_Adjust_Password, Run(0x89, 8), ZeroFilledText()};

// Searches kAdjust, then kComp, by value or bar label and returns the first match, or null. Value
// and Bar dereference the result unchecked, so they rely on Register setting them only for labels
// found in these tables.
const AdjustValue* Find(int label) {
  for (const std::span<const AdjustValue> table : kTables)
    for (const AdjustValue& v : table)
      if (v.label == label || v.bar == label) return &v;
  return nullptr;
}

int32_t ValueOf(const cmcEeprom& image, const AdjustValue& a) {
  // The int8_t cast reinterprets the byte: 0xF0 reads as 240 unsigned and as -16 signed.
  const int byte = image.GetByte(a.address);
  return a.isSigned ? static_cast<int8_t>(byte) : byte;
}

// The limits span the whole byte range, so any byte in the image lies inside them.
int32_t Min(const AdjustValue& a) { return a.isSigned ? -128 : 0; }
int32_t Max(const AdjustValue& a) { return a.isSigned ? 127 : 255; }

void Value(indCellRequest& r) {
  const AdjustValue& a = *Find(r.label);
  cmcEeprom& image = r.host.Image();
  int32_t v = ValueOf(image, a);
  // The step is 5 while the host reports Shift held, otherwise 1.
  const cmcAdjustRule rule{.min = Min(a), .max = Max(a), .step = r.host.ShiftHeld() ? 5 : 1, .noEditor = a.noEditor};
  bool changed = false;
  {
    // The codec scope ends at the closing brace, before the byte is written back or any live write
    // is asked for.
    indCodecScope codec(r);
    changed = AdjustCodec(codec.context, r.capsule, v, rule);
  }
  if (changed) {
    // The uint8_t cast keeps the low 8 bits, so a signed -16 is stored as 0xF0, the reverse of
    // ValueOf. The layout mask bit is set only when the value changed.
    image.SetByte(a.address, static_cast<uint8_t>(v));
    r.mask |= indCellRequest::kMaskLayout;  // the bar follows
  }
  // The live write is asked for on every request, including redraws and unchanged values; whether
  // anything is sent is left to the host.
  if (a.item > 0)
    r.host.LiveWriteItem(a.item);
  else if (a.item == kByte)
    r.host.LiveWriteByte(a.address);
}

void Bar(indCellRequest& r) {
  const AdjustValue& a = *Find(r.label);
  const int32_t v = ValueOf(r.host.Image(), a);
  if (a.noEditor) {
    char volts[16];
    // The byte is a fraction of 5 V over 255 steps: 128 shows "2.51V" and 255 shows "5.00V".
    std::snprintf(volts, sizeof volts, "%3.2fV", v * 5.0 / 255.0);
    r.SetText(volts);
  } else {
    // Non-target rows draw the bar between the same limits the codec uses.
    r.SetText(BarText(v, Min(a), Max(a)));
  }
}

// The password goes through the shared setting-row code with the normalised shown text.
void Password(indCellRequest& r) { indRunRow(r, kPassword, 0, indShownText::kNormalised); }

// Sequencer labels are passed whole to the host, which keeps their state.
void Sequencer(indCellRequest& r) { r.host.AdjustmentCell(r); }

// Adjustment labels that have no handler of their own: they stay "*Yet*" (no sheet
// offers them).
bool WithoutHandler(int label) {
  // Each range is inclusive at both ends and covers every label number between first and last.
  const struct {
    int first, last;
  } kRanges[] = {{CL_Adjust_BALN, CL_Adjust_BALW_Bar},
                 {CL_Adjust_CtcsW, CL_Adjust_Ctcs_Bar},
                 {CL_Adjust_Auto_BpfT1_S, CL_Adjust_Auto_BpfT1_S_Bar},
                 {CL_Adjust_Auto_BpfT2_S, CL_Adjust_Auto_BpfT2_S_Bar},
                 {CL_Adjust_Auto_RxLva_C, CL_Adjust_Auto_RxLva_C},
                 {CL_Adjust_Auto_LvRx_FC, CL_Adjust_Auto_LvRx_FC_Sweep},
                 {CL_Adjust_Auto_TxLva_C, CL_Adjust_Auto_TxLva_C},
                 {CL_Adjust_Auto_LvTx_FC, CL_Adjust_Auto_LvTx_FC_Sweep}};
  // Any label inside one of these ranges counts as having no handler, so Register never gives it
  // the sequencer.
  for (const auto& r : kRanges)
    if (label >= r.first && label <= r.last) return true;
  return false;
}

}  // namespace

// Order matters: the password and table labels are set first, so the later loop's Has check skips
// them, while labels in the inert ranges are left without a handler.
void indAdjustCells::Register(indCellHandlers& t) {
  t.Set(kPassword.label, Password);
  // Both tables are walked through kTables, so a row added to either one gets its Value and Bar
  // handlers with no other change.
  for (const std::span<const AdjustValue> table : kTables) {
    for (const AdjustValue& a : table) {
      t.Set(a.label, Value);
      t.Set(a.bar, Bar);
    }
  }
  // Every other adjustment label (the inert ones are in already) is the sequencer's.
  for (int label = CL_Adjust_ChNo; label <= CL_Adjust_Auto_LvTx_FH_Sweep; ++label)
    if (!t.Has(label) && !WithoutHandler(label)) t.Set(label, Sequencer);
}
