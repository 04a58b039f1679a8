/*
 * Exercises the in-memory shared-object loader. LoadDllFromMemory maps ELF bytes and returns a
 * module value, GetMemoryDllExport finds exports by name or ordinal, and FreeMemoryDll releases
 * the module. The tests check that malformed images are refused and that two loads of the embedded
 * runtime are separate modules with separate state. They check that name and ordinal lookups agree
 * and that imports are asked of a caller's resolver before the system library. A refusing entry
 * point must make the load fail. The Callback forms and CallByAddress are checked against the same
 * calls.
 */
#include "ui/core/MemoryDll.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "runtime/EmbeddedData.h"
#include "runtime/RuntimeFiles.h"

namespace orvane {
namespace {

// A writable copy of the embedded image, so each case patches fresh bytes and the embedded image
// itself stays untouched.
std::vector<std::uint8_t> EmbeddedCopy() {
    auto image = RuntimeImage();
    return {image.begin(), image.end()};
}

TEST(MemoryDll, RefusesImagesThatAreNotLoadableSharedObjects) {
    using Patch = std::function<void(std::vector<std::uint8_t>&)>;
    // Views the copy's first 64 bytes as a 64-bit ELF header; the cases using it never shrink the
    // vector first.
    auto head = [](std::vector<std::uint8_t>& b) { return reinterpret_cast<Elf64_Ehdr*>(b.data()); };
    const struct {
        const char* name;
        Patch patch;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"63 bytes", [](auto& b) { b.resize(63); }},
        {"no magic", [](auto& b) { b[1] = 'X'; }},
        {"32-bit class", [](auto& b) { b[EI_CLASS] = ELFCLASS32; }},
        {"big-endian", [](auto& b) { b[EI_DATA] = ELFDATA2MSB; }},
        {"executable, not shared", [&](auto& b) { head(b)->e_type = ET_EXEC; }},
        {"relocatable object", [&](auto& b) { head(b)->e_type = ET_REL; }},
        {"other machine", [&](auto& b) { head(b)->e_machine = EM_ARM; }},
        {"program headers past the end", [&](auto& b) { head(b)->e_phoff = b.size() - 8; }},
        // Near the end, so the table runs past it however large the module grows.
        {"program header count past the end",
         [&](auto& b) {
             // Room for four headers before the end but a count of five, so the last entry lies
             // partly past the end.
             head(b)->e_phoff = b.size() - 4 * sizeof(Elf64_Phdr);
             head(b)->e_phnum = 5;
         }},
        {"wrapping program header offset", [&](auto& b) { head(b)->e_phoff = ~std::uint64_t{0} - 4; }},
        {"section table past the end", [&](auto& b) { head(b)->e_shoff = b.size() - 64; }},
        {"odd section entry size", [&](auto& b) { head(b)->e_shentsize = 12; }},
        {"cut in half", [](auto& b) { b.resize(b.size() / 2); }},
        {"segment past the end",
         [&](auto& b) {
             // Every loadable segment is pointed at the file's end, so its contents would start
             // past the image.
             auto* segments = reinterpret_cast<Elf64_Phdr*>(b.data() + head(b)->e_phoff);
             for (int i = 0; i < head(b)->e_phnum; ++i)
                 if (segments[i].p_type == PT_LOAD) segments[i].p_offset = b.size();
         }},
        {"noise", [](auto& b) { std::memset(b.data(), 0x5A, b.size()); }},
    };
    for (const auto& c : cases) {
        auto bytes = EmbeddedCopy();
        c.patch(bytes);
        // Each case begins from a fresh copy, and any refusal must come back as module value 0;
        // the name labels the failing case.
        EXPECT_EQ(LoadDllFromMemory(bytes), 0) << c.name;
    }
}

TEST(MemoryDll, LoadsTheEmbeddedRuntimeTwiceAsTwoModules) {
    const ModuleValue first = LoadDllFromMemory(RuntimeImage());
    const ModuleValue second = LoadDllFromMemory(RuntimeImage());
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // The same bytes loaded twice must give two distinct module values.
    EXPECT_NE(first, second);

    void* createTable = GetMemoryDllExport(first, "DllCreateTable");
    ASSERT_NE(createTable, nullptr);
    // Ordinal 18 gives the same address as the name DllCreateTable in the first module, and a
    // different address in the second, since each copy has its own code.
    EXPECT_EQ(GetMemoryDllExport(first, 18), createTable);
    EXPECT_NE(GetMemoryDllExport(second, 18), createTable);

    // Each copy keeps its own state.
    void* loader1 = GetMemoryDllExport(first, 17);
    void* loader2 = GetMemoryDllExport(second, 17);
    // The first module is given 77; afterwards, for -1 it answers 77 while the second answers 0,
    // so what one copy keeps is not seen by the other.
    EXPECT_EQ(CallByAddress<OrvWord>(loader1, OrvWord{77}), 77);
    EXPECT_EQ(CallByAddress<OrvWord>(loader2, OrvWord{-1}), 0);
    EXPECT_EQ(CallByAddress<OrvWord>(loader1, OrvWord{-1}), 77);

    EXPECT_TRUE(FreeMemoryDll(first));
    EXPECT_TRUE(FreeMemoryDll(second));
    // Each module frees once; a second free, module 0 and lookups on a freed module all fail.
    EXPECT_FALSE(FreeMemoryDll(first));
    EXPECT_FALSE(FreeMemoryDll(0));
    EXPECT_EQ(GetMemoryDllExport(first, 18), nullptr);
}

TEST(MemoryDll, FindsExportsByNameAndOrdinal) {
    const ModuleValue runtime = LoadDllFromMemory(RuntimeImage());
    ASSERT_NE(runtime, 0);
    // Ordinal and name lookups must give the same address, and the listed gaps, 0, negatives and
    // large ordinals give null.
    EXPECT_EQ(GetMemoryDllExport(runtime, 1), GetMemoryDllExport(runtime, "DllInit"));
    EXPECT_EQ(GetMemoryDllExport(runtime, 40), GetMemoryDllExport(runtime, "DllBitmapFromHBitmap"));
    EXPECT_EQ(GetMemoryDllExport(runtime, 30), GetMemoryDllExport(runtime, "SkinRectF"));
    for (int ordinal : {0, 8, 10, 13, 22, 33, 41, -1, 65535})
        EXPECT_EQ(GetMemoryDllExport(runtime, ordinal), nullptr);
    // Names the runtime does not define itself: a library it uses, an internal routine, a longer name.
    for (const char* name : {"malloc", "CreateTable", "DllInitialize", ""})
        EXPECT_EQ(GetMemoryDllExport(runtime, name), nullptr) << name;
    EXPECT_TRUE(FreeMemoryDll(runtime));
}

// Import resolver: only ProgramValue from orvane-program is answered, with the value passed at
// load; any other request gets 0.
OrvWord Resolve(const char* module, const char* procedure, OrvWord value) {
    if (std::strcmp(module, "orvane-program") == 0 && std::strcmp(procedure, "ProgramValue") == 0)
        return value;
    return 0;
}

// Answers nothing, so every import must come from the system module.
OrvWord ResolveNothing(const char*, const char*, OrvWord) {
    return 0;
}

TEST(MemoryDll, AsksTheResolverFirstAndTheSystemModuleNext) {
    const auto bytes = test::ReadFileBytes(ORVANE_IMPORTING_MODULE);
    // 1234 is handed to Resolve as its value, and export 5 returns what the import resolved to.
    const ModuleValue module = LoadDllFromMemory(bytes, &Resolve, 1234);
    ASSERT_NE(module, 0);
    EXPECT_EQ(CallByAddress<OrvWord>(GetMemoryDllExport(module, 5)), 1234);
    // The system module's own routine (the program's `strlen` may be a sanitizer's wrapper).
    void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(libc, nullptr);
    // Export 6 returns its resolved strlen, which must be libc's own symbol, fetched with
    // RTLD_NOLOAD so libc is not loaded anew.
    EXPECT_EQ(CallByAddress<OrvWord>(GetMemoryDllExport(module, 6)),
              reinterpret_cast<OrvWord>(dlsym(libc, "strlen")));
    dlclose(libc);
    // The table's base answers its first entry; base + count and below base answer nothing.
    EXPECT_EQ(GetMemoryDllExport(module, 7), nullptr);
    EXPECT_EQ(GetMemoryDllExport(module, 4), nullptr);
    // "Export" exists; a name it is only a prefix of does not.
    EXPECT_NE(GetMemoryDllExport(module, "Export"), nullptr);
    EXPECT_EQ(GetMemoryDllExport(module, "Exports"), nullptr);
    EXPECT_TRUE(FreeMemoryDll(module));

    // With a resolver that answers nothing, or with none, ProgramValue stays unresolved and the
    // whole load fails.
    EXPECT_EQ(LoadDllFromMemory(bytes, &ResolveNothing, 0), 0);
    EXPECT_EQ(LoadDllFromMemory(bytes), 0);
}

TEST(MemoryDll, AnEntryThatRefusesGetsItsDetachAndTheLoadFails) {
    // The refusing module records its calls in this variable, so it is cleared first and the value
    // read afterwards comes only from this load.
    unsetenv("ORVANE_TEST_MODULE_CALLS");
    EXPECT_EQ(LoadDllFromMemory(test::ReadFileBytes(ORVANE_REFUSING_MODULE)), 0);
    ASSERT_NE(std::getenv("ORVANE_TEST_MODULE_CALLS"), nullptr);
    EXPECT_STREQ(std::getenv("ORVANE_TEST_MODULE_CALLS"), "10");
}

TEST(MemoryDll, CallbackFormsReadTheLengthBeforeTheBytes) {
    const auto image = RuntimeImage();
    // The block is a 32-bit length followed by the image, since the callback form reads the length
    // from the four bytes just before the pointer it is given.
    std::vector<std::uint8_t> block(4 + image.size());
    const auto length = static_cast<std::uint32_t>(image.size());
    std::memcpy(block.data(), &length, 4);
    std::memcpy(block.data() + 4, image.data(), image.size());
    const OrvWord module = LoadDllFromMemoryCallback(block.data() + 4, nullptr, 0);
    ASSERT_NE(module, 0);
    // The callback lookup takes an ordinal, or a name's address passed as a word, and returns the
    // address as a word.
    EXPECT_EQ(GetMemoryDllExportCallback(module, 18),
              reinterpret_cast<OrvWord>(GetMemoryDllExport(module, 18)));
    EXPECT_EQ(GetMemoryDllExportCallback(module, reinterpret_cast<OrvWord>("DllTableGet")),
              reinterpret_cast<OrvWord>(GetMemoryDllExport(module, 21)));
    // Free answers 1 once and 0 after, and a null image loads nothing.
    EXPECT_EQ(FreeMemoryDllCallback(module), 1);
    EXPECT_EQ(FreeMemoryDllCallback(module), 0);
    EXPECT_EQ(LoadDllFromMemoryCallback(nullptr, nullptr, 0), 0);
}

TEST(MemoryDll, CallByAddressAnswersZeroForANullRoutine) {
    // A null routine yields a value-initialised result, 0 for int, and a void call does nothing.
    EXPECT_EQ(CallByAddress<int>(nullptr, 1, 2), 0);
    CallByAddress<void>(nullptr);
    // Unary + turns the captureless lambda into a plain function pointer that CallByAddress can
    // call with 21.
    auto twice = +[](int v) { return v * 2; };
    EXPECT_EQ(CallByAddress<int>(reinterpret_cast<const void*>(twice), 21), 42);
}

}  // namespace
}  // namespace orvane
