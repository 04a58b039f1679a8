// The stored password forms: the protected form round trip, another user's key, the older form
// read with a test key and mask, and texts in neither form.
#include <sys/stat.h>

#include "SettingsTestSupport.h"
#include "app/settings/PasswordForms.h"
#include "platform/crypto/DataProtection.h"

namespace orvane {
namespace {

using PasswordForms = testing::StoreFolder;

// BytesToHex writes upper-case pairs. Md5Hex's second flag switches to upper case, and its third
// keeps only the middle 16 of the 32 digits: index 8 of "900150983cd24fb0…" onward gives
// "3cd24fb0d6963f7d".
TEST_F(PasswordForms, HexConversions) {
    EXPECT_EQ(BytesToHex({0x00, 0x0F, 0xA5, 0xFF}), "000FA5FF");
    struct Case {
        const char* text;
        ByteArray bytes;
    };
    const Case cases[] = {
        {"000FA5ff", {0x00, 0x0F, 0xA5, 0xFF}},
        {"1", {0x01}},           // a lone last character is a byte
        {"G5", {0x05}},          // a pair with one digit gives that digit
        {"zz12", {0x00, 0x12}},  // a pair with none gives 0
        {"", {}},
    };
    // Case does not matter to HexToBytes. A non-digit in a pair counts as 0, so "zz" becomes 0x00
    // and "G5" becomes 0x05. An odd last character stands as a byte of its own.
    for (const Case& c : cases) EXPECT_EQ(HexToBytes(c.text), c.bytes) << c.text;
    EXPECT_EQ(Md5Hex(ToBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex(ToBytes("abc"), true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Md5Hex(ToBytes("abc"), false, true), "3cd24fb0d6963f7d");
}

TEST_F(PasswordForms, HashHexByAlgorithmId) {
    const std::string sha384 =
        "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7";
    const std::string sha512 =
        "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
        "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F";
    struct Case {
        std::string text;
        unsigned algorithm;
        int length;
        std::string hex;
    };
    // length is the room in bytes for the digest. The hex comes back only when the digest fits: a
    // 20-byte digest fits in 20 or 64 but not in 19. Ids that name no plain hash, or a negative
    // room, give an empty text.
    const Case cases[] = {
        {"abc", 0x8003, 16, "900150983CD24FB0D6963F7D28E17F72"},
        {"", 0x8003, 16, "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", 0x8004, 20, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"abc", 0x800C, 32, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"abc", 0x800D, 48, sha384},
        {"abc", 0x800E, 64, sha512},
        {"abc", 0x8004, 64, "A9993E364706816ABA3E25717850C26C9CD0D89D"},  // room to spare
        {"abc", 0x8004, 19, ""},                                          // too little room
        {"abc", 0x8004, -1, ""},
        {"abc", 0x8009, 20, ""},  // HMAC: keyed, not a plain hash
        {"abc", 0x6610, 16, ""},  // a cipher
        {"abc", 0, 16, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashHex(ToBytes(c.text), c.algorithm, c.length), c.hex)
            << c.text << " " << std::hex << c.algorithm;
}

// The case list covers an empty password, multibyte text with quotes, and a 300-character
// password.
TEST_F(PasswordForms, ProtectedRoundTrip) {
    for (const std::string& password :
         std::vector<std::string>{"hunter2", "", "密码 with spaces & \"quotes\"", std::string(300, 'p')}) {
        auto stored = ProtectPassword(password);
        ASSERT_TRUE(stored) << password;
        // find of an empty string always returns 0, so the empty password looks for a single byte
        // instead. Either way, the stored text must not hold the password in the clear.
        EXPECT_EQ(stored->find(password.empty() ? "\x01" : password), std::string::npos);
        EXPECT_EQ(ReadStoredPassword(*stored), password);
    }
    // Two sealings of one password differ (a fresh nonce each time).
    EXPECT_NE(*ProtectPassword("same"), *ProtectPassword("same"));
    // The first sealing leaves a 32-byte key file that only its owner may read or write.
    struct stat st {};
    ASSERT_EQ(::stat(crypto::UserKeyFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

// UseUser points the XDG folders at another user's config and data. The key read there cannot open
// text sealed with user1's key, so the reader reports kUnreadable rather than failing. user1's key
// stays on disk, so switching back reads the password again.
TEST_F(PasswordForms, AnotherUsersKeyReadsEmpty) {
    const std::string stored = *ProtectPassword("secret");
    UseUser("user2");
    const StoredPassword read = ReadStoredPasswordForm(stored, ConfiguredLegacyPasswordForm());
    EXPECT_EQ(read.password, "");
    EXPECT_EQ(read.state, StoredPasswordState::kUnreadable);
    UseUser("user1");
    EXPECT_EQ(ReadStoredPassword(stored), "secret");
}

TEST_F(PasswordForms, OlderForm) {
    const std::string marker = LegacyMarker("1234567");
    // The marker is 9 upper-case digits taken from index 2 of the key text's digest. A stored text
    // in this form is the masked bytes in hex followed by that marker.
    ASSERT_EQ(marker, Md5Hex(ToBytes("1234567"), true).substr(2, 9));
    // "pw" with the mask 0x3C: 0x70 ^ 0x3C = 0x4C, 0x77 ^ 0x3C = 0x4B.
    struct Case {
        std::string stored;
        std::string password;
        StoredPasswordState state;
    };
    const Case cases[] = {
        {"4C4B" + marker, "pw", StoredPasswordState::kRead},
        {"4c4b" + marker, "pw", StoredPasswordState::kRead},
        {marker, "", StoredPasswordState::kRead},
        // "密" in code page 936 (C3 DC) decodes to UTF-8.
        {BytesToHex({0xC3 ^ 0x3C, 0xDC ^ 0x3C}) + marker, "密", StoredPasswordState::kRead},
        {"4C4B" + LegacyMarker("7654321"), "", StoredPasswordState::kUnreadable},
        {"not a stored password", "", StoredPasswordState::kUnreadable},
        {"ABCD", "", StoredPasswordState::kUnreadable},  // hex, but sealed by no key
        {"", "", StoredPasswordState::kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The fixture's SetUp sets the key text to 1234567 and the mask to 0x3C before this reads
        // the form.
        const StoredPassword read = ReadStoredPasswordForm(c.stored, ConfiguredLegacyPasswordForm());
        EXPECT_EQ(read.password, c.password);
        EXPECT_EQ(read.state, c.state);
    }
}

TEST_F(PasswordForms, ChangedProtectedTextReadsEmpty) {
    std::string stored = *ProtectPassword("secret");
    // Replacing the last character with 'A', or with 'B' when it already is 'A', always changes
    // the text.
    stored[stored.size() - 1] = stored.back() == 'A' ? 'B' : 'A';
    EXPECT_EQ(ReadStoredPassword(stored), "");
    // A text cut to its first 20 characters also reads empty.
    EXPECT_EQ(ReadStoredPassword(stored.substr(0, 20)), "");
}

// The key file is overwritten with 5 bytes. After that, sealing fails and old texts read empty,
// but the damaged file is left as it is. Writing the saved bytes back makes the old text readable
// again.
TEST_F(PasswordForms, DamagedKeyFileIsKeptNotReplaced) {
    const std::string stored = *ProtectPassword("secret");
    const std::string key = crypto::UserKeyFilePath();
    const std::string saved = *files::ReadFile(key);
    ASSERT_TRUE(files::WriteFileAtomic(key, "short", 0600));
    EXPECT_FALSE(ProtectPassword("other"));
    EXPECT_EQ(ReadStoredPassword(stored), "");
    EXPECT_EQ(*files::ReadFile(key), "short");
    ASSERT_TRUE(files::WriteFileAtomic(key, saved, 0600));
    EXPECT_EQ(ReadStoredPassword(stored), "secret");
}

}  // namespace
}  // namespace orvane
