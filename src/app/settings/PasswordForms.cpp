/*
 * Converts account passwords between their stored text and plain text, with the hex and digest
 * helpers this needs. Writing seals the password with the platform's data protection and stores it
 * as hex. Reading first tries to unseal an even-length hex text, then checks for the older form's
 * marker and unmasks the hex before it, and otherwise reports the text unreadable. The older
 * form's key text and mask are read through config::Endpoint, with the constants below as
 * defaults; a mask that does not parse also falls back to its constant.
 */
#include "app/settings/PasswordForms.h"

#include <algorithm>
#include <charconv>

#include "platform/config/Endpoints.h"
#include "platform/crypto/DataProtection.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Md5.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// Length of the marker that ends a stored text of the older form, cut from the key text's
// upper-case MD5 hex.
constexpr std::size_t kMarkerLength = 9;

// Our own values; an installation that has older values written with others sets them.
constexpr std::string_view kDefaultLegacyKey = "5830142";
constexpr std::uint8_t kDefaultLegacyMask = 0x5A;

// -1 marks a character that is not a hex digit; both letter cases count.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The empty text passes as well.
bool IsHexText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return HexDigit(c) >= 0; });
}

std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Passwords of the older form were written as code page 936 text.
std::string DecodeOlderText(const ByteArray& bytes) {
    std::string text = ToText(bytes);
    // Text that is already valid UTF-8 is kept as it is, so only bytes that fail that check are
    // converted from GBK.
    return text::IsValidUtf8(text) ? text : text::GbkToUtf8(text);
}

// Decimal, or hex after a 0x or 0X prefix; the whole text must parse and fit in one byte. For
// example "0x1F" gives 31, while "300", "12z" and the empty text give `fallback`.
std::uint8_t ParseMask(std::string_view text, std::uint8_t fallback) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFF) return fallback;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string BytesToHex(const ByteArray& bytes) {
    // Each byte gives its high nibble, then its low one, so 0x3C becomes "3C".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

ByteArray HexToBytes(std::string_view text) {
    ByteArray bytes;
    bytes.reserve(text.size() / 2 + 1);
    // Walks the text in pairs, so "ABC" gives 0xAB then 0x0C, and "G1" gives 1 because the G is
    // skipped.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < std::min(i + 2, text.size()); ++j) {
            const int digit = HexDigit(text[j]);
            if (digit >= 0) value = value * 16 + digit;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

std::string Md5Hex(const ByteArray& bytes, bool upperCase, bool middleOnly) {
    std::string hex =
        crypto::Md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Keeps the 16 characters from offset 8. The empty check leaves a failed digest empty instead
    // of cutting it.
    if (middleOnly && !hex.empty()) hex = hex.substr(8, 16);
    return upperCase ? ToUpper(std::move(hex)) : hex;
}

std::string HashHex(const ByteArray& bytes, unsigned algorithmId, int digestLength) {
    const std::optional<std::string> digest = crypto::DigestById(
        algorithmId, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // For example, SHA-1's 20-byte digest gives empty with digestLength 16, and its 40 hex digits
    // with 20 or more.
    if (!digest || digestLength < 0 || std::size_t(digestLength) < digest->size()) return {};
    return BytesToHex(ToBytes(*digest));
}

LegacyPasswordForm ConfiguredLegacyPasswordForm() {
    LegacyPasswordForm form;
    form.keyText = config::Endpoint("legacyPasswordKey", kDefaultLegacyKey);
    // With the empty default, an unset mask fails to parse and the built-in mask is used.
    form.mask = ParseMask(config::Endpoint("legacyPasswordMask", ""), kDefaultLegacyMask);
    return form;
}

std::string LegacyMarker(std::string_view keyText) {
    // Without libcrypto there is no digest, and no stored form then carries the empty marker.
    const std::string hex = Md5Hex(ToBytes(keyText), true);
    // Nine characters from offset 2 of the upper-case digest.
    return hex.empty() ? hex : hex.substr(2, kMarkerLength);
}

std::optional<std::string> ProtectPassword(std::string_view password) {
    auto sealed = crypto::ProtectData(ToBytes(password));
    if (!sealed) return std::nullopt;
    return BytesToHex(*sealed);
}

StoredPassword ReadStoredPasswordForm(std::string_view stored, const LegacyPasswordForm& legacy) {
    if (stored.empty()) return {};
    // Only an even-length, all-hex text can be the sealed form. When unsealing fails, for example
    // under another key or for a text that was never sealed, the text still gets the older-form
    // test.
    if (stored.size() % 2 == 0 && IsHexText(stored)) {
        if (auto plain = crypto::UnprotectData(HexToBytes(stored)))
            return {ToText(*plain), StoredPasswordState::kRead};
    }
    // The marker must end the text. The hex before it is unmasked byte by byte with XOR, which
    // undoes the masking because the same XOR applied twice restores each byte. An empty key text
    // turns this form off.
    if (stored.size() >= kMarkerLength && !legacy.keyText.empty() &&
        stored.substr(stored.size() - kMarkerLength) == LegacyMarker(legacy.keyText)) {
        ByteArray bytes = HexToBytes(stored.substr(0, stored.size() - kMarkerLength));
        for (std::uint8_t& byte : bytes) byte ^= legacy.mask;
        return {DecodeOlderText(bytes), StoredPasswordState::kRead};
    }
    // The password stays empty; callers decide whether to keep the stored text.
    return {{}, StoredPasswordState::kUnreadable};
}

std::string ReadStoredPassword(std::string_view stored) {
    // Reads the older form's settings on every call and drops the state, so an unreadable text and
    // an empty one both give "".
    return ReadStoredPasswordForm(stored, ConfiguredLegacyPasswordForm()).password;
}

}  // namespace orvane
