/*
 * Builds an initial image from a line-oriented text description. Each line is tokenized and
 * dispatched by its first word to a handler, which validates it and writes bytes, words, texts,
 * bank records or channel records into image_. The model-type line must come first, because the
 * writable addresses and the channel kind depend on it. Finish checks bank totals and channel
 * placement, fills undescribed channels, numbers the non-presets, checks the shared extensions and
 * the model flags, then packs. FirstUnsavedAddress, DescribedAddressOf and WriteCloneFile then
 * work on the built image.
 */
#include "shell/indInitialImageBuilder.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "channel/datCh.h"
#include "channel/datChBank.h"
#include "channel/datChKinds.h"
#include "image/cmcImageMap.h"
#include "image/cmcModelCodes.h"
#include "image/cmcQclFile.h"
#include "runtime/cmcPrompts.h"
#include "shell/indDescriptionSyntax.h"
#include "shell/indImageFixups.h"
#include "shell/indImagePacking.h"
#include "shell/indImagePreparer.h"
#include "shell/indPackBlocks.h"

using namespace cmcImageMap;

namespace {

using Tokens = indDescriptionSyntax::Tokens;
using S = indDescriptionSyntax;

constexpr int kTemplateChannels = 16;  // new channels are copied from the first 16

// Addresses that a raw line may not write: the packer rebuilds them, or they belong to
// the channel records, which only channel lines describe.
struct Reserved {
  // Both bounds are inclusive; CheckWritable counts any overlap between this range and the written
  // range as a hit.
  long first;
  long last;
  const char* why;
};
// The ranges are tested in this order, and the first one that overlaps the write supplies the
// error text.
constexpr Reserved kReserved[] = {
    {kBudgetWord1, kBudgetWord2 + 1, "is a packing header word"},
    {kDirHeader, kDirHeader + 7, "is the packed directory header"},
    {kPackStart, cmcEeprom::kEepromSize - 1, "lies in the packed area, which packing rebuilds from the fixed layout"},
    {kChannelMain, kChannelMain + kChannelMainSize* kChannelSlots - 1,
     "is a channel record; describe channels with channel lines"},
    {kChannelExt, kChannelExt + kChannelExtSize* kChannelSlots - 1,
     "is a channel record; describe channels with channel lines"},
};

// Every format receives three longs, and the unused ones default to 0. snprintf truncates any text
// beyond 399 characters.
std::string Format(const char* format, long a, long b = 0, long c = 0) {
  char text[400];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// List record kinds whose records carry names, by the word a description uses.
struct NamedKind {
  const char* word;
  int kind;
};
constexpr NamedKind kNamedKinds[] = {
    {"dtmf", datChKind::kDtmf},
    {"scan-list", datChKind::kScanList},
    {"rx-5tone", datChKind::kRx5Tone},
    {"tx-5tone", datChKind::kTx5Tone},
    {"2tone", datChKind::k2Tone},
    {"bank", datChKind::kBank},
    {"msk-id-group", datChKind::kMskIdGroup},
    {"msk-call-list", datChKind::kMskCallList},
    {"msk-status", datChKind::kMskStatus},
    {"msk-short-text", datChKind::kMskShortText},
    {"dig-status", datChKind::kDigStatus},
    {"mdc-alias", datChKind::kMdcAlias},
};

// The model type the image's flags give, as the model controller reads them after loading.
int ModelTypeOfFlags(uint8_t flags) {
  // Bits are tested in this order, so the first match wins: 0x05 gives 2 and 0x03 gives 0.
  if (flags & 0x04) return 2;
  if (flags & 0x01) return 0;
  if (flags & 0x02) return 1;
  if (flags & 0x20) return 3;
  return 0;
}

// The file writer reports through prompts; the builder's callers report its result code.
class QuietPrompts : public cmcPrompts {
 public:
  // Answers every question with Ok and every text request with no text, so writing a file never
  // waits on a person.
  cmcPromptAnswer Ask(cmcPromptIcon, cmcPromptButtons, const std::string&, const std::string&) override {
    return cmcPromptAnswer::Ok;
  }
  std::optional<std::string> AskText(const std::string&, const std::string&, bool) override { return std::nullopt; }
};

}  // namespace

// Sized to the full image so the accessors have bytes to work on before Build runs.
indInitialImageBuilder::indInitialImageBuilder() { image_.SetSize(cmcEeprom::kImageSize); }

std::string indInitialImageBuilder::ErrorText() const {
  // A line of 0 marks an error tied to no description line, such as a missing model-type line, and
  // its message is returned bare.
  if (error_.line == 0) return error_.message;
  return "line " + std::to_string(error_.line) + ": " + error_.message;
}

bool indInitialImageBuilder::Fail(std::string message) {
  // Records the current line_ with the message and always returns false, so handlers can simply
  // return Fail(...).
  error_ = {line_, std::move(message)};
  return false;
}

bool indInitialImageBuilder::Build(std::string_view description) {
  image_.SetSize(0);
  image_.SetSize(cmcEeprom::kImageSize);
  // Every piece of parse state is reset, so one builder can run Build several times.
  error_ = {};
  line_ = 0;
  modelType_ = -1;
  modelTypeLine_ = lastBankLine_ = 0;
  defaults_.clear();
  channelLines_.clear();

  size_t at = 0;
  // Using <= means the last line is handled even without a trailing newline. For "a\nb" (size 3),
  // the lines are "a" with end 1 and "b" with end 3; at then becomes 4 and the loop stops.
  while (at <= description.size()) {
    const size_t end = std::min(description.find('\n', at), description.size());
    ++line_;
    std::string problem;
    const std::optional<Tokens> tokens = S::Tokenize(description.substr(at, end - at), problem);
    if (!tokens) return Fail(problem);
    // Lines with no tokens are skipped but still counted, so error line numbers match the text.
    if (!tokens->empty() && !Statement(*tokens)) return false;
    at = end + 1;
  }
  // Reset so that Finish's errors carry no line unless Finish sets one itself.
  line_ = 0;
  return Finish();
}

bool indInitialImageBuilder::Statement(const Tokens& tokens) {
  // Built once; each entry pairs a statement word with a member pointer that is called on this
  // object.
  static const std::vector<std::pair<std::string, bool (indInitialImageBuilder::*)(const Tokens&)>> kStatements = {
      {"model-type", &indInitialImageBuilder::ModelTypeLine},
      {"byte", &indInitialImageBuilder::BytesLine},
      {"word", &indInitialImageBuilder::WordLine},
      {"text", &indInitialImageBuilder::TextLine},
      {"fill", &indInitialImageBuilder::FillLine},
      {"bank", &indInitialImageBuilder::BankLine},
      {"blank-names", &indInitialImageBuilder::BlankNamesLine},
      {"defaults", &indInitialImageBuilder::DefaultsLine},
      {"channel", &indInitialImageBuilder::ChannelLine},
  };
  for (const auto& [word, handler] : kStatements)
    if (tokens[0] == word) return (this->*handler)(tokens);
  // Build only calls this for non-empty token lists, so tokens[0] always exists.
  return Fail("unknown statement '" + tokens[0] + "'");
}

// Every handler except ModelTypeLine calls this first, since CheckWritable and the channel kind
// both use modelType_.
bool indInitialImageBuilder::NeedModelType() {
  if (modelType_ >= 0) return true;
  return Fail("'model-type' must come first");
}

bool indInitialImageBuilder::ModelTypeLine(const Tokens& tokens) {
  long type = 0;
  // A second model-type line fails even when it repeats the same value, and the error names the
  // earlier line.
  if (modelType_ >= 0) return Fail(Format("the model type is already given on line %ld", modelTypeLine_));
  if (tokens.size() != 2 || !S::ParseNumber(tokens[1], type) || type > 3)
    return Fail("expected 'model-type N' with N 0 (LMR), 1 (PMR), 2 (QarnPmr) or 3 (dPMR446)");
  modelType_ = static_cast<int>(type);
  modelTypeLine_ = line_;
  return true;
}

bool indInitialImageBuilder::CheckWritable(long address, long count) {
  // A count below 1 rejects empty and negative ranges. The sum address + count may equal the image
  // size, which means the write ends on the last byte.
  if (address < 0 || count < 1 || address + count > cmcEeprom::kImageSize)
    return Fail(Format("addresses %ld-%ld lie outside the image (0-%ld)", address, address + count - 1,
                       cmcEeprom::kImageSize - 1));
  for (const Reserved& r : kReserved)
    if (address <= r.last && address + count - 1 >= r.first)
      return Fail(Format("address %ld ", std::max(address, r.first)) + r.why);
  for (long a = address; a < address + count; ++a) {
    // Every byte below kPackStart may be written, and so may the two bytes at kMdcAliasCount. Any
    // higher byte must lie in the fixed area of a block packed for this model type.
    if (a < kPackStart || a == kMdcAliasCount || a == kMdcAliasCount + 1) continue;
    const bool packed = std::any_of(PackBlocks().begin(), PackBlocks().end(), [&](const indPackBlock& b) {
      // A block covers its element count times its element size from fixed. With 10 elements of 14
      // bytes at fixed 50000, it covers 50000-50139.
      const int elements = b.countFrom == indPackCount::Table ? b.packCount : b.unpackCount;
      return b.fixed >= 0 && IsPackedFor(b, modelType_) && a >= b.fixed && a < b.fixed + elements * b.elementSize;
    });
    if (!packed) return Fail(Format("address %ld is in no block packed for model type %ld", a, modelType_));
  }
  return true;
}

bool indInitialImageBuilder::BytesLine(const Tokens& tokens) {
  long address = 0;
  if (!NeedModelType()) return false;
  if (tokens.size() < 4 || !S::ParseNumber(tokens[1], address) || tokens[2] != "=")
    return Fail("expected 'byte ADDRESS = HEX...'");
  std::string hex;
  // Hex tokens are joined, so "byte 10 = 01 02" and "byte 10 = 0102" write the same two bytes.
  for (size_t i = 3; i < tokens.size(); ++i) hex += tokens[i];
  if (hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), [](char c) { return S::HexDigit(c) >= 0; }))
    return Fail("expected pairs of hexadecimal digits after '='");
  const long count = static_cast<long>(hex.size() / 2);
  if (!CheckWritable(address, count)) return false;
  // Byte i comes from digits 2i and 2i+1, high digit first: "1F" gives 1*16+15 = 31.
  for (long i = 0; i < count; ++i)
    image_.SetByte(static_cast<int>(address + i),
                   static_cast<uint8_t>(S::HexDigit(hex[2 * i]) * 16 + S::HexDigit(hex[2 * i + 1])));
  return true;
}

