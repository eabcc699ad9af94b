#pragma once
// The radio information record: the radio's 78-byte answer to the identification, as
// the clone driver receives it, the model controller keeps and checks it, the
// information sheet and the command line show it, and the simulated radio builds it.
// Offsets from the record's first byte; texts are plain characters.
#include <cstdint>

namespace cmcRadioInfoMap {

inline constexpr int kSize = 78;     // also the record's first byte: its length
inline constexpr int kComment1 = 1;  // the radio's two comment texts
inline constexpr int kComment2 = 17;
inline constexpr int kCommentLength = 16;
inline constexpr int kFirmware = 33;      // firmware revision: major and minor in the two nibbles
inline constexpr int kDataRevision = 35;  // values above 1 are refused
inline constexpr int kSerial = 37;        // 12 hexadecimal characters: year, month, running number
inline constexpr int kSerialLength = 12;
inline constexpr int kChecksum = 49;  // word, high byte first: the firmware checksum
inline constexpr int kFlags = 53;
inline constexpr int kHighest = 62;  // the radio's highest memory address, 4 hexadecimal characters
inline constexpr int kHighestLength = 4;
inline constexpr int kModel = 66;  // the model name
inline constexpr int kModelLength = 8;

// Bits of kFlags.
inline constexpr uint8_t kFlagStunKill = 0x01;
inline constexpr uint8_t kFlagOverVoltage = 0x02;
inline constexpr uint8_t kFlagPassword = 0x08;     // the radio has a clone password
inline constexpr uint8_t kFlagNotEnforced = 0x10;  // ... which it does not enforce

}  // namespace cmcRadioInfoMap
