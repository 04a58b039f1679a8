// Writes small zip archives for tests (minizip's zip interface).
#pragma once

#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fs/Files.h"

namespace orvane::testing {

// One entry for MakeZip; names go to minizip as they are, so they may hold ../, absolute paths or
// backslashes.
struct ZipItem {
    std::string name;
    std::string data;
    bool symlink = false;  // stored with Unix mode S_IFLNK, data = the link target
    // A damaged entry: the directory declares this CRC and uncompressed size instead of the
    // data's own.
    std::optional<uLong> declaredCrc;
    std::optional<ZPOS64_T> declaredSize;
};

// Raw deflate of `data`, as a zip entry holds it.
inline std::string Deflated(const std::string& data) {
    z_stream stream{};
    // Negative window bits give raw deflate without a zlib header or trailer, the form a zip entry
    // stores.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer so a single Z_FINISH call can finish, and the result is then
    // cut to total_out.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline bool MakeZip(const std::string& path, const std::vector<ZipItem>& items) {
    files::CreateFolders(files::ParentFolder(path));
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& item : items) {
        zip_fileinfo info{};
        const unsigned mode = item.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        // The Unix mode goes in the upper 16 bits of the external attributes; the made-by value
        // marks the entry as Unix so readers look there.
        info.external_fa = static_cast<uLong>(mode) << 16;
        // For a damaged entry the data is deflated here and written raw, so minizip neither
        // compresses it again nor works out its CRC and size. zipCloseFileInZipRaw64 then records
        // the declared values, or the data's own where none is given.
        const bool raw = item.declaredCrc || item.declaredSize;
        const std::string stored = raw ? Deflated(item.data) : item.data;
        ok = ok && zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           Z_DEFLATED, Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS,
                                           DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                           (3u << 8) | 20 /* made by Unix */, 0, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, stored.data(), static_cast<unsigned>(stored.size())) == ZIP_OK;
        if (raw) {
            const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(item.data.data()),
                                    static_cast<uInt>(item.data.size()));
            ok = ok && zipCloseFileInZipRaw64(zip, item.declaredSize.value_or(item.data.size()),
                                              item.declaredCrc.value_or(crc)) == ZIP_OK;
        } else {
            ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
        }
    }
    // zipClose runs even after a failed entry, so the archive file is closed; checking ok after it
    // keeps that order.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace orvane::testing