bool indInitialImageBuilder::WordLine(const Tokens& tokens) {
  long address = 0, value = 0;
  if (!NeedModelType()) return false;
  if (tokens.size() != 4 || !S::ParseNumber(tokens[1], address) || tokens[2] != "=")
    return Fail("expected 'word ADDRESS = NUMBER'");
  // The value must fit 16 bits, and CheckWritable then covers both bytes of the word.
  if (!S::ParseNumber(tokens[3], value) || value > 0xFFFF) return Fail("a word holds a number 0-65535");
  if (!CheckWritable(address, 2)) return false;
  image_.SetWord(static_cast<int>(address), static_cast<int>(value));
  return true;
}

bool indInitialImageBuilder::TextLine(const Tokens& tokens) {
  long address = 0;
  if (!NeedModelType()) return false;
  if (tokens.size() != 3 || !S::ParseNumber(tokens[1], address) || !S::IsQuoted(tokens[2]))
    return Fail("expected 'text ADDRESS \"TEXT\"'");
  const std::string text = S::Unquoted(tokens[2]);
  // An empty text fails here, so CheckWritable never sees a count of 0. IsRadioText decides which
  // characters are allowed.
  if (text.empty() || !S::IsRadioText(text)) return Fail("a text holds one or more printable characters");
  if (!CheckWritable(address, static_cast<long>(text.size()))) return false;
  // Only the characters between the quotes are written, with no terminator byte.
  image_.WriteBlock(static_cast<int>(address), reinterpret_cast<const uint8_t*>(text.data()),
                    static_cast<int>(text.size()));
  return true;
}

