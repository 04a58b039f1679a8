// The stored forms of an account password. Written: the password sealed with the user's key
// (platform data protection) as upper-case hex. Also read: an older form, the password's bytes
// each combined with a one-byte mask, as upper-case hex followed by a nine-character marker
// made from a key text; it is never written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/Bytes.h"

namespace orvane {

// Upper-case hex, two digits per byte.
std::string BytesToHex(const ByteArray& bytes);
// One byte per two characters from the start; in each pair only hex digits count (a pair with
// one gives that digit's value, a pair with none gives 0); a last lone character is a byte too.
ByteArray HexToBytes(std::string_view text);
// The 32 hex digits of the MD5 digest: lower case unless `upperCase`; only digits 9 to 24 with
// `middleOnly`; empty without libcrypto.
std::string Md5Hex(const ByteArray& bytes, bool upperCase = false, bool middleOnly = false);
// The digest of the hashing interface's algorithm `algorithmId` (MD5 0x8003, SHA-1 0x8004,
// SHA-256 0x800C, SHA-384 0x800D, SHA-512 0x800E) as upper-case hex. Empty on any failure: an
// algorithm the system cannot hash with, or a `digestLength` too small for the digest (a longer
// one answers the digest's own length).
std::string HashHex(const ByteArray& bytes, unsigned algorithmId, int digestLength);

// The older form's key text (seven decimal digits) and mask. Both are settings
// ("legacyPasswordKey", "legacyPasswordMask", the mask in decimal or 0x hex): they must be the
// values the older values were written with.
struct LegacyPasswordForm {
    std::string keyText;
    std::uint8_t mask = 0;
};
LegacyPasswordForm ConfiguredLegacyPasswordForm();
// Characters 3 to 11 of the key text's MD5 digest, upper case.
std::string LegacyMarker(std::string_view keyText);

// The protected form; nullopt when the user's key cannot be read or made (the caller then keeps
// whatever it stored before).
std::optional<std::string> ProtectPassword(std::string_view password);

enum class StoredPasswordState {
    kRead,        // the password was read (from either form)
    kEmpty,       // nothing was stored
    kUnreadable,  // in neither form, or sealed under another key: the password reads as empty
};
struct StoredPassword {
    std::string password;
    StoredPasswordState state = StoredPasswordState::kEmpty;
};
StoredPassword ReadStoredPasswordForm(std::string_view stored, const LegacyPasswordForm& legacy);
// The password, or empty when the stored text is in neither form.
std::string ReadStoredPassword(std::string_view stored);

}  // namespace orvane
