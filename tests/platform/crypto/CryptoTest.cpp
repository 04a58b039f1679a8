// The digest and sealing libraries: loaded with their first use, never with the program, and the
// digests against the published test vectors.
#include <gtest/gtest.h>
#include <link.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/crypto/DataProtection.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"

namespace orvane::crypto {
namespace {

// Whether a shared object whose file name holds `name` is mapped in this process.
bool Loaded(const char* name) {
    struct Search {
        const char* name;
        bool found = false;
    } search{name};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, search->name)) search->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// First in the file: ctest runs every case as its own process, and a whole run starts with it.
TEST(CryptoLibraries, LoadWithTheirFirstUse) {
    ASSERT_FALSE(Loaded("libcrypto.so"));
    ASSERT_FALSE(Loaded("libsodium.so"));
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(Loaded("libcrypto.so"));
    EXPECT_FALSE(Loaded("libsodium.so"));

    files::ScopedTempFolder folder("orvane-crypto");
    ASSERT_EQ(setenv("XDG_DATA_HOME", folder.path().c_str(), 1), 0);
    const ByteArray plain = {0x01, 0x02, 0xFF};
    const std::optional<ByteArray> sealed = ProtectData(plain);
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(Loaded("libsodium.so"));
    EXPECT_EQ(UnprotectData(*sealed), plain);
}

TEST(CryptoDigests, MatchThePublishedVectors) {
    struct Case {
        std::string text;
        const char* sha1;
        const char* md5;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1", "8215ef0796a20bcaaae116d3876c664a"},
        // Past one 64 KiB read of a file.
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "7707d6ae4e027c70eea2a935c2296f21"},
    };
    files::ScopedTempFolder folder("orvane-digest");
    const std::string path = files::JoinPath(folder.path(), "file");
    for (const Case& c : cases) {
        const std::string label = c.text.substr(0, 8);
        EXPECT_EQ(Sha1Hex(c.text), c.sha1) << label;
        EXPECT_EQ(Md5Hex(c.text), c.md5) << label;
        Sha1 pieces;
        for (std::size_t at = 0; at < c.text.size(); at += 7)
            pieces.Update(c.text.data() + at, std::min<std::size_t>(7, c.text.size() - at));
        EXPECT_EQ(pieces.HexDigest(), c.sha1) << label;
        ASSERT_TRUE(files::WriteFileAtomic(path, c.text));
        EXPECT_EQ(Sha1OfFile(path), c.sha1) << label;
    }
    EXPECT_EQ(Sha1OfFile(files::JoinPath(folder.path(), "missing")), std::nullopt);
}

}  // namespace
}  // namespace orvane::crypto
