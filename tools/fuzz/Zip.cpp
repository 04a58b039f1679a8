// Opens bytes as a zip archive and unpacks every entry into a scratch folder: nothing may
// crash, and an entry that unpacks holds the bytes its reading gave.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "launch/ZipReader.h"
#include "platform/fs/Files.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string scratch = *files::MakeUniqueTempFolder("orvane-fuzz-zip");
    // The archive lives in memory; the reader opens it by a path like any file.
    const int fd = memfd_create("archive", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const std::string target = scratch + "/entry";
    ZipReader zip;
    if (zip.Open(path)) {
        int count = 0;
        zip.EntryCount(count);
        for (int i = 0; i < 64; ++i) {
            std::string name;
            zip.EntryName(name);
            zip.EntryIsLink();
            ::unlink(target.c_str());
            if (zip.ExtractEntry(target)) {
                // A second read of the same entry must give the bytes the first one wrote.
                ByteArray bytes;
                std::string read;
                if (zip.OpenEntry()) {
                    while (zip.ReadEntry(bytes) > 0) read.append(bytes.begin(), bytes.end());
                    if (zip.CloseEntry() && files::ReadFile(target, std::size_t{1} << 30) != read)
                        std::abort();
                }
            }
            if (!zip.NextEntry()) break;
        }
        zip.Close();
    }
    close(fd);
    return 0;
}
