// ZipReader: a thin reader of zip archives over minizip's unzip interface.
//
// Every operation after Open works on the entry the archive is positioned at; a newly opened
// archive is positioned at its first entry. Copies share the open archive; it is closed when
// the last holder closes or goes.
#pragma once

#include <memory>
#include <string>

#include "platform/text/Bytes.h"

namespace orvane {

class ZipReader {
  public:
    static constexpr int kDefaultReadCount = 8192;
    // The most one entry may unpack to: a larger entry is refused (a small archive can claim
    // to hold gigabytes).
    static constexpr std::size_t kMaxEntryBytes = std::size_t{1} << 30;

    ZipReader() = default;

    void DestroyInstance() { archive_.reset(); }
    ZipReader CopyInstance() const { return *this; }

    // False when the archive cannot be opened; the archive open before stays open then.
    bool Open(const std::string& path);
    bool EntryCount(int& count) const;
    // True at once when nothing is open; otherwise true when closing reported no error.
    bool Close();
    bool NextEntry();
    bool OpenEntry();
    // Reads up to `maximum` bytes of the open entry into `bytes`; answers the count read
    // (0 at the end of the entry, negative on error).
    int ReadEntry(ByteArray& bytes, int maximum = kDefaultReadCount);
    // True when the entry was closed and its checksum was good.
    bool CloseEntry();
    // Unpacks the current entry to `path`, creating its folders. The whole entry is read and
    // checked first, then written under a temporary name and renamed over the target, so a
    // failed or corrupt entry never replaces a good file and a program still mapping the old
    // file keeps it. An existing file with the same bytes is left untouched. True when the
    // target holds the whole entry.
    bool ExtractEntry(const std::string& path);
    // The current entry's name, UTF-8 (names stored in neither UTF-8 nor a valid UTF-8 form
    // are read as code page 936).
    bool EntryName(std::string& name) const;
    // Whether the current entry is stored as a symbolic link (unpackers skip those).
    bool EntryIsLink() const;

    bool IsOpen() const { return archive_ != nullptr; }

  private:
    struct Archive;
    std::shared_ptr<Archive> archive_;
};

// Windows wrote the unzip library beside the program whenever a ZipReader was made. On Linux
// minizip is loaded with the first archive opened (MinizipLibrary), so nothing is written; kept so
// callers keep their order.
void EnsureZlibDll();

}  // namespace orvane