bool indInitialImageBuilder::FillLine(const Tokens& tokens) {
  long address = 0, count = 0;
  if (!NeedModelType()) return false;
  if (tokens.size() != 5 || !S::ParseNumber(tokens[1], address) || !S::ParseNumber(tokens[2], count) ||
      tokens[3] != "=" || tokens[4].size() != 2 || S::HexDigit(tokens[4][0]) < 0 || S::HexDigit(tokens[4][1]) < 0)
    return Fail("expected 'fill ADDRESS COUNT = HEX' with one byte of two hexadecimal digits");
  // A count of 0 or less fails in CheckWritable before any byte is filled.
  if (!CheckWritable(address, count)) return false;
  const uint8_t value = static_cast<uint8_t>(S::HexDigit(tokens[4][0]) * 16 + S::HexDigit(tokens[4][1]));
  for (long i = 0; i < count; ++i) image_.SetByte(static_cast<int>(address + i), value);
  return true;
}

bool indInitialImageBuilder::BankLine(const Tokens& tokens) {
  long bank = 0;
  if (!NeedModelType()) return false;
  if (tokens.size() < 2 || !S::ParseNumber(tokens[1], bank) || bank >= kBanks)
    return Fail("expected 'bank B ...' with B 0-7");
  // The tokens after the bank number come in key/value pairs, so the total must be even. "bank 0
  // name" has 3 tokens and fails naming "name".
  if (tokens.size() % 2 != 0) return Fail("'" + tokens.back() + "' has no value");
  // The count and the flag are written through datChBank as each pair is read. The name goes
  // through the bank record, which is stored once after all pairs.
  datChBank banks(&image_);
  datCh rec(&image_);
  rec.Load(datChKind::kBank, static_cast<int>(bank));
  for (size_t i = 2; i < tokens.size(); i += 2) {
    const std::string& key = tokens[i];
    const std::string& value = tokens[i + 1];
    long n = 0;
    bool on = false;
    if (key == "name") {
      const std::string text = S::Unquoted(value);
      if (!S::IsQuoted(value) || text.size() > 8 || !S::IsRadioText(text))
        return Fail("a bank name is a quoted text of up to 8 characters");
      // The name is cleared, its first 8 bytes are set to spaces, and the text is copied over
      // them, so "A1" becomes "A1" plus six spaces.
      rec.name.fill(0);
      std::fill(rec.name.begin(), rec.name.begin() + 8, ' ');
      std::copy(text.begin(), text.end(), rec.name.begin());
    } else if (key == "channels") {
      if (!S::ParseNumber(value, n) || n > kChannelSlots) return Fail("a bank holds 0-128 channels");
      banks.SetBankCount(static_cast<int>(bank), static_cast<int>(n));
    } else if (key == "smartrunk") {
      if (!S::ParseSwitch(value, on)) return Fail("smartrunk expects on or off");
      banks.SetBankFlag(static_cast<int>(bank), on);
    } else {
      return Fail("unknown bank field '" + key + "' (name, channels, smartrunk)");
    }
  }
  // Reached only when every pair passed. A failing pair leaves the record unstored, although
  // counts and flags set earlier on the same line stay written.
  rec.Store();
  // Finish reports errors about the bank totals at this line.
  lastBankLine_ = line_;
  return true;
}

