// Saving a file the program saved itself changes nothing: open, save, open the saved file
// and save again gives the first save byte for byte, for the shipped images and for
// files edited the way other writers (a radio, an older program, a hand) leave them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "image/cmcAddressRanges.h"
#include "image/cmcImageMap.h"
#include "image/cmcModelCodes.h"
#include "image/cmcQclFile.h"
#include "runtime/cmcScriptedPrompts.h"
#include "shell/indImagePacking.h"
#include "shell/indPackBlocks.h"
#include "support/TestProgram.h"

namespace {

using namespace cmcImageMap;

struct Shipped {
  const char* file;
  int modelType;
};
const Shipped kShipped[] = {{"RX93LMR.qcl", 0}, {"RX93PMR.qcl", 1}, {"RX93QPMR.qcl", 2}, {"RX93DPMR.qcl", 3}};

constexpr int kChannelBlock = 2;
constexpr int kOptionBlock = 6;  // holds the bank counts

// The exchanged range of a clone file, as it stands in the file.
cmcEeprom ReadFile(const std::string& path) {
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  cmcScriptedPrompts quiet;
  cmcQclFile file(quiet, [](const std::string&) { return std::string(); });
  file.AttachImage(image);
  file.SetModelCodes(0x3621, 1);
  file.SetMapRevisionCheck(cmcModelCodes::CheckMapRevision);
  EXPECT_EQ(file.Read(path, nullptr), 0) << path;
  return image;
}

void WriteFile(cmcEeprom& image, const std::string& path) {
  cmcScriptedPrompts quiet;
  cmcQclFile file(quiet, [](const std::string&) { return std::string(); });
  file.AttachImage(image);
  file.SetModelCodes(0x3621, 1);
  file.SetMapRevision(1);
  ASSERT_EQ(file.Write(path, cmcAddressRanges::EepromArea()), 0) << path;
}

// Where a block's data lies in a packed image, by its directory entry and the image's
// packing base; -1 when the directory does not list it.
int PackedAt(const cmcEeprom& image, int id) {
  const int dir = image.GetWord(kDirHeader + 6);
  for (int i = 0; i < image.GetWord(kDirHeader + 4); ++i) {
    const int at = dir + kDirEntrySize * i;
    if (image.GetWord(at) == id) return image.GetWord(at + 6) - image.GetWord(kPackBase) + kPackStart;
  }
  return -1;
}

void SetPackedBankCounts(cmcEeprom& image, std::initializer_list<int> counts) {
  const int at = PackedAt(image, kOptionBlock) + kBankCounts - FindPackBlock(kOptionBlock)->fixed;
  int b = 0;
  for (const int count : counts) image.SetWord(at + 2 * b++, count);
}

// Moves the packing base and the packed end together, as the header check wants them,
// leaving the data and the directory where they are.
void ShiftPackingBase(cmcEeprom& image, int shift) {
  image.SetWord(kPackBase, image.GetWord(kPackBase) + shift);
  image.SetWord(kPackedEnd, image.GetWord(kPackedEnd) + shift);
}

// The fixed layout of a packed image; after edit, packed again as the program packs.
void Repacked(cmcEeprom& image, int modelType, const std::function<void(cmcEeprom&)>& edit) {
  UnpackImage(image);
  edit(image);
  PackImage(image, modelType);
}

void SetFixedBankCounts(cmcEeprom& image, std::initializer_list<int> counts) {
  for (int b = 0; b < kBanks; ++b) image.SetWord(kBankCounts + 2 * b, 0);
  int b = 0;
  for (const int count : counts) image.SetWord(kBankCounts + 2 * b++, count);
}

// Fills channel slots from..127 with copies of the in-use channel 0.
void FillChannels(cmcEeprom& image, int from) {
  for (int n = from; n < kChannelSlots; ++n) {
    std::memcpy(image.Data() + kChannelMain + kChannelMainSize * n, image.Data() + kChannelMain, kChannelMainSize);
    std::memcpy(image.Data() + kChannelExt + kChannelExtSize * n, image.Data() + kChannelExt, kChannelExtSize);
  }
}

struct Edit {
  const char* name;
  std::function<void(cmcEeprom&, int modelType)> apply;  // on the file's exchanged range
  const char* only = nullptr;  // the one shipped file it is made for (data it shifts must still open)
  int opensAs = -1;            // the model type the edited file opens as; -1: the shipped file's
};

const Edit kEdits[] = {
    {"as shipped", [](cmcEeprom&, int) {}},
    {"empty banks with a directory listing channels",
     [](cmcEeprom& i, int) {
       SetPackedBankCounts(i, {0, 0, 0, 0, 0, 0, 0, 0});
     }},
    {"empty banks with a directory listing channels, channel 0 cleared",
     [](cmcEeprom& i, int) {
       SetPackedBankCounts(i, {0, 0, 0, 0, 0, 0, 0, 0});
       std::memset(i.Data() + PackedAt(i, kChannelBlock), 0, kChannelMainSize);
     }},
    {"fewer channels in the banks than the directory lists, the banked ones cleared",
     [](cmcEeprom& i, int) {
       SetPackedBankCounts(i, {2, 0, 0, 0, 0, 0, 0, 0});
       std::memset(i.Data() + PackedAt(i, kChannelBlock), 0, 2 * kChannelMainSize);
     }},
    {"a directory of 128 channels, the banks holding the first 3, cleared",
     [](cmcEeprom& i, int type) {
       Repacked(i, type, [](cmcEeprom& f) {
         SetFixedBankCounts(f, {128});
         FillChannels(f, 1);
       });
       SetPackedBankCounts(i, {3});
       std::memset(i.Data() + PackedAt(i, kChannelBlock), 0, 3 * kChannelMainSize);
     }},
    {"bank counts adding up to more than 128",
     [](cmcEeprom& i, int) {
       SetPackedBankCounts(i, {100, 100});
     }},
    {"bank counts adding up to more than 128, the overflowing bank's first channel inhibited",
     [](cmcEeprom& i, int type) {
       Repacked(i, type, [](cmcEeprom& f) {
         SetFixedBankCounts(f, {128});
         FillChannels(f, 1);
         f.Data()[kChannelMain + kChannelMainSize * 100] |= 0x80;
       });
       SetPackedBankCounts(i, {100, 100});
     }},
    {"packing base and block addresses shifted together",
     [](cmcEeprom& i, int) {
       const int dir = i.GetWord(kDirHeader + 6);
       for (int e = 0; e < i.GetWord(kDirHeader + 4); ++e)
         i.SetWord(dir + kDirEntrySize * e + 6, i.GetWord(dir + kDirEntrySize * e + 6) + 0x100);
       ShiftPackingBase(i, 0x100);
     }},
    // Blocks read from a shifted source: the settings are whatever lies there.
    {"packing base 51 below the blocks' own", [](cmcEeprom& i, int) { ShiftPackingBase(i, -51); }, "RX93LMR.qcl", 3},
    {"packing base 296 below the blocks' own", [](cmcEeprom& i, int) { ShiftPackingBase(i, -296); }, "RX93LMR.qcl", 3},
    {"packing base 200 below the blocks' own", [](cmcEeprom& i, int) { ShiftPackingBase(i, -200); }, "RX93LMR.qcl"},
    {"packing base 16 above the blocks' own", [](cmcEeprom& i, int) { ShiftPackingBase(i, 16); }, "RX93LMR.qcl"},
    {"packing base 1 above the blocks' own", [](cmcEeprom& i, int) { ShiftPackingBase(i, 1); }, "RX93LMR.qcl"},
    {"every bank full",
     [](cmcEeprom& i, int type) {
       Repacked(i, type, [](cmcEeprom& f) {
         SetFixedBankCounts(f, {16, 16, 16, 16, 16, 16, 16, 16});
         FillChannels(f, 1);
       });
     }},
    {"one channel, in the last bank",
     [](cmcEeprom& i, int type) {
       Repacked(i, type, [](cmcEeprom& f) { SetFixedBankCounts(f, {0, 0, 0, 0, 0, 0, 0, 1}); });
     }},
};

// The addresses at which two files' images differ, the first few.
std::string Differences(const std::string& a, const std::string& b) {
  const cmcEeprom x = ReadFile(a), y = ReadFile(b);
  std::ostringstream out;
  int shown = 0;
  for (int at = 0; at < cmcEeprom::kEepromSize && shown < 8; ++at)
    if (x.GetByte(at) != y.GetByte(at)) {
      out << " 0x" << std::hex << at << ": " << int{x.GetByte(at)} << " then " << int{y.GetByte(at)};
      ++shown;
    }
  return out.str();
}

class SavedFileRoundTrip : public ::testing::Test {
 protected:
  // In a session of each model type: opens path and saves it; then, in a session of
  // the next model type, opens that saved file and saves it again, which must give the
  // first save byte for byte. (Opening starts from the session's initial image.)
  void ExpectSavingTheSavedFileChangesNothing(const std::string& path, const std::string& what, int opensAs) {
    SCOPED_TRACE(what);
    Program p(dir_);
    const std::string first = dir_.Dir() + "first.qcl", again = dir_.Dir() + "again.qcl";
    for (int session = 0; session <= 3; ++session) {
      p.main.ChangeModelType(session, false);
      ASSERT_FALSE(p.main.OpenCloneFile(path, false)) << "error " << p.main.LastFileError();
      const int type = p.main.ModelType();
      EXPECT_EQ(type, opensAs);
      ASSERT_FALSE(p.main.SaveCloneFile(first));
      const int next = (session + 1) % 4;
      p.main.ChangeModelType(next, false);
      ASSERT_FALSE(p.main.OpenCloneFile(first, false));
      EXPECT_EQ(p.main.ModelType(), type);
      ASSERT_FALSE(p.main.SaveCloneFile(again));
      EXPECT_TRUE(Slurp(again) == Slurp(first))
          << "opened in a session of model type " << session << ", saved, opened in one of type " << next
          << " and saved again:" << Differences(first, again);
    }
  }

