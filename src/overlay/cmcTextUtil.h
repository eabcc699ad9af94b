#pragma once
// Byte-string helpers shared by the overlays and the code that reads them.
// Texts are UTF-8 byte strings; separators are ASCII bytes, which never occur
// inside a multi-byte sequence, so splitting at them never cuts a character.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Field n (0-based) of text split at sep; empty when the text has fewer fields.
std::string cmcField(std::string_view text, int n, char sep = '\t');

// The text without leading and trailing ASCII white space (blank, tab, CR, LF, FF, VT).
std::string cmcTrim(std::string_view text);

// Pairs of hexadecimal digits to bytes; other characters are skipped, and an odd
// final digit becomes the high nibble of a last byte.
std::vector<std::uint8_t> cmcHexToBytes(std::string_view text);

// Two upper-case hexadecimal digits per byte, no separators.
std::string cmcBytesToHex(std::span<const std::uint8_t> bytes);

// Every "&" doubled, so a menu caption shows it instead of taking it as a mnemonic.
std::string cmcDoubleAmpersand(std::string_view text);

// The format with its first "%s" replaced by the argument; an overlay's formats are
// never handed to printf.
std::string cmcFormatOne(std::string_view format, std::string_view argument);

// A text that a message quotes (typed input, a file or device path), safe on a terminal
// and on one line: control characters, DEL, the C1 controls and bytes that are not
// UTF-8 are written as escapes ("\n", "\t", "\r", else "\xHH"), so nothing typed
// reaches the terminal raw or starts a line that looks like the program's own. With a
// limit, a text longer than limit bytes is cut at a character boundary and ends in
// "..."; a path is quoted whole (limit 0).
std::string cmcQuoted(std::string_view text, std::size_t limit = 0);

// The format with each "%1" to "%9" replaced by the value of that number (values[0] for
// "%1"); a number without a value, and every other "%", stays as written. Overlay texts
// are formats made this way, never handed to printf.
std::string cmcFillPlaceholders(std::string_view format, std::span<const std::string> values);
