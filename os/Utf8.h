#pragma once
// UTF-8 encoding of the program's wide characters for the system's files and paths.

#include <cstdint>
#include <string>

constexpr uint32_t REPLACEMENT_CODE_POINT = 0xFFFD;

// Appends one character; a value that is no Unicode scalar becomes the replacement character.
inline void AppendUtf8(std::string& out, uint32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = REPLACEMENT_CODE_POINT;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The number of continuation bytes that a lead byte announces, or -1 for a byte that starts no
// character (a continuation byte, or one that only an overlong or too large character could use).
inline int Utf8ContinuationCount(unsigned char lead)
{
    if (lead < 0x80)
        return 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

inline bool IsUtf8Continuation(int byte) { return (byte & 0xC0) == 0x80; }

// Whether code, decoded from a lead byte and extra continuation bytes, is a Unicode scalar written
// in its shortest form.
inline bool IsShortestUtf8Scalar(uint32_t code, int extra)
{
    const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
    return !overlong && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// Decodes the character that starts at text[at] (at < text.size()) into code: its length in
// bytes, or 0 when the bytes there are no well-formed character, so that a bad byte never takes
// the bytes after it along.
inline size_t DecodeUtf8(const std::string& text, size_t at, uint32_t& code)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int extra = Utf8ContinuationCount(lead);
    if (extra < 0 || text.size() - at <= static_cast<size_t>(extra))
        return 0;
    uint32_t decoded = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char byte = static_cast<unsigned char>(text[at + static_cast<size_t>(k)]);
        if (!IsUtf8Continuation(byte))
            return 0;
        decoded = (decoded << 6) | (byte & 0x3Fu);
    }
    if (!IsShortestUtf8Scalar(decoded, extra))
        return 0;
    code = decoded;
    return static_cast<size_t>(extra) + 1;
}