  ProgramDir dir_;
};

TEST_F(SavedFileRoundTrip, ShippedImagesAndEditedOnes) {
  for (const Shipped& s : kShipped) {
    for (const Edit& e : kEdits) {
      if (e.only && std::string(e.only) != s.file) continue;
      cmcEeprom image = ReadFile(dir_.Dir() + s.file);
      e.apply(image, s.modelType);
      const std::string edited = dir_.Dir() + "edited.qcl";
      WriteFile(image, edited);
      ExpectSavingTheSavedFileChangesNothing(edited, std::string(s.file) + ", " + e.name,
                                             e.opensAs < 0 ? s.modelType : e.opensAs);
    }
  }
}

// The two files the fuzzer found, both made from the shipped LMR image: one whose bank 0
// holds no channel while its directory still lists 16, channel 0 cleared; one whose
// packing base (and packed end) lie 51 below the blocks' own, so that every block
// unpacks from a shifted source and the image opens as a dPMR446 one.
TEST_F(SavedFileRoundTrip, FilesFoundByTheFuzzer) {
  const std::string data = std::string(RX93_TEST_DATA) + "/image/";
  ExpectSavingTheSavedFileChangesNothing(data + "empty_banks_listing_channels.qcl", "empty banks", 0);
  ExpectSavingTheSavedFileChangesNothing(data + "shifted_packing_base.qcl", "shifted packing base", 3);
}

}  // namespace