bool indInitialImageBuilder::BlankNamesLine(const Tokens& tokens) {
  if (!NeedModelType()) return false;
  const NamedKind* named = nullptr;
  for (const NamedKind& k : kNamedKinds)
    if (tokens.size() == 2 && tokens[1] == k.word) named = &k;
  if (named == nullptr) {
    std::string words;
    for (const NamedKind& k : kNamedKinds) words += std::string(words.empty() ? "" : ", ") + k.word;
    return Fail("expected 'blank-names LIST' with LIST one of " + words);
  }
  const datChKindInfo& info = datChKindOf(named->kind);
  for (int r = 0; r < info.regionCount; ++r) {
    const datChRegion& g = info.regions[static_cast<size_t>(r)];
    // Every region of the kind, from record first to record last, is checked before any name is
    // touched. With stride 16, size 10 and records 0-3, the span is 16*3+10 = 58 bytes from base.
    if (!CheckWritable(g.base + g.stride * info.first, g.stride * (info.last - info.first) + g.size)) return false;
  }
  datCh rec(&image_);
  // Names are 16 characters long for dig-status and 8 otherwise. The two status kinds also have a
  // second name, which is blanked too.
  const size_t length = named->kind == datChKind::kDigStatus ? 16 : 8;
  const bool second = named->kind == datChKind::kMskStatus || named->kind == datChKind::kDigStatus;
  for (int n = info.first; n <= info.last; ++n) {
    rec.Load(named->kind, n);
    std::fill(rec.name.begin(), rec.name.begin() + static_cast<long>(length), ' ');
    if (second) std::fill(rec.name2.begin(), rec.name2.begin() + static_cast<long>(length), ' ');
    rec.Store();
  }
  return true;
}

