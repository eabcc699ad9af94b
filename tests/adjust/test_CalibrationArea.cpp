// The radio's calibration: a clone write outside maker reserve mode never sends the
// adjustment area (0-0x1FF), whatever was edited there; in maker reserve mode it does.
#include <gtest/gtest.h>

#include <vector>

#include "AdjustRig.h"

namespace {

std::vector<uint8_t> Area(const cmcEeprom& image) {
  return std::vector<uint8_t>(image.Data(), image.Data() + indAdjustSequencer::kAreaSize);
}

TEST(CalibrationArea, StaysAsTheRadioHasItThroughAWriteOutsideMakerReserveMode) {
  for (const bool maker : {false, true}) {
    SCOPED_TRACE(maker ? "maker reserve mode" : "normal mode");
    AdjustRig rig;
    rig.p.main.SetMakerReserveMode(maker);
    const std::vector<uint8_t> radio = Area(rig.Radio());
    // Edits of the adjustment area as the sheets make them, and bytes no sheet shows.
    EXPECT_EQ(rig.Type("CL_Adjust_Pow_Hi", "201").refusal, "");
    EXPECT_EQ(rig.Type("CL_Adjust_Auto_Base_Freq", "470").refusal, "");
    EXPECT_EQ(rig.Type("CL_Adjust_Password", "SECRET").refusal, "");
    for (int address : {0x00, 0x20, 0x56, 0xDF, 0x1FF}) rig.Working().SetByte(address, 0x5A);
    const std::vector<uint8_t> edited = Area(rig.Working());
    ASSERT_NE(edited, radio);
    rig.p.main.StartCloneWrite();
    ASSERT_EQ(rig.p.FinishClone(), 0);
    EXPECT_EQ(rig.demo.Radio().WritesServed(), 1);
    EXPECT_EQ(Area(rig.Radio()), maker ? edited : radio);
  }
}

}  // namespace
