# Build options shared by every target of the project.

option(OVIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(OVIX_TSAN "Build with ThreadSanitizer" OFF)
option(OVIX_BUILD_TESTS "Build the test programs" ON)
option(OVIX_BUILD_BENCHMARKS "Build the benchmark programs" ON)
option(OVIX_FUZZ "Build the libFuzzer programs (clang only)" OFF)
option(OVIX_UNITY_BUILD "Compile each target's sources in batches of a few files" ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# Most of a cold build is spent reading the same headers (GoogleTest, the runtime's) again
# for every file; batches of a few files read them once and still rebuild little after a
# change.
if(OVIX_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

find_program(OVIX_CCACHE ccache)
if(OVIX_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${OVIX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${OVIX_CCACHE})
endif()

# Integer arithmetic wraps as the system's conventions require, and float results
# must not change with contraction into fused multiply-adds.
add_compile_options(-Wall -Wextra -Werror -fwrapv -ffp-contract=off)

if(OVIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(OVIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The libFuzzer programs need clang: configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in every library; only the fuzz programs link its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(OVIX_TSAN)
  if(OVIX_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer does not combine with AddressSanitizer: choose one")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# The sanitized and the thread-checked builds exist to run the tests, so they are built
# for the shortest build plus test run: the libraries under test optimised lightly, the
# test programs' own code (set-up and assertions, which runs little) not at all, and
# line tables only, which is what the sanitizers' reports need. With -O2 and full debug
# info the test programs took five times as long to compile, and their tests ran no
# faster: starting a process costs them more than their own code.
if(OVIX_SANITIZE OR OVIX_TSAN)
  add_compile_options(-O1 -g1)
endif()

# ovix_add_library(name folder-sources...): one static library per subsystem folder.
function(ovix_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# ovix_add_test(name LABEL label SOURCES ... LIBS ...): one GoogleTest program whose
# tests carry the CTest label of the folder they test.
function(ovix_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ovix_test_main GTest::gtest GTest::gmock)
  if(OVIX_SANITIZE OR OVIX_TSAN)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT 120 ${T_PROPERTIES})
endfunction()
