/*
 * Reads zip archives through a loaded minizip library whose open handle lives in a shared Archive,
 * so copies of a reader use one handle. The handle closes only when its last holder closes or is
 * destroyed. Entry calls act on the entry the handle is positioned at. ExtractEntry reads a whole
 * entry into memory and checks its size and CRC before anything touches the disk. It then leaves
 * an identical file alone or writes the new bytes atomically.
 */
#include "launch/ZipReader.h"

#include <sys/stat.h>
#include <zlib.h>

#include "launch/MinizipLibrary.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {

// Owns the handle: the destructor closes it unless Close already did and set it to null. Copying
// is deleted, so the shared_ptr is the only way to share it.
struct ZipReader::Archive {
    Archive(const MinizipLibrary& library, unzFile h) : zip(library), handle(h) {}
    ~Archive() {
        if (handle) zip.close(handle);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    const MinizipLibrary& zip;
    unzFile handle;
};

namespace {
// Bit 11 of the zip general-purpose flag: the entry's name is stored as UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
// Host system 3 (Unix) in the high byte of "version made by".
constexpr uLong kMadeByUnix = 3;
}  // namespace

void EnsureZlibDll() {}

bool ZipReader::Open(const std::string& path) {
    const MinizipLibrary* zip = LoadMinizip();
    if (!zip) return false;
    unzFile handle = zip->open(path.c_str());
    if (!handle) return false;
    // Replacing archive_ drops this reader's share of any earlier archive, which closes if no copy
    // still holds it.
    archive_ = std::make_shared<Archive>(*zip, handle);
    return true;
}

bool ZipReader::EntryCount(int& count) const {
    unz_global_info64 info{};
    if (!archive_ || archive_->zip.globalInfo(archive_->handle, &info) != UNZ_OK) return false;
    count = static_cast<int>(info.number_entry);
    return true;
}

bool ZipReader::Close() {
    if (!archive_) return true;
    bool ok = true;
    // Only the last holder closes the handle. With other copies still open, this reader just drops
    // its share and answers true.
    if (archive_.use_count() == 1) {
        ok = archive_->zip.close(archive_->handle) == UNZ_OK;
        archive_->handle = nullptr;
    }
    archive_.reset();
    return ok;
}

bool ZipReader::NextEntry() {
    return archive_ && archive_->zip.nextFile(archive_->handle) == UNZ_OK;
}
bool ZipReader::OpenEntry() {
    return archive_ && archive_->zip.openCurrentFile(archive_->handle) == UNZ_OK;
}
bool ZipReader::CloseEntry() {
    return archive_ && archive_->zip.closeCurrentFile(archive_->handle) == UNZ_OK;
}

int ZipReader::ReadEntry(ByteArray& bytes, int maximum) {
    // A maximum of zero or less reads nothing and answers -1.
    if (!archive_ || maximum <= 0) return -1;
    ByteArray buffer(static_cast<std::size_t>(maximum));
    const int count =
        archive_->zip.readCurrentFile(archive_->handle, buffer.data(), static_cast<unsigned>(maximum));
    // `bytes` is replaced only when bytes were read; at the end of an entry or on an error it
    // keeps its old contents.
    if (count > 0) {
        buffer.resize(static_cast<std::size_t>(count));
        bytes = std::move(buffer);
    }
    return count;
}

bool ZipReader::ExtractEntry(const std::string& path) {
    unz_file_info64 info{};
    if (!archive_ ||
        archive_->zip.currentFileInfo(archive_->handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // The cap is checked before the reserve, so a declared size over 1 GiB never allocates.
    if (info.uncompressed_size > kMaxEntryBytes || !OpenEntry()) return false;
    std::string data;
    data.reserve(static_cast<std::size_t>(info.uncompressed_size));
    char buffer[kDefaultReadCount];
    bool ok = true;
    for (;;) {
        const int count = archive_->zip.readCurrentFile(archive_->handle, buffer, sizeof buffer);
        if (count == 0) break;
        // Reading past the declared size fails at once. For example, a 100-byte entry that yields
        // 120 bytes stops here.
        if (count < 0 || data.size() + static_cast<std::size_t>(count) > info.uncompressed_size) {
            ok = false;
            break;
        }
        data.append(buffer, static_cast<std::size_t>(count));
    }
    // The library checks the CRC only when the declared size was reached: an entry that ends
    // short, or holds other bytes, is caught here.
    if (!CloseEntry() || !ok || data.size() != info.uncompressed_size) return false;
    // kMaxEntryBytes keeps the data size within uInt, so crc32 covers all of it.
    if (crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())) != info.crc)
        return false;
    const std::string parent = files::ParentFolder(path);
    if (!parent.empty() && !files::CreateFolders(parent)) return false;
    // An existing regular file of equal size is read and compared, and identical bytes skip the
    // write.
    if (files::FileSize(path) == data.size() && files::IsRegularFile(path)) {
        if (auto existing = files::ReadFile(path, data.size()); existing && *existing == data) return true;
    }
    return files::WriteFileAtomic(path, data);
}

bool ZipReader::EntryName(std::string& name) const {
    if (!archive_) return false;
    unz_file_info64 info{};
    char buffer[1024];
    if (archive_->zip.currentFileInfo(archive_->handle, &info, buffer, sizeof buffer, nullptr, 0, nullptr,
                                      0) != UNZ_OK) {
        return false;
    }
    // A name longer than the buffer is cut to 1023 bytes.
    const std::string_view raw(buffer, std::min<std::size_t>(info.size_filename, sizeof buffer - 1));
    if ((info.flag & kUtf8NameFlag) != 0 || text::IsValidUtf8(raw)) {
        name = text::SanitizeUtf8(raw);
    } else {
        name = text::GbkToUtf8(raw);
    }
    return true;
}

bool ZipReader::EntryIsLink() const {
    if (!archive_) return false;
    unz_file_info64 info{};
    if (archive_->zip.currentFileInfo(archive_->handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // For Unix-made entries, the high 16 bits of the external attributes hold the file mode.
    const uLong mode = info.external_fa >> 16;
    return (info.version >> 8) == kMadeByUnix && S_ISLNK(mode);
}

}  // namespace orvane
