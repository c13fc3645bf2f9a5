# Build options shared by every target of the project.

option(OVIX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(OVIX_TSAN "Build with ThreadSanitizer" OFF)
option(OVIX_BUILD_TESTS "Build the test programs" ON)
option(OVIX_BUILD_BENCHMARKS "Build the benchmark programs" ON)
option(OVIX_FUZZ "Build the libFuzzer programs (clang only)" OFF)
option(OVIX_UNITY_BUILD "Compile each target's sources in batches of a few files" ON)
# The project's scripts and CI turn warnings into errors; a plain configure shows them
# without stopping, so that another compiler's version with a false positive of its own
# does not stop a build.
option(OVIX_WERROR "Treat compiler warnings as errors" OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# With every object from the compiler cache, a build is mostly linking the test programs,
# and LLVM's linker takes half GNU ld's time over them (with the sanitizers, with GCC
# and with Clang). Without it the compiler's default linker serves.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld OVIX_HAVE_LLD)
if(OVIX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

find_program(OVIX_CCACHE ccache)
if(OVIX_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${OVIX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${OVIX_CCACHE})
endif()
# Unity batches include their files by absolute path, so __FILE__ (in every test
# assertion) would name the checkout's folder: name files from the tree's top instead,
# and the compiler cache serves a checkout in any folder.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

set(OVIX_WARNINGS -Wall -Wextra)
if(OVIX_WERROR)
  list(APPEND OVIX_WARNINGS -Werror)
endif()
# Integer arithmetic wraps as the system's conventions require, and float results
# must not change with contraction into fused multiply-adds.
add_compile_options(${OVIX_WARNINGS} -fwrapv -ffp-contract=off)

if(OVIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Position-independent, an instrumented test program carries some 650,000 relocations
  # that the loader applies at every start, half of a small test's run; the tests start
  # a process each. Fixed addresses leave none. (Release builds stay position-independent.)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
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

# ovix_add_test(name LABEL label SOURCES ... LIBS ... [COST s] [SHARDS n] [CORES n]
# [PROPERTIES ...]): one GoogleTest program whose tests carry the CTest label of the folder
# they test. For scripts/test-whole.sh, which runs each program whole: COST, the seconds a
# whole run takes on two cores, starts the longest first; SHARDS splits a program of few
# but long tests into n processes; CORES, the cores that the whole games one of its
# processes runs keep busy (one each), keeps such programs together within the
# processor's cores.
function(ovix_add_test name)
  cmake_parse_arguments(T "" "LABEL;COST;SHARDS;CORES" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ovix_test_main GTest::gtest GTest::gmock)
  if(OVIX_SANITIZE OR OVIX_TSAN)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT 120 ${T_PROPERTIES})
  # What scripts/test-whole.sh needs to run the program whole as ctest runs its tests:
  # the program, its folder, then the environment its tests are given, a line each; a
  # resource the tests lock (a shared port) comes as OVIX_RESOURCE_LOCK=name, so that two
  # programs holding it never run at once there either; the cost, the shards and the cores
  # its games keep busy come as OVIX_COST, OVIX_SHARDS and OVIX_CORES.
  set(environment "")
  if(T_COST)
    string(APPEND environment "OVIX_COST=${T_COST}\n")
  endif()
  if(T_SHARDS)
    string(APPEND environment "OVIX_SHARDS=${T_SHARDS}\n")
  endif()
  if(T_CORES)
    string(APPEND environment "OVIX_CORES=${T_CORES}\n")
  endif()
  list(LENGTH T_PROPERTIES count)
  if(count GREATER 1)
    math(EXPR last "${count} - 2")
    foreach(i RANGE 0 ${last} 2)
      math(EXPR next "${i} + 1")
      list(GET T_PROPERTIES ${i} key)
      list(GET T_PROPERTIES ${next} value)
      if(key STREQUAL "ENVIRONMENT")
        string(APPEND environment "${value}\n")
      elseif(key STREQUAL "RESOURCE_LOCK")
        string(APPEND environment "OVIX_RESOURCE_LOCK=${value}\n")
      endif()
    endforeach()
  endif()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-programs/${name}
    CONTENT "$<TARGET_FILE:${name}>\n${CMAKE_CURRENT_BINARY_DIR}\n${environment}")
endfunction()

# Build-tree paths a program needs at run time (the demo bundle, the screenshot folder,
# programs it starts), as `ovix_build::<name>` in one small generated source of the
# target rather than on its compile lines: the compiler cache then shares every other
# object between checkouts in different folders. Arguments: pairs of name and value.
function(ovix_build_paths target)
  set(body "// Generated by CMake: paths of this build tree.\nnamespace ovix_build {\n")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name value)
    string(APPEND body "extern const char ${name}[];\nconst char ${name}[] = \"${value}\";\n")
  endwhile()
  string(APPEND body "}  // namespace ovix_build\n")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${out} CONTENT "${body}")
  target_sources(${target} PRIVATE ${out})
  set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
