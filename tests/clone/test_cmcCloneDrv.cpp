// The clone driver against the simulated radio: whole exchanges, echo, faults,
// time-outs and the completion contract.
#include <gtest/gtest.h>

#include <functional>

#include "CloneRig.h"
#include "image/cmcRadioInfoMap.h"

namespace {

using R = dst_CDrv_Result;

// Four FE bytes go out ahead of the first command whenever echo detection is on; with detection
// off no probe is sent, as the echo-cancel and data-preamble tests show by finding kE0 or kE3 at
// offset 0.
const Bytes kProbe = {0xFE, 0xFE, 0xFE, 0xFE};
// The frames sent to start identification (E0), a read (E2) and a write (E3) differ only in the
// command byte after EE EF; RunToEnd results report 0x3621 and 0x0001 from the radio's answer.
const Bytes kE0 = {0xFE, 0xFE, 0xEE, 0xEF, 0xE0, 0x36, 0x21, 0x00, 0x01, 0xFD};
const Bytes kE2 = {0xFE, 0xFE, 0xEE, 0xEF, 0xE2, 0x36, 0x21, 0x00, 0x01, 0xFD};
const Bytes kE3 = {0xFE, 0xFE, 0xEE, 0xEF, 0xE3, 0x36, 0x21, 0x00, 0x01, 0xFD};

// Multiplying by 7, which is odd, makes any 256 consecutive addresses take every byte value once,
// so a shifted or misplaced byte shows; e.g. 0x200 gives 3587, kept as 3, and 0x300 gives 5379,
// also kept as 3.
uint8_t Pattern(int address) { return static_cast<uint8_t>(address * 7 + 3); }

// Covers addresses 0 to GetSize()-1; an image still at size 0 stays untouched.
void FillPattern(cmcEeprom& image) {
  for (int a = 0; a < image.GetSize(); ++a) image.SetByte(a, Pattern(a));
}

// The write settings the clone manager uses.
void ConfigureLikeTheManagerForWrite(cmcCloneDrv& d) {
  // The fault table applies these settings to every case, information and read included, so all of
  // them run under the same time limits.
  d.SetWaitWriteReady(true);
  d.SetPacing(128, 0);
  d.SetDefaultTimeLimit(2000);
  d.SetWriteReadyTimeLimit(5000);
}

// from must not exceed haystack.size(), since begin()+from is formed before searching; npos means
// no match.
size_t Find(const Bytes& haystack, const Bytes& needle, size_t from = 0) {
  auto it =
      std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from), haystack.end(), needle.begin(), needle.end());
  return it == haystack.end() ? std::string::npos : static_cast<size_t>(it - haystack.begin());
}

int CountOf(const Bytes& haystack, const Bytes& needle) {
  int n = 0;
  // Restarting at at+1 counts overlapping matches, so FE FE FE holds FE FE twice.
  for (size_t at = Find(haystack, needle); at != std::string::npos; at = Find(haystack, needle, at + 1)) ++n;
  return n;
}

// Mixing CloneRig into the fixture lets test bodies use driver, radio, StartRead and the rest
// directly; the fault table builds its own CloneRig per case instead.
class CloneDrvTest : public ::testing::Test, public CloneRig {};

TEST_F(CloneDrvTest, IdentificationSendsOneProbeThenE0AndTakesTheRadiosRecord) {
  // Two extra FE bytes follow the probe and precede the E0 frame's own FE FE, as the wire check
  // below spells out.
  driver->SetCommandPreamble(2);
  radio.GetIdentity().serial = "202312004711";
  radio.GetIdentity().flags = cmcRadioInfoMap::kFlagPassword;
  radio.GetIdentity().highestAddress = 0x123F;
  ASSERT_TRUE(StartInformation());
  const R& r = RunToEnd();

  EXPECT_EQ(ReceivedByRadio(), Concat({kProbe, {0xFE, 0xFE}, kE0}));
  EXPECT_EQ(r.operation, R::kInformation);
  EXPECT_EQ(r.code, R::kSuccess);
  EXPECT_EQ(r.modelCode, 0x3621);
  EXPECT_EQ(r.subCode, 0x0001);
  ASSERT_EQ(r.information.GetLength(), 78);
  const uint8_t* info = r.information.Data();
  // The record's first byte holds its own length, 78; the serial lands at 37..48, the password
  // flag as 0x08 at 53, and highestAddress 0x123F as the ASCII text "123F" at 62..65.
  EXPECT_EQ(info[0], 78);
  EXPECT_EQ(info[35], 1);
  EXPECT_EQ(std::string(info + 37, info + 49), "202312004711");
  EXPECT_EQ(info[53], 0x08);
  EXPECT_EQ(std::string(info + 62, info + 66), "123F");
  // Once the result is out the driver is idle and has closed the port, and with no echoing cable
  // it detected none.
  EXPECT_FALSE(driver->IsBusy());
  EXPECT_FALSE(driver->Comm().IsOpen());
  EXPECT_FALSE(driver->EchoPresent());
}