bool indInitialImageBuilder::ApplyFields(datCh& ch, const Tokens& tokens, size_t first) {
  // Fields come in name/value pairs, starting at first.
  if ((tokens.size() - first) % 2 != 0) return Fail("'" + tokens.back() + "' has no value");
  for (size_t i = first; i < tokens.size(); i += 2) {
    if (!S::IsChannelField(tokens[i])) return Fail("unknown channel field '" + tokens[i] + "'");
    const std::string problem = S::SetChannelField(ch, tokens[i], tokens[i + 1]);
    // SetChannelField returns an empty string on success, and otherwise the problem, which is
    // quoted with the rejected value.
    if (!problem.empty()) return Fail("'" + tokens[i] + "' " + problem + ", not '" + tokens[i + 1] + "'");
  }
  return true;
}

bool indInitialImageBuilder::DefaultsLine(const Tokens& tokens) {
  if (!NeedModelType()) return false;
  // Each channel line stores its record at once using the defaults gathered so far, so the
  // defaults must come before it.
  if (!channelLines_.empty()) return Fail("channel defaults must come before the first channel line");
  for (size_t i = 1; i < tokens.size(); i += 2)
    if (tokens[i] == "rx" || tokens[i] == "tx" || tokens[i] == "name")
      return Fail("'" + tokens[i] + "' belongs to a channel, not to the defaults");
  // The defaults are tried on a scratch record to validate them, then kept as tokens and applied
  // again to every channel in StoreChannel.
  datCh scratch(&image_);
  if (!ApplyFields(scratch, tokens, 1)) return false;
  // Several defaults lines accumulate, and a later value for the same field is applied after the
  // earlier one.
  defaults_.insert(defaults_.end(), tokens.begin() + 1, tokens.end());
  return true;
}

bool indInitialImageBuilder::ChannelLine(const Tokens& tokens) {
  long n = 0;
  if (!NeedModelType()) return false;
  if (tokens.size() < 2 || !S::ParseNumber(tokens[1], n) || n >= kChannelSlots)
    return Fail("expected 'channel N ...' with N 0-127");
  const auto seen = channelLines_.find(static_cast<int>(n));
  if (seen != channelLines_.end()) return Fail(Format("channel %ld is already described on line %ld", n, seen->second));
  datCh check(&image_);
  // The fields are tried on a throwaway record first, so a bad field fails before anything is
  // recorded or stored.
  if (!ApplyFields(check, tokens, 2)) return false;
  channelLines_[static_cast<int>(n)] = line_;
  StoreChannel(static_cast<int>(n), Tokens(tokens.begin() + 2, tokens.end()));
  return true;
}

