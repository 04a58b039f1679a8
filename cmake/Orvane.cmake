# Helpers shared by every folder's CMakeLists.txt.

set(ORVANE_FIXTURES_DIR ${PROJECT_SOURCE_DIR}/tests/fixtures)

function(orvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

# Adds every CMakeLists.txt below `root` (in path order) as a subdirectory.
function(orvane_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${root}
       ${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${root}/${dir} ${PROJECT_BINARY_DIR}/${root}/${dir})
  endforeach()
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

# orvane_test(<area> SOURCES ... [DEPS ...] [THREADS] [DISPLAY] [TIMEOUT s])
# One GoogleTest program; each case becomes a CTest test named "<area>.<Suite>.<Case>",
# so `ctest -R '^<area>\.'` runs one area. THREADS marks the tests the thread-sanitizer
# build runs (it builds no others). DISPLAY marks tests that need an X server.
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
  add_executable(test_${area} ${A_SOURCES})
  target_include_directories(test_${area} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${area} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(test_${area} PRIVATE
    ORVANE_FIXTURES_DIR="${ORVANE_FIXTURES_DIR}"
    ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  orvane_warnings(test_${area})
  gtest_discover_tests(test_${area}
    TEST_PREFIX "${area}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "${labels_joined}" ${lock})
endfunction()

# orvane_bench(<name> SOURCES ... [DEPS ...]): a Google Benchmark program, never run by CTest.
function(orvane_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${A_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(bench_${name} PRIVATE ORVANE_FIXTURES_DIR="${ORVANE_FIXTURES_DIR}")
  orvane_warnings(bench_${name})
endfunction()