TEST_F(CloneDrvTest, FullReadOfTheEepromAreaFillsImageAndBitmapExactly) {
  FillPattern(radio.Image());
  const cmcAddressRanges ranges = cmcAddressRanges::EepromArea();
  ASSERT_TRUE(StartRead(&ranges));
  const R& r = RunToEnd();

  EXPECT_EQ(ReceivedByRadio(), Concat({kProbe, kE2}));
  ASSERT_EQ(r.code, R::kSuccess);
  EXPECT_EQ(r.operation, R::kRead);
  ASSERT_EQ(r.image.GetSize(), cmcEeprom::kImageSize);
  for (int a : {0, 1, 0x200, 0x7D7F}) EXPECT_EQ(r.image.GetByte(a), Pattern(a)) << a;
  // 0x7D80 is the first address past the EEPROM area: never sent, so it stays 0 and unloaded, and
  // 0x7D80 = 32128 bytes were moved for 0..0x7D7F.
  EXPECT_EQ(r.image.GetByte(0x7D80), 0);
  EXPECT_TRUE(r.IsLoaded(0x7D7F));
  EXPECT_FALSE(r.IsLoaded(0x7D80));
  EXPECT_EQ(driver->DataBytesTransferred(), 0x7D80);
}

TEST_F(CloneDrvTest, FullWriteSendsGoldenFramesAndTheRadioStoresTheImage) {
  ConfigureLikeTheManagerForWrite(*driver);
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  FillPattern(image);
  // Zeroing the first 16 bytes of the range makes the first data frame's payload exactly 32 ASCII
  // zeros, two hex digits per byte.
  for (int a = 0x200; a < 0x210; ++a) image.SetByte(a, 0);
  const cmcAddressRanges ranges{{0x200, 0x7D7F}};
  ASSERT_TRUE(StartWrite(image, ranges));
  const R& r = RunToEnd();

  ASSERT_EQ(r.code, R::kSuccess);
  const Bytes wire = ReceivedByRadio();
  // E4 frame: ASCII address 0200 and count 10 (16 bytes), 32 digits of data, then checksum digits
  // and FD; this frame is 46 bytes long.
  const Bytes firstData =
      Concat({{0xFE, 0xFE, 0xEE, 0xEF, 0xE4}, Ascii("020010"), Ascii(std::string(32, '0')), Ascii("EE"), {0xFD}});
  const Bytes head = Concat({kProbe, kE3, firstData});
  EXPECT_EQ(Bytes(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  // (0x7D80 - 0x200) / 16 = 31616 / 16 = 1976 frames of 16 bytes each.
  EXPECT_EQ(CountOf(wire, {0xFE, 0xFE, 0xEE, 0xEF, 0xE4}), 1976);
  const Bytes end = Concat(
      {{0xFE, 0xFE, 0xEE, 0xEF, 0xE5, 0x5A, 0x65, 0x6C, 0x6B, 0x20, 0x49, 0x6E, 0x63, 0x2E}, Ascii("B8"), {0xFD}});
  EXPECT_EQ(Bytes(wire.end() - static_cast<std::ptrdiff_t>(end.size()), wire.end()), end);
  EXPECT_EQ(radio.WriteFramesStored(), 1976);
  EXPECT_EQ(radio.BadWriteFrames(), 0);
  // 0x1FF lies just below the written range, so the radio's image keeps its initial 0 there.
  EXPECT_EQ(radio.Image().GetByte(0x1FF), 0);
  EXPECT_EQ(radio.Image().GetByte(0x210), Pattern(0x210));
  EXPECT_EQ(radio.Image().GetByte(0x7D7F), Pattern(0x7D7F));
  EXPECT_EQ(radio.Image().GetByte(0x7D80), 0);
  EXPECT_EQ(driver->DataBytesTransferred(), 0x7D80 - 0x200);
}

TEST_F(CloneDrvTest, DataPreamblesGoBeforeTheFirstAndTheLaterFrames) {
  // With detection off no probe goes out, so E3 starts the wire and the first data frame begins
  // right at kE3.size().
  driver->SetEchoDetection(false);
  driver->SetDataPreambles(1, 3);
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  ASSERT_TRUE(StartWrite(image, {{0x10, 0x2F}}));
  ASSERT_EQ(RunToEnd().code, R::kSuccess);
  const Bytes wire = ReceivedByRadio();
  // The first frame carries five FE bytes in all and later frames three; 0x10..0x2F is two frames,
  // at addresses 0010 and 0020.
  const Bytes first = {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xEE, 0xEF, 0xE4, '0', '0', '1', '0'};
  const Bytes later = {0xFD, 0xFE, 0xFE, 0xFE, 0xEE, 0xEF, 0xE4, '0', '0', '2', '0'};
  EXPECT_EQ(Find(wire, first), kE3.size());
  EXPECT_NE(Find(wire, later), std::string::npos);
}

struct EchoCase {
  const char* name;
  cmcSimRadio::Echo echo;
  // Whether EchoPresent should report an echo after the identification.
  bool echoPresent;
};

TEST_F(CloneDrvTest, EchoDetectionFindsTheCableAndWholeExchangesStillSucceed) {
  const EchoCase cases[] = {{"no echo", cmcSimRadio::Echo::Off, false},
                            {"echoing cable", cmcSimRadio::Echo::All, true}};
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    radio.SetEcho(c.echo);
    FillPattern(radio.Image());
    // Clearing results before each operation keeps one operation's result from standing in for the
    // next.
    results.clear();
    ASSERT_TRUE(StartInformation());
    EXPECT_EQ(RunToEnd().code, R::kSuccess);
    EXPECT_EQ(driver->EchoPresent(), c.echoPresent);

    results.clear();
    const cmcAddressRanges ranges{{0, 0x7FF}};
    // The radio sends only what SetReadRanges names, here the same 0..0x7FF the read asks for.
    radio.SetReadRanges(ranges);
    ASSERT_TRUE(StartRead(&ranges));
    EXPECT_EQ(RunToEnd().code, R::kSuccess);

    results.clear();
    ConfigureLikeTheManagerForWrite(*driver);
    cmcEeprom image;
    image.SetSize(cmcEeprom::kImageSize);
    ASSERT_TRUE(StartWrite(image, {{0x200, 0x7FF}}));
    EXPECT_EQ(RunToEnd().code, R::kSuccess);
    // FillPattern put Pattern(0x300) = 3 there, so a 0 proves the blank image was written through
    // the echo.
    EXPECT_EQ(radio.Image().GetByte(0x300), 0);
  }
}

TEST_F(CloneDrvTest, EchoDetectionOffKeepsAPresetEchoAndCancelsIt) {
  radio.SetEcho(cmcSimRadio::Echo::All);
  driver->SetEchoDetection(false);
  driver->SetEchoPresent(true);
  ASSERT_TRUE(StartInformation());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  // A preset echo is cancelled without a probe: the radio receives kE0 alone and the exchange
  // still succeeds.
  EXPECT_EQ(ReceivedByRadio(), kE0);
}

TEST_F(CloneDrvTest, ACableThatEchoesEveryOtherByteEndsWithCode4) {
  radio.SetEcho(cmcSimRadio::Echo::EveryOther);
  ASSERT_TRUE(StartInformation());
  // The echo is still detected as present; the mismatch between sent and echoed bytes ends the
  // operation with kEchoFailed.
  EXPECT_EQ(RunToEnd().code, R::kEchoFailed);
  EXPECT_TRUE(driver->EchoPresent());
}

TEST_F(CloneDrvTest, EchoExpectedButNeverComingEndsWithCode4AtTheTimeOut) {
  driver->SetEchoDetection(false);
  driver->SetEchoPresent(true);
  radio.GetFaults().noAnswer = true;
  ASSERT_TRUE(StartInformation());
  // With an echo preset, a silent line ends with kEchoFailed, not the kTimeOut the fault table
  // expects from a silent radio with detection on.
  EXPECT_EQ(RunToEnd().code, R::kEchoFailed);
}

TEST_F(CloneDrvTest, AnotherPortNumberSwitchesAPresetEchoOff) {
  // Port number 3 maps to the simulated radio, so the new number opens the same device yet clears
  // the preset echo.
  table.SetEntry(3, "sim:");
  driver->SetPort(3, "9600,n,8,1");
  driver->SetEchoDetection(false);
  driver->SetEchoPresent(true);
  ASSERT_TRUE(StartInformation());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_FALSE(driver->EchoPresent());
}

enum class Op { Info, Read, Write };

struct FaultCase {
  const char* name;
  Op op;
  // Runs on the fresh rig after its read ranges are set to 0..0x7F, so a case may override them.
  std::function<void(CloneRig&)> setup;
  uint8_t code;
};

TEST_F(CloneDrvTest, EachInjectedFaultGivesItsResultCode) {
  using SR = cmcSimRadio;
  const FaultCase cases[] = {
      {"radio silent", Op::Info, [](CloneRig& r) { r.radio.GetFaults().noAnswer = true; }, R::kTimeOut},
      {"E1 loses its FD", Op::Info, [](CloneRig& r) { r.radio.GetFaults().dropByte = 2 + 7 + 78; }, R::kTimeOut},
      {"E1 model code not BCD", Op::Info, [](CloneRig& r) { r.radio.GetIdentity().modelCode = 0x362A; }, R::kBadFrame},
      {"E1 address byte corrupted", Op::Info, [](CloneRig& r) { r.radio.GetFaults().corruptByte = 3; }, R::kBadFrame},
      {"read frame loses a digit", Op::Read, [](CloneRig& r) { r.radio.GetFaults().dropByte = 100; }, R::kBadFrame},
      {"read digit corrupted", Op::Read, [](CloneRig& r) { r.radio.GetFaults().corruptByte = 100; }, R::kBadFrame},
      {"read checksum off", Op::Read, [](CloneRig& r) { r.radio.GetFaults().badChecksumFrame = 5; }, R::kBadFrame},
      {"read in lower case", Op::Read, [](CloneRig& r) { r.radio.GetFaults().lowercaseHex = true; }, R::kBadFrame},
      {"read stops after 3 frames", Op::Read, [](CloneRig& r) { r.radio.GetFaults().stopAfterFrames = 3; },
       R::kTimeOut},
      {"read end without counter", Op::Read,
       [](CloneRig& r) { r.radio.GetFaults().endCounter = SR::EndCounter::Missing; }, R::kBadFrame},
      {"read end with wrong counter", Op::Read,
       [](CloneRig& r) { r.radio.GetFaults().endCounter = SR::EndCounter::Wrong; }, R::kBadCounter},
      {"read misses one address", Op::Read,
       [](CloneRig& r) {
         // Requested 0..0x7F but only 0..0x7E sent gives kMissing; 0..0x80 gives kOutside, as do
         // four bytes past the end of the image.
         r.radio.SetReadRanges({{0, 0x7E}});
       },
       R::kMissing},
      {"read sends one address more", Op::Read,
       [](CloneRig& r) {
         r.radio.SetReadRanges({{0, 0x80}});
       },
       R::kOutside},
      {"read data past the image", Op::Read,
       [](CloneRig& r) {
         r.radio.SetReadRanges({{0, 0x7F}, {cmcEeprom::kImageSize - 4, cmcEeprom::kImageSize}});
       },
       R::kOutside},
      {"locked radio ignores a read", Op::Read,
       [](CloneRig& r) {
         // A password-locked radio ignores a read, which times out, but answers a write with a
         // refusal, which ends as kBadFrame.
         r.radio.GetIdentity().flags = cmcRadioInfoMap::kFlagPassword;
         r.radio.SetPassword("secret");
       },
       R::kTimeOut},
      {"write refused with FA", Op::Write, [](CloneRig& r) { r.radio.GetFaults().refuseWrite = true; }, R::kBadFrame},
      {"locked radio refuses a write", Op::Write,
       [](CloneRig& r) {
         r.radio.GetIdentity().flags = cmcRadioInfoMap::kFlagPassword;
         r.radio.SetPassword("secret");
       },
       R::kBadFrame},
      {"write stops after 4 frames", Op::Write, [](CloneRig& r) { r.radio.GetFaults().stopAfterFrames = 4; },
       R::kTimeOut},
      {"write answered E6 01", Op::Write,
       [](CloneRig& r) {
         r.radio.GetFaults().endAnswer = Bytes{0xEF, 0xEE, 0xE6, 0x01};
       },
       R::kBadEndAnswer},
      {"write answered E6 00 00", Op::Write,
       [](CloneRig& r) {
         r.radio.GetFaults().endAnswer = Bytes{0xEF, 0xEE, 0xE6, 0x00, 0x00};
       },
       R::kBadEndAnswer},
      {"no device for the port", Op::Info, [](CloneRig& r) { r.driver->SetPort(200, "9600,n,8,1"); }, R::kOpenFailed},
      {"device refuses to open", Op::Read, [](CloneRig& r) { r.radioFaults.RefuseOpen(EBUSY); }, R::kOpenFailed},
      {"port write fails", Op::Write, [](CloneRig& r) { r.radioFaults.FailAfterWritten(4 + 10 + 46 * 3); },
       R::kPortWriteFailed},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    CloneRig rig;
    ConfigureLikeTheManagerForWrite(*rig.driver);
    const cmcAddressRanges ranges{{0, 0x7F}};
    rig.radio.SetReadRanges(ranges);
    c.setup(rig);
    cmcEeprom image;
    image.SetSize(cmcEeprom::kImageSize);
    switch (c.op) {
      case Op::Info:
        ASSERT_TRUE(rig.StartInformation());
        break;
      case Op::Read:
        ASSERT_TRUE(rig.StartRead(&ranges));
        break;
      case Op::Write:
        // 0x200..0x3FF is 512 bytes, 32 frames, so stopAfterFrames = 4 cuts the write well short.
        ASSERT_TRUE(rig.StartWrite(image, {{0x200, 0x3FF}}));
        break;
    }
    EXPECT_EQ(rig.RunToEnd().code, c.code);
    // Every fault, whatever its code, must yield exactly one result and leave the port closed.
    EXPECT_EQ(rig.results.size(), 1u);
    EXPECT_FALSE(rig.driver->Comm().IsOpen());
  }
}

TEST_F(CloneDrvTest, TheDriverTakesTheRadiosModelCodeWithoutJudgingIt) {
  radio.GetFaults().answerModelCode = 0x2926;
  ASSERT_TRUE(StartInformation());
  const R& r = RunToEnd();
  EXPECT_EQ(r.code, R::kSuccess);
  EXPECT_EQ(r.modelCode, 0x2926);
}

TEST_F(CloneDrvTest, AReadWithoutRangesAcceptsWhateverTheRadioSends) {
  radio.SetReadRanges({{0x100, 0x10F}});
  ASSERT_TRUE(StartRead(nullptr));
  const R& r = RunToEnd();
  EXPECT_EQ(r.code, R::kSuccess);
  EXPECT_TRUE(r.IsLoaded(0x100));
  // With no ranges the driver loads only what arrives, so 0xFF stays unloaded next to the
  // 0x100..0x10F the radio sent.
  EXPECT_FALSE(r.IsLoaded(0xFF));
}

TEST_F(CloneDrvTest, ReadFramesOf255BytesAreAccepted) {
  FillPattern(radio.Image());
  radio.SetReadFrameSize(255);
  const cmcAddressRanges ranges{{0, 0x7FF}};
  radio.SetReadRanges(ranges);
  ASSERT_TRUE(StartRead(&ranges));
  const R& r = RunToEnd();
  EXPECT_EQ(r.code, R::kSuccess);
  // 0x800 bytes do not split evenly into 255-byte frames, so checking the last address 0x7FF
  // covers the final frame.
  EXPECT_EQ(r.image.GetByte(0x7FF), Pattern(0x7FF));
}

TEST_F(CloneDrvTest, ASlowPacedLineStillCompletesAWrite) {
  // About 9600 baud each way: output backs up, and the frame reaching each pacing
  // boundary must still go out, or the radio never sends its FB.
  ConfigureLikeTheManagerForWrite(*driver);
  radio.SetUplinkRate(1);
  radio.SetRate(1);
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  FillPattern(image);
  ASSERT_TRUE(StartWrite(image, {{0x200, 0xFFF}}));
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  EXPECT_EQ(radio.Image().GetByte(0xFFF), Pattern(0xFFF));
  // (0x1000 - 0x200) / 16 = 3584 / 16 = 224 frames must all be stored.
  EXPECT_EQ(radio.WriteFramesStored(), (0x1000 - 0x200) / 16);
}

TEST_F(CloneDrvTest, ScriptSwitchesSpeedSendsThePasswordAndSelectsTheMode) {
  // The clone manager's read script for a password-protected radio left at 38400 baud.
  radio.SetRadioBaud(38400);
  radio.GetIdentity().flags = cmcRadioInfoMap::kFlagPassword;
  radio.SetPassword("AB");
  driver->SetScript(
      "(38400,N,8,1)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 36210000 01 3237 FD"
      "(9600,N,8,1)"
      "FEFE EEEF E8 36210000 99 02 7D4142 FD"
      "FEFE EEEF E8 36210000 55 3030 FD"
      "(38400,N,8,1)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 36210000 01 3237 FD");
  const cmcAddressRanges ranges{{0, 0xFF}};
  radio.SetReadRanges(ranges);
  ASSERT_TRUE(StartRead(&ranges));
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
  // The script's last speed frame repeats its first, yet only three services are logged: the
  // radio, already moved to 9600, does not take in that final frame sent at 38400.
  ASSERT_EQ(radio.ServiceLog().size(), 3u);
  EXPECT_EQ(radio.ServiceLog()[0].code, cmcSimRadio::kServiceSpeed);
  EXPECT_EQ(radio.ServiceLog()[1].code, cmcSimRadio::kServicePassword);
  EXPECT_EQ(radio.ServiceLog()[2].payload, Ascii("00"));
  EXPECT_EQ(radio.Mode(), "00");
  EXPECT_EQ(radio.RadioBaud(), 9600);
  EXPECT_EQ(radio.OpenCount(), 4);
}

TEST_F(CloneDrvTest, AScriptSettingsElementThatCannotOpenEndsWithCode2) {
  driver->SetScript("(9600,N,8,1)FEFE(nonsense)FEFE EEEF E8 36210000 55 3030 FD");
  ASSERT_TRUE(StartInformation());
  EXPECT_EQ(RunToEnd().code, R::kOpenFailed);
  // The settings element fails to open before any E8 frame goes out, so the radio logs no service.
  EXPECT_TRUE(radio.ServiceLog().empty());
  // The script is consumed: the next operation runs without it.
  results.clear();
  ASSERT_TRUE(StartInformation());
  EXPECT_EQ(RunToEnd().code, R::kSuccess);
}

TEST_F(CloneDrvTest, ServiceHandlersAnswerWithTheE8AnswerFrame) {
  // A handler returning a byte makes the radio answer; returning nullopt gives no answer frame for
  // that payload.
  radio.SetServiceHandler(0x03, [](cmcSimRadio&, const cmcSimRadio::ServiceCommand& c) -> std::optional<uint8_t> {
    return c.payload == Ascii("04") ? std::optional<uint8_t>(0x4A) : std::nullopt;
  });
  radio.Open("sim:");
  const Bytes command = {0xFE, 0xFE, 0xEE, 0xEF, 0xE8, 0x36, 0x21, 0x00, 0x00, 0x03, '0', '4', 0xFD};
  radio.Write(command.data(), static_cast<int>(command.size()));
  uint8_t answer[32];
  const int n = radio.Read(answer, sizeof answer);
  // The answer swaps the addresses to EF EE, carries sub code 00 01 where the command had 00 00,
  // echoes the service code and gives 0x4A as the ASCII digits '4' 'A'.
  EXPECT_EQ(Bytes(answer, answer + n),
            Bytes({0xFE, 0xFE, 0xEF, 0xEE, 0xE8, 0x36, 0x21, 0x00, 0x01, 0x03, '4', 'A', 0xFD}));
}

}  // namespace