// A channel is its defaults and its own fields over a blank record: not in use, tones
// off, a blank name. The transmit frequency follows the receive one unless given.
void indInitialImageBuilder::StoreChannel(int n, const Tokens& own) {
  datCh ch(&image_);
  ch.Load(datChKind::ChannelKindOf(modelType_), n);
  datCh blank(&image_);
  blank.kind = ch.kind;
  blank.index = n;
  // Only the kind, index, raw and attr carry over from the stored record. The in-use flag, tones
  // and name start blank.
  blank.raw = ch.raw;
  blank.attr = ch.attr;
  blank.inUse = false;
  blank.toneR.on = blank.toneT.on = false;
  blank.chName.fill(' ');
  // Defaults go first so a channel's own fields override them. The results are ignored because
  // both lists were validated on entry.
  ApplyFields(blank, defaults_, 0);
  ApplyFields(blank, own, 0);
  if (!S::HasField(own, 0, "tx")) blank.freqT = blank.freqR;
  // The in-use flag follows the receive frequency, so a channel without rx, whose freqR is 0,
  // stays unused.
  blank.inUse = blank.freqR != 0;
  blank.Store();
}

bool indInitialImageBuilder::Finish() {
  if (modelType_ < 0) return Fail("the description has no 'model-type' line");
  datChBank banks(&image_);
  const int total = banks.TotalChannels();
  // Errors about the totals point at the last bank line, or at no line when there was none.
  line_ = lastBankLine_;
  if (total < kTemplateChannels)
    return Fail(
        Format("the banks hold %ld channels; an initial image needs at least %ld, the channels that new "
               "channels are copied from",
               total, kTemplateChannels));
  if (total > kChannelSlots) return Fail(Format("the banks hold %ld channels, more than %ld", total, kChannelSlots));
  for (const auto& [n, line] : channelLines_) {
    line_ = line;
    // A described channel at or beyond the bank total fails at its own line.
    if (n >= total) return Fail(Format("channel %ld lies beyond the %ld channels of the banks", n, total));
  }
  // Every slot without a line of its own, including slots beyond the total, is stored blank with
  // the defaults applied.
  for (int n = 0; n < kChannelSlots; ++n)
    if (!channelLines_.contains(n)) StoreChannel(n, {});

  // Channels that are not presets are numbered in channel order, those that may transmit
  // and those that may not each from 1, as saving numbers them.
  int transmitting = 0, receiveOnly = 0;
  datCh ch(&image_);
  for (int n = 0; n < kChannelSlots; ++n) {
    ch.Load(datChKind::ChannelKindOf(modelType_), n);
    if (!ch.inUse || ch.preset) continue;
    // Two separate counters: in-use non-preset channels 0 (may transmit), 1 (receive-only) and 2
    // (may transmit) get 1, 1 and 2.
    ch.presetNo = 1 + (ch.inhT ? receiveOnly++ : transmitting++);
    ch.Store();
  }
  // Runs after numbering; CheckSharedExtensions masks those numbers out of its comparison.
  if (!CheckSharedExtensions(total)) return false;

  // A byte line may have written the flags, so the model type they give must equal the declared
  // one. Otherwise the image would later be read as a different type.
  const int flagged = ModelTypeOfFlags(image_.GetByte(kModelTypeFlags));
  if (flagged != modelType_) {
    line_ = modelTypeLine_;
    return Fail(Format("the model type flags at %ld (0x%02lX) give model type %ld", kModelTypeFlags,
                       image_.GetByte(kModelTypeFlags), flagged));
  }
  // Packing happens only after every check has passed.
  PackImage(image_, modelType_);
  line_ = 0;
  return true;
}

