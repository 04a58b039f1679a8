// Writes small zip archives for tests (minizip's zip interface).
#pragma once

#include <minizip/zip.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/fs/Files.h"

namespace orvane::testing {

struct ZipItem {
    std::string name;
    std::string data;
    bool symlink = false;  // stored with Unix mode S_IFLNK, data = the link target
};

inline bool MakeZip(const std::string& path, const std::vector<ZipItem>& items) {
    files::CreateFolders(files::ParentFolder(path));
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const auto& item : items) {
        zip_fileinfo info{};
        const unsigned mode = item.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        info.external_fa = static_cast<uLong>(mode) << 16;
        ok = ok && zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                           Z_DEFAULT_STRATEGY, nullptr, 0, (3u << 8) | 20 /* made by Unix */,
                                           0, 0) == ZIP_OK;
        ok = ok &&
             zipWriteInFileInZip(zip, item.data.data(), static_cast<unsigned>(item.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace orvane::testing
