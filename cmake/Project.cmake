# Shared compiler settings and dependency look-ups for every target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)

add_library(uydict_warnings INTERFACE)
target_compile_options(uydict_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
  -Wconversion -Wsign-conversion -Wnull-dereference -Wdouble-promotion -Wformat=2
  -Wimplicit-fallthrough)
if(UYDICT_WERROR)
  target_compile_options(uydict_warnings INTERFACE -Werror)
endif()

if(UYDICT_FUZZ)
  # Every library gets coverage instrumentation; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(UYDICT_SANITIZE)
  add_compile_options(-fsanitize=${UYDICT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${UYDICT_SANITIZE})
  # GCC's flow analysis sees ThreadSanitizer's instrumentation as reads of uninitialised string
  # members (false positives that -Werror would make fatal); the other builds keep the warning.
  if(UYDICT_SANITIZE MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

# A backtrace and a sanitizer's or the fuzzer's report read only the line tables of the debugging
# information; the rest of it (types, variables) serves a debugger, and takes about a quarter of
# the compiler's time. The sanitizer and fuzz trees and CI (./uydict under CI=true) keep line
# tables only.
option(UYDICT_LINE_TABLES_ONLY "Debugging information: line tables only" OFF)
if(UYDICT_LINE_TABLES_ONLY OR UYDICT_SANITIZE OR UYDICT_FUZZ)
  add_compile_options(-g1)
endif()

# The standard headers every folder's sources parse, parsed once per library and test program.
set(UYDICT_COMMON_HEADERS <algorithm> <chrono> <cstdint> <functional> <map> <memory> <mutex>
  <optional> <string> <string_view> <utility> <vector>)

# The tests' own code (the test programs and their support libraries) is compiled for a quick
# build: without optimisation and with line tables only, which is all a backtrace or a
# sanitizer's report reads; the code under test keeps the build type's flags. A Release tree (the
# benchmarks, which time the test harness's code too) compiles it as it compiles the rest.
function(uydict_test_code target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O0 -g1)
  endif()
endfunction()

# The bundle folder and the word lists of this tree, or of the tree it shares them with. The
# generated data is the same in every tree (the sanitizer and fuzz trees differ only in how the
# code is compiled), so CI makes it once.
if(UYDICT_SHARED_TREE)
  set(UYDICT_BUNDLE_DIR ${UYDICT_SHARED_TREE}/bin/bundle)
  set(UYDICT_BUNDLE_WORDLISTS_DIR ${UYDICT_SHARED_TREE}/bundle/wordlists)
  foreach(f IN ITEMS ${UYDICT_BUNDLE_DIR}/Info.json ${UYDICT_BUNDLE_DIR}/Fonts/UydictText.ttf
                     ${UYDICT_BUNDLE_WORDLISTS_DIR}/en_en.tsv)
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "UYDICT_SHARED_TREE: ${f} is missing; build that tree first")
    endif()
  endforeach()
else()
  set(UYDICT_BUNDLE_DIR ${CMAKE_BINARY_DIR}/bin/bundle)
  set(UYDICT_BUNDLE_WORDLISTS_DIR ${CMAKE_BINARY_DIR}/bundle/wordlists)
endif()
include(${PROJECT_SOURCE_DIR}/bundle/BundleFiles.cmake)

# uydict_library(name SOURCES ... DEPENDS ...): one library per folder, includes rooted at the top.
function(uydict_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_precompile_headers(${name} PRIVATE ${UYDICT_COMMON_HEADERS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE uydict_warnings)
endfunction()

# uydict_test(name SOURCES ... DEPENDS ... [TIMEOUT seconds]): one GoogleTest binary per area,
# each of its tests registered in CTest under the label `name` and with a time limit of its own, so that a test that hangs
# fails within seconds as itself instead of holding the run until its overall limit. The default
# leaves room for the sanitizer builds, which run several times slower.
set(UYDICT_TEST_TIMEOUT 60 CACHE STRING "Seconds each test may take before CTest stops it")
option(UYDICT_UNITY_TESTS "Compile each test program's sources a few to a unit" ON)
function(uydict_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${UYDICT_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main
    GTest::gmock uydict_warnings)
  uydict_test_code(${name})
  # The test framework's headers are most of what each test source parses; and most of what is
  # left is the toolkit's headers and the templates both instantiate, which the sources of one
  # unit share (so a test file's helpers in its anonymous namespace need names of their own).
  target_precompile_headers(${name} PRIVATE ${UYDICT_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${UYDICT_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 8)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "UYDICT_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" TIMEOUT ${ARG_TIMEOUT}
               LABELS ${name})
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt: bench/ and fuzz/ hold one
# folder per area, and an area that is not there yet is simply absent.
function(uydict_add_area_subdirectories)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d IN LISTS dirs)
    if(IS_DIRECTORY ${d} AND EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()