// Unpacking an initial image gives every channel the extension of channel 0 (power,
// timers, signalling, preset number), so the channels of a new document differ only in
// their main records (frequencies, tones, name, mode, duplex, width). A channel whose
// extension differs would not be what the description says; only the numbers that
// saving gives channels that are not presets may differ.
bool indInitialImageBuilder::CheckSharedExtensions(int total) {
  datCh ch(&image_);
  for (int n = 1; n < total; ++n) {
    ch.Load(datChKind::ChannelKindOf(modelType_), n);
    for (int i = 0; i < kChannelExtSize; ++i) {
      // For an in-use non-preset channel, byte 5 is compared in bit 7 only, leaving its other bits
      // to the numbering. Every other byte must match exactly.
      const uint8_t mask = (i == 5 && ch.inUse && !ch.preset) ? 0x80 : 0xFF;
      if (((image_.GetByte(kChannelExt + kChannelExtSize * n + i) ^ image_.GetByte(kChannelExt + i)) & mask) == 0)
        continue;
      const auto described = channelLines_.find(n);
      line_ = described == channelLines_.end() ? 0 : described->second;
      return Fail(
          Format("channel %ld differs from channel 0 in extension byte %ld; a new document gives every "
                 "channel the extension of channel 0 (power, timers, scan and signalling settings, preset, "
                 "duplex enable), so these must match",
                 n, i));
    }
  }
  return true;
}

// Returns the first EEPROM address whose byte changes in the open-then-save round trip, or -1 when
// every byte comes back the same.
int indInitialImageBuilder::FirstUnsavedAddress() const {
  // Open: the initial image is this file unpacked as a template; the working image is
  // that packed, with the file's radio area over it, unpacked and prepared. Save:
  // prepared again and packed.
  cmcEeprom file;
  file.SetSize(cmcEeprom::kImageSize);
  // Only the EEPROM part of the built image is taken, as a saved file would hold it.
  file.WriteBlock(0, image_.Data(), cmcEeprom::kEepromSize);
  cmcEeprom tmpl;
  tmpl.Assign(file);
  UnpackInitialImage(tmpl);
  cmcEeprom working;
  working.Assign(tmpl);
  PackImage(working, modelType_);
  working.WriteBlock(0, file.Data(), cmcEeprom::kEepromSize);
  UnpackImage(working);
  const indImagePreparer preparer(tmpl, modelType_);
  // Prepared as after loading, then as before saving, matching the order that open and save apply.
  preparer.PrepareImage(working, indImagePreparer::kLoaded);
  preparer.PrepareImage(working, indImagePreparer::kSave);
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a)
    if (working.GetByte(a) != file.GetByte(a)) return a;
  return -1;
}

// Maps a packed-area address back to the fixed address a description would write. Addresses below
// kPackStart map to themselves, and -1 means no directory entry covers the address.
int indInitialImageBuilder::DescribedAddressOf(int address) const {
  if (address < kPackStart) return address;
  const int entries = image_.GetWord(kDirHeader + 4);
  const int directory = image_.GetWord(kDirHeader + 6);
  // Entries without a known block, without a fixed address, or with an element size of 0 are
  // skipped.
  for (int i = 0; i < entries; ++i) {
    const int at = directory + kDirEntrySize * i;
    const int size = image_.GetWord(at + 2);
    const int start = image_.GetWord(at + 6);
    const indPackBlock* block = FindPackBlock(image_.GetWord(at));
    if (block == nullptr || block->fixed < 0 || size == 0) continue;
    if (address < start || address >= start + size * image_.GetWord(at + 4)) continue;
    // With entry start 30000, entry element size 6, block elementSize 8 and fixed 50000, address
    // 30014 is element 2 at offset 2, giving 50000+2*8+2 = 50018.
    return block->fixed + (address - start) / size * block->elementSize + (address - start) % size;
  }
  return -1;
}

int indInitialImageBuilder::WriteCloneFile(const std::string& path) const {
  cmcEeprom image;
  // Written from a copy, so image_ stays as built.
  image.Assign(image_);
  QuietPrompts prompts;
  // The lambda returns each key unchanged.
  cmcQclFile file(prompts, [](const std::string& key) { return key; });
  file.AttachImage(image);
  file.SetModelCodes(cmcModelCodes::kMainModel, cmcModelCodes::kSubCode);
  file.SetComment(cmcQclFile::MakeSaveComment(image));
  file.SetMapRevision(1);
  // Only the EEPROM address range is written, and the file writer's result code is returned as is.
  return file.Write(path, cmcAddressRanges::EepromArea());
}
