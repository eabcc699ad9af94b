// Every label of the maker, MDC, adjustment, compensation and adjustment parameter
// families in the program, on the initial image of each model type, with and without
// maker reserve mode: a redraw shows a value unless the label has no handler, the
// shown text committed back changes nothing, and typing or stepping a setting changes
// bytes of its own family's area only.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cell/ChooserGrid.h"
#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "cell/cmcNumberCodecs.h"
#include "cell/indActiveCell.h"
#include "cell/indCellHandlers.h"
#include "shell/indCellShell.h"
#include "support/TestProgram.h"

namespace {

// Inserts every label from first to last, both ends included.
void AddRange(std::set<int>& s, int first, int last) {
  for (int label = first; label <= last; ++label) s.insert(label);
}

// The labels of these families that show "%d *Yet*": those the dispatch gives no handler.
std::set<int> WithoutHandler() {
  // These are single labels; the ranges below add the rest. The set must match the dispatch
  // exactly. The walk expects YetText for each of these labels and rejects YetText for every other
  // label.
  std::set<int> s = {CL_Maker_CtcssTone_Burst,  CL_Mdc_System_List_Selcall, CL_Mdc_SelCall_Text,
                     CL_Mdc_General_Group_Id,   CL_Mdc_Emg_Status_No,       CL_Mdc_Emg_Beep_Time,
                     CL_Mdc_General_Auto_Reset, CL_Mdc_SelCall_RT_Beep,     CL_Adjust_Auto_RxLva_C,
                     CL_Adjust_Auto_TxLva_C};
  const int ranges[][2] = {
      {CL_Maker_RollStart_RX, CL_Maker_RollTiming_TX},
      {CL_Maker_mSFBW, CL_Maker_mRSSISL},
      {CL_Mdc_SelCall_Rx, CL_Mdc_CallAlert_Display_Time},
      {CL_Mdc_RadioChk_Tx, CL_Mdc_RadioChk_Ack_Wait},
      {CL_Mdc_Emg_Cnt_Beep, CL_Mdc_Emg_Beep_Type},
      {CL_Mdc_Stun_Tx, CL_Mdc_Stun_Disp_Time},
      {CL_Mdc_Revive_Tx, CL_Mdc_Revive_No_Retry},
      {CL_Mdc_Revive_Ack_Wait, CL_Mdc_General_Menu_Timeout},
      {CL_Mdc_Status_Rx, CL_Mdc_Alias1_Strip},
      {CL_Mdc_Status_Num, CL_Mdc_General_Mute_Type},
      {CL_Mdc_Msg_RX, CL_Mdc_System_List_CallAlert},
      {CL_Mdc_Status_Poll_Tx, CL_Mdc_Emg_Rx_Send_Ack},
      {CL_Mdc_Emg_Ack_Delay, CL_Mdc_General_Log_Action_Type},
      {CL_Adjust_BALN, CL_Adjust_BALW_Bar},
      {CL_Adjust_CtcsW, CL_Adjust_Ctcs_Bar},
      {CL_Adjust_Auto_BpfT1_S, CL_Adjust_Auto_BpfT1_S_Bar},
      {CL_Adjust_Auto_BpfT2_S, CL_Adjust_Auto_BpfT2_S_Bar},
      {CL_Adjust_Auto_LvRx_FC, CL_Adjust_Auto_LvRx_FC_Sweep},
      {CL_Adjust_Auto_LvTx_FC, CL_Adjust_Auto_LvTx_FC_Sweep},
      {CL_AdjustTool_AdrSet, CL_AdjustTool_DatGet},
      {CL_Adj_Pram_ModSl_Band0, CL_Adj_Pram_TxLvaSl_Band6},
  };
  for (const auto& r : ranges) AddRange(s, r[0], r[1]);
  return s;
}

// The labels drawing nothing (alias columns 2-5 and four sweeps).
bool DrawsNothing(int label) {
  // These labels must draw an empty text, but the walk still commits that empty text back and
  // checks the image.
  return (label >= CL_Mdc_Alias2_Strip && label <= CL_Mdc_Alias5_Text) || label == CL_Adjust_LvRx_Sweep ||
         label == CL_Adjust_LvTx_Sweep || label == CL_Adjust_Smeter_Sweep || label == CL_Adjust_Auto_LvRx_FL_Sweep ||
         label == CL_Adjust_Auto_LvRx_FH_Sweep || label == CL_Adjust_Auto_LvTx_FL_Sweep ||
         label == CL_Adjust_Auto_LvTx_FH_Sweep;
}

// Collects three inclusive blocks of label ids: maker, MDC, and adjustment with its parameters.
// Each block relies on enum order between its two ends.
std::vector<int> FamilyLabels() {
  std::vector<int> labels;
  for (int label = CL_Maker_SqlDelay_Op; label <= CL_Maker_mRSSISL; ++label) labels.push_back(label);
  for (int label = CL_Mdc_System_List_Text; label <= CL_Mdc_General_Log_Action_Type; ++label) labels.push_back(label);
  for (int label = CL_Adjust_ChNo; label <= CL_Adj_Pram_TxLva_A2; ++label) labels.push_back(label);
  return labels;
}

bool IsAlias(int label) { return label >= CL_Mdc_Alias1_Strip && label <= CL_Mdc_Alias5_Text; }
bool IsAdjustment(int label) { return label >= CL_Adjust_ChNo && label <= CL_Adj_Pram_TxLva_A2; }

// Alias labels get CT_MDC_Alias and adjustment labels get CT_ADJ. Every other label gets CT_Null.
int CategoryOf(int label) {
  if (IsAlias(label)) return CT_MDC_Alias;
  return IsAdjustment(label) ? CT_ADJ : CT_Null;
}

// The image area a family's settings live in.
bool InFamilyArea(int label, int address) {
  // The checks go by label order, so they must stay in this sequence. Any label up to
  // CL_Maker_mRSSISL is a maker label. Any label up to CL_Mdc_General_Log_Action_Type is MDC.
  // Everything after falls into the 0x50-0xDF area.
  if (label <= CL_Maker_mRSSISL) return address >= 0x10C && address <= 0x14F;
  if (label <= CL_Mdc_General_Log_Action_Type) return address >= 0xB13B && address <= 0xB1CB;
  return address >= 0x50 && address <= 0xDF;
}

class SettingWalk : public ::testing::Test {
 protected:
  // Holds the capsule's outputText after dispatch and the byte Dispatch returned.
  struct Reply {
    std::string text;
    uint8_t result;
  };
  // The cell lives on this call's stack and the capsule only points at it, so neither may be kept
  // after Send returns. Key 0 without text is a plain draw. A non-null text turns the call into a
  // typed commit. withGrid attaches grid_ for settings that choose from a list.
  Reply Send(int label, int row, int key, const std::string* text = nullptr, bool withGrid = false) {
    cmcCellObj cell;
    cell.category = static_cast<uint32_t>(CategoryOf(label));
    cell.label = static_cast<uint32_t>(label);
    cell.index = row;
    cmcCellCapsule c;
    c.cell = &cell;
    c.keyCode = key;
    if (withGrid) c.grid = &grid_;
    if (text) {
      c.inputKind = cmcCellCapsule::kInputText;
      c.inputText = *text;
    }
    const uint8_t result = active_.Dispatch(c, false);
    return {c.outputText, result};
  }

