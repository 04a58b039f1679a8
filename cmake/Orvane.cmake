# Helpers shared by every folder's CMakeLists.txt.

set(ORVANE_FIXTURES_DIR ${PROJECT_SOURCE_DIR}/tests/fixtures)

function(orvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

# Adds every CMakeLists.txt below `root` (in path order) as a subdirectory; further arguments
# (EXCLUDE_FROM_ALL) go to each add_subdirectory.
function(orvane_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${root}
       ${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${root}/${dir} ${PROJECT_BINARY_DIR}/${root}/${dir} ${ARGN})
  endforeach()
endfunction()

# orvane_generator(<name> SOURCES ... [LIBS ...]): a program the build runs to make files it
# compiles or places. A build given ORVANE_GENERATOR_BUILD (the folder of a build without
# sanitizers: scripts/test gives its normal build to the sanitizer builds) runs that build's
# program of the same name instead of making its own: the generators' output does not depend on
# the sanitizers, and making them again cost each sanitizer build minutes.
function(orvane_generator name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(ORVANE_GENERATOR_BUILD)
    file(RELATIVE_PATH folder ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    set(program ${ORVANE_GENERATOR_BUILD}/${folder}/${name})
    if(NOT EXISTS ${program})
      message(FATAL_ERROR "ORVANE_GENERATOR_BUILD: ${program} is not built; build ${ORVANE_GENERATOR_BUILD} first")
    endif()
    add_executable(${name} IMPORTED)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${program})
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  orvane_warnings(${name})
endfunction()

# orvane_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included as "<folder>/<file>.h" from src/.
function(orvane_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  orvane_warnings(${name})
endfunction()

# orvane_separately(<files>): these files of the calling folder compile one by one, outside the
# unity batches: each holds a file-local name that another file of its target also uses, gives a
# class a member of a file-local type (which GCC warns of inside a batch), or includes Xlib, whose
# macros (None, Bool, Status, ...) break names in the headers after it.
function(orvane_separately)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# orvane_test_program(<target>): a test program is compiled without variable tracking and linked
# with lld where it is installed. Its variables keep their debugging information, with less exact
# locations in optimised code; a test file with GoogleTest's macros compiled at -O2 -g in two thirds
# of the time with it, and lld linked a test program in a third of the time of the default linker.
function(orvane_test_program target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-var-tracking)
  endif()
  if(ORVANE_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
endfunction()

# orvane_test(<area> SOURCES ... [DEPS ...] [THREADS] [DISPLAY] [TIMEOUT s])
# One GoogleTest program; each case becomes a CTest test named "<area>.<Suite>.<Case>",
# so `ctest -R '^<area>\.'` runs one area. THREADS marks the tests the thread-sanitizer
# build runs (it builds no others). DISPLAY marks tests that need an X server; the
# address-sanitizer run leaves them out, so that build makes their programs only when asked by
# name (`cmake --build build-asan --target test_<area>`) and lists their tests once made.
function(orvane_test area)
  cmake_parse_arguments(A "THREADS;DISPLAY" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(ORVANE_TSAN AND NOT A_THREADS)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(labels ${area})
  if(A_THREADS)
    list(APPEND labels threads)
  endif()
  if(A_DISPLAY)
    list(APPEND labels display)
  endif()
  # Test discovery re-splits its properties at every ";", so a label list would keep only its first
  # label: the labels travel as one comma-joined label, which `ctest -L threads` / `-LE display`
  # (regular expressions) still match.
  string(REPLACE ";" "," labels_joined "${labels}")
  # Tests on the one X server share its pointer and keyboard: they run one at a time.
  set(lock "")
  if(A_DISPLAY)
    set(lock RESOURCE_LOCK x_display)
  endif()
  set(on_demand OFF)
  if(ORVANE_SANITIZE AND A_DISPLAY)
    set(on_demand ON)
  endif()
  add_executable(test_${area} ${A_SOURCES})
  target_include_directories(test_${area} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${area} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(test_${area} PRIVATE
    ORVANE_FIXTURES_DIR="${ORVANE_FIXTURES_DIR}"
    ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  orvane_warnings(test_${area})
  orvane_test_program(test_${area})
  orvane_discover_tests(test_${area} ${area} ${on_demand}
    PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "${labels_joined}" ${lock})
endfunction()

# orvane_discover_tests(<target> <area> <on demand> PROPERTIES ...): each GoogleTest case of the
# program becomes "<area>.<Suite>.<Case>". An on-demand program is left out of `all`, and its
# cases are listed only once it exists: a program not made would otherwise stand in the list as a
# failing "<target>_NOT_BUILT" test.
function(orvane_discover_tests target area on_demand)
  gtest_discover_tests(${target}
    TEST_PREFIX "${area}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${ARGN})
  if(NOT on_demand)
    return()
  endif()
  set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  get_property(listings DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  list(POP_BACK listings listing)
  set(guarded ${CMAKE_CURRENT_BINARY_DIR}/${target}_when_made.cmake)
  file(GENERATE OUTPUT ${guarded}
       CONTENT "if(EXISTS \"$<TARGET_FILE:${target}>\")\n  include(\"${listing}\")\nendif()\n")
  set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES ${listings} ${guarded})
endfunction()

# orvane_bench(<name> SOURCES ... [DEPS ...]): a Google Benchmark program, never run by CTest.
function(orvane_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${A_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_${name} PRIVATE ORVANE_FIXTURES_DIR="${ORVANE_FIXTURES_DIR}")
  orvane_warnings(bench_${name})
endfunction()

# orvane_embed_file(<out.cpp> <function> <file>): writes a source that defines
# `std::string_view orvane::<function>()`, answering the file's bytes; an empty <file> gives the
# empty view. Changing the file re-runs the configuration.
function(orvane_embed_file out function file)
  set(bytes "")
  if(file)
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "orvane_embed_file: ${file} does not exist")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  endif()
  file(CONFIGURE OUTPUT "${out}" CONTENT "// Generated by orvane_embed_file from \"${file}\".
#include <string_view>

namespace orvane {
namespace {
// One byte more than the file, so an empty file still makes an array.
const unsigned char kBytes[] = {${bytes}0};
}  // namespace

std::string_view ${function}() {
    return {reinterpret_cast<const char*>(kBytes), sizeof(kBytes) - 1};
}

}  // namespace orvane
")
endfunction()

# orvane_e2e_test(<area> SOURCES ... [DEPS ...] [TIMEOUT s] [SANITIZED]): end-to-end tests of the
# real program (tests/e2e/README.md), linked with the harness. Every case starts an X server of its
# own, so they need no shared display and no lock. Labels <area>, e2e and display: the
# address-sanitizer run of scripts/test leaves them out with the other display tests, and that build
# makes them only when asked by name. SANITIZED tests run there too, against the program built with
# the sanitizers (the harness fails a case on any sanitizer report of the program): in that build
# they go without the display label. Screenshots go to the test's build folder
# (ORVANE_SCREENSHOT_DIR).
function(orvane_e2e_test area)
  cmake_parse_arguments(A "SANITIZED" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(ORVANE_TSAN OR NOT TARGET orvane)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set(labels "${area},e2e,display")
  set(on_demand OFF)
  if(ORVANE_SANITIZE AND A_SANITIZED)
    set(labels "${area},e2e")
  elseif(ORVANE_SANITIZE)
    set(on_demand ON)
  endif()
  add_executable(test_${area} ${A_SOURCES})
  target_include_directories(test_${area} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${area} PRIVATE e2e_support ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
                                             Threads::Threads)
  target_compile_definitions(test_${area} PRIVATE
    ORVANE_SCREENSHOT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    ORVANE_FIXTURES_DIR="${ORVANE_FIXTURES_DIR}"
    ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(test_${area} orvane)
  orvane_warnings(test_${area})
  orvane_test_program(test_${area})
  orvane_discover_tests(test_${area} ${area} ${on_demand} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "${labels}")
endfunction()

# orvane_startup_link_order(<target>): the program (and the toolkit's start benchmark, which starts
# as it does) names first the libraries most symbols bound at start-up come from, most first: C,
# GLib and GObject, then X11, HarfBuzz, libmount (GIO's), Pango, libpng, FreeType, Cairo, pixman,
# fontconfig, libselinux and libblkid (GIO's) and xcb. The dynamic linker looks each symbol up in
# the program's libraries in the order the program names them, breadth first; in the linker's own
# order each lookup of a C or GLib symbol first asked some fifteen other libraries (0.35 ms of every
# start), and one of libmount's own symbols over thirty (another ~0.13 ms in all). No library is
# added: each is loaded anyway, and none of them defines a symbol another defines before it. Those
# not named by their development files are named by their file.
function(orvane_startup_link_order target)
  # A sanitizer's runtime must come first of all.
  if(ORVANE_SANITIZE OR ORVANE_TSAN OR ORVANE_FUZZ)
    return()
  endif()
  target_link_options(${target} PRIVATE
    "LINKER:--push-state,--no-as-needed,-lc,-lglib-2.0,-lgobject-2.0,-lX11,-l:libharfbuzz.so.0,-l:libmount.so.1,-lpango-1.0,-lpng16,-l:libfreetype.so.6,-lcairo,-lpixman-1,-lfontconfig,-l:libselinux.so.1,-l:libblkid.so.1,-l:libxcb.so.1,--pop-state")
  orvane_static_cxx_runtime(${target})
endfunction()

# orvane_static_cxx_runtime(<target>): the C++ runtime (libstdc++, libgcc) is linked into the target
# instead of loaded beside it. Loading libstdc++.so binds some 1,700 of its own symbols at every
# start, about 0.5 ms on one core, for the few hundred functions the program takes from it. The
# runtime module links it too, or loading the module would bring the shared library back. Each copy
# stays private to its file (neither exports it) and the module's interface is C. Sanitizer builds
# keep the shared runtime their own runtimes expect.
function(orvane_static_cxx_runtime target)
  if(ORVANE_SANITIZE OR ORVANE_TSAN OR ORVANE_FUZZ)
    return()
  endif()
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
endfunction()

# orvane_library_file(<out var> <library path>): the file name a library loaded on first use is
# opened by, the one the library itself names (its SONAME): its headers do not say it.
function(orvane_library_file out library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE headers)
  if(NOT headers MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "cannot read the SONAME of ${library}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
