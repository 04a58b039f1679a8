/*
 * Decides whether a byte image is a 64-bit little-endian shared object for the build's machine. It
 * checks the ELF header and that the program and section header tables lie within the bytes. It
 * then walks the program headers and requires at least one loadable and one dynamic segment, each
 * inside the image.
 */
#include "ui/core/ElfImage.h"

#include <elf.h>

#include <cstring>

namespace orvane {

namespace {

#if defined(__x86_64__)
constexpr std::uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kMachine = EM_AARCH64;
#else
#error "no ELF machine for this architecture"
#endif

// Larger images are not ours: the runtime is a few megabytes.
constexpr std::size_t kMaxImageSize = std::size_t{256} << 20;

// count entries of entrySize bytes at offset fit in size (no wrap-around).
bool TableFits(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize, std::uint64_t size) {
    // Compares offset first so size - offset cannot wrap, and divides instead of multiplying count
    // by entrySize so nothing overflows. Offset 64 with three entries of 56 in size 200 gives 136
    // / 56 = 2, so it fails.
    if (offset > size) return false;
    return count <= (size - offset) / entrySize;
}

}  // namespace

bool IsLoadableElfImage(std::span<const std::uint8_t> image) {
    if (image.size() < sizeof(Elf64_Ehdr) || image.size() > kMaxImageSize) return false;
    Elf64_Ehdr head;
    // Copied out rather than cast, so the span's data needs no particular alignment.
    std::memcpy(&head, image.data(), sizeof(head));
    if (std::memcmp(head.e_ident, ELFMAG, SELFMAG) != 0) return false;
    if (head.e_ident[EI_CLASS] != ELFCLASS64 || head.e_ident[EI_DATA] != ELFDATA2LSB ||
        head.e_ident[EI_VERSION] != EV_CURRENT)
        return false;
    if (head.e_type != ET_DYN || head.e_machine != kMachine || head.e_version != EV_CURRENT) return false;
    if (head.e_ehsize < sizeof(Elf64_Ehdr)) return false;
    if (head.e_phentsize != sizeof(Elf64_Phdr) || head.e_phnum == 0 ||
        !TableFits(head.e_phoff, head.e_phnum, sizeof(Elf64_Phdr), image.size()))
        return false;
    // A section count of 0 is accepted; only a declared section table must fit.
    if (head.e_shnum != 0 && (head.e_shentsize != sizeof(Elf64_Shdr) ||
                              !TableFits(head.e_shoff, head.e_shnum, sizeof(Elf64_Shdr), image.size())))
        return false;
    bool loadable = false;
    bool dynamic = false;
    for (std::uint16_t i = 0; i < head.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, image.data() + head.e_phoff + i * sizeof(Elf64_Phdr), sizeof(segment));
        // Only load and dynamic segments are checked, and any other type is skipped.
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
        if (!TableFits(segment.p_offset, segment.p_filesz, 1, image.size())) return false;
        if (segment.p_type == PT_LOAD) {
            if (segment.p_filesz > segment.p_memsz) return false;
            loadable = true;
        } else {
            dynamic = true;
        }
    }
    return loadable && dynamic;
}

}  // namespace orvane
