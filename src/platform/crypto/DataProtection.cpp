/*
 * Seals and opens byte arrays with libsodium's secretbox under a per-user key file. LoadKey reads
 * the key and, only when sealing, makes one if no file exists; MakeKey writes it under a temporary
 * name and links it into place. A sealed array is the nonce followed by the secretbox output, so
 * ProtectData and UnprotectData must agree on that layout. The key is wiped from the stack after
 * each use.
 */
#include "platform/crypto/DataProtection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/crypto/SodiumLibrary.h"
#include "platform/fs/Files.h"

namespace orvane::crypto {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool ReadKey(const std::string& path, Key& key) {
    // O_NOFOLLOW refuses a symbolic link at the key path.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    // The file must be a regular file of exactly the key's size and be read in full; anything
    // shorter or longer is rejected.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(key.size()) &&
              ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    // A key that others could read protects nothing; it is narrowed, not replaced, so what it
    // sealed stays readable.
    if (ok && (st.st_mode & 077)) ::fchmod(fd, 0600);
    ::close(fd);
    return ok;
}

// Writes a new key under a temporary name and links it in place, so two instances that start
// together agree on one key: the second link fails and that instance reads the first one's.
bool MakeKey(const SodiumLibrary& sodium, const std::string& path) {
    const std::string folder = files::ParentFolder(path);
    // A folder made here is narrowed to its owner; an existing folder is left as it is.
    if (!files::IsDirectory(folder)) {
        if (!files::CreateFolders(folder)) return false;
        ::chmod(folder.c_str(), 0700);
    }
    Key key;
    sodium.randomBytes(key.data(), key.size());
    // The process id keeps two instances from writing the same temporary file.
    const std::string temp = path + ".new" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0 &&
              ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    // The close result counts because a write error can surface only at close.
    ok = ::close(fd) == 0 && ok;
    sodium.memzero(key.data(), key.size());
    // The temporary name is removed either way, so after a successful link only the final path
    // holds the key.
    if (ok) ::link(temp.c_str(), path.c_str());
    ::unlink(temp.c_str());
    return ok;
}

bool LoadKey(const SodiumLibrary& sodium, Key& key, bool create) {
    const std::string path = UserKeyFilePath();
    if (ReadKey(path, key)) return true;
    // Opening passes create false: with no key file there is nothing sealed to open.
    if (!create || files::Exists(path)) return false;  // a damaged key is kept, never replaced
    // The key is read back from the path, so an instance that lost the link race gets the winner's
    // key.
    return MakeKey(sodium, path) && ReadKey(path, key);
}

}  // namespace

std::string UserKeyFilePath() {
    return files::JoinPath(files::DataHome(), "orvane", "protection.key");
}

std::optional<ByteArray> ProtectData(const ByteArray& plain) {
    const SodiumLibrary* sodium = LoadSodium();
    Key key;
    if (!sodium || !LoadKey(*sodium, key, true)) return std::nullopt;
    // Example: 10 plain bytes give 24 nonce + 16 tag + 10 = 50 bytes.
    ByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = sealed.data();
    sodium->randomBytes(nonce, crypto_secretbox_NONCEBYTES);
    sodium->secretboxEasy(sealed.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), nonce,
                          key.data());
    sodium->memzero(key.data(), key.size());
    return sealed;
}

std::optional<ByteArray> UnprotectData(const ByteArray& sealed) {
    // Anything shorter than nonce plus tag cannot be a sealed array and is refused before the
    // library or key is loaded.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    const SodiumLibrary* sodium = LoadSodium();
    Key key;
    if (!sodium || !LoadKey(*sodium, key, false)) return std::nullopt;
    // The plain size is the sealed size less 40 bytes of nonce and tag.
    ByteArray plain(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES);
    const int failed =
        sodium->secretboxOpenEasy(plain.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                  sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(), key.data());
    sodium->memzero(key.data(), key.size());
    // An authentication failure returns nothing, and the partly written plain buffer is discarded.
    if (failed != 0) return std::nullopt;
    return plain;
}

}  // namespace orvane::crypto