  ChooserGrid grid_;
  ProgramDir dir_;
  // dir_ is declared before p_, so it is built before p_ takes it. shell_ and active_ bind to p_
  // only after p_ exists.
  Program p_{dir_};
  indCellShell& shell_ = p_.cellHost;
  indActiveCell& active_ = p_.dispatch;
};

TEST_F(SettingWalk, EveryLabelDrawsAndTakesItsOwnTextBack) {
  const std::set<int> yet = WithoutHandler();
  // The walk covers four model types, maker reserve mode off and on, every family label, and rows
  // 0 and 4.
  for (int type = 0; type <= 3; ++type) {
    p_.main.ChangeModelType(type, false);
    for (const bool maker : {false, true}) {
      p_.main.SetMakerReserveMode(maker);
      for (const int label : FamilyLabels()) {
        for (const int row : {0, 4}) {
          const std::string where = std::to_string(type) + (maker ? " maker " : " ") + std::to_string(label);
          const Reply drawn = Send(label, row, 0);
          // A label without a handler must show exactly YetText. It skips the commit step, since
          // there is no value to take back.
          if (yet.contains(label)) {
            EXPECT_EQ(drawn.text, indCellHandlers::YetText(label)) << where;
            continue;
          }
          EXPECT_NE(drawn.text, indCellHandlers::YetText(label)) << where;
          if (DrawsNothing(label)) {
            EXPECT_EQ(drawn.text, "") << where;
          }
          // The image is copied before the drawn text is committed back. Any changed byte fails,
          // and the message quotes the committed text.
          cmcEeprom before;
          before.Assign(p_.main.Working());
          Send(label, row, 0, &drawn.text);
          EXPECT_TRUE(p_.main.Working().Equals(before)) << where << " committed \"" << drawn.text << "\"";
        }
      }
    }
  }
  // The whole walk must finish without asking a single prompt.
  EXPECT_TRUE(p_.prompts.asked.empty());
}

TEST_F(SettingWalk, ASettingChangesOnlyItsFamilysBytes) {
  // Maker reserve mode stays on for this whole test, and the model type is left as the program
  // starts.
  p_.main.SetMakerReserveMode(true);
  for (const int label : FamilyLabels()) {
    if (IsAlias(label)) continue;  // records, not radio-wide bytes: the MDC suite
    // Each label gets two sends. The first is key 0 with "12" typed. The second is a step: the
    // right arrow for adjustment labels, space for all others.
    for (const int key : {0, IsAdjustment(label) ? kKeyArrowRight : int{' '}}) {
      cmcEeprom before;
      before.Assign(p_.main.Working());
      const std::string typed = "12";
      Send(label, 1, key, key == 0 ? &typed : nullptr, true);
      const uint8_t* now = p_.main.Working().Data();
      // Every byte of the image is compared. Each change outside the label's family area is
      // reported with its address in hex.
      for (int a = 0; a < cmcEeprom::kImageSize; ++a)
        if (now[a] != before.Data()[a] && !InFamilyArea(label, a))
          ADD_FAILURE() << "label " << label << " wrote " << std::hex << a;
    }
  }
}

}  // namespace
