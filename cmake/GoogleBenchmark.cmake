# Google Benchmark's library, compiled from its source (scripts/benchmark-source.sh takes
# Debian's) by a target of our own rather than by its own CMake project: that project
# runs some forty compile-and-run checks of the compiler (most of the Release
# configuration's time), whose answers are known for GCC and Clang on Linux. The result
# is the library its project builds: the same sources, definitions and language level.
#
# ovix_add_google_benchmark(source-folder): defines benchmark::benchmark.
function(ovix_add_google_benchmark source)
  if(NOT EXISTS ${source}/include/benchmark/benchmark.h OR NOT EXISTS ${source}/src/benchmark.cc)
    message(FATAL_ERROR "OVIX_BENCHMARK_SOURCE=${source} holds no Google Benchmark source")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${source}/src/*.cc)
  list(FILTER sources EXCLUDE REGEX "/benchmark_main\\.cc$")
  add_library(ovix_google_benchmark STATIC ${sources})
  add_library(benchmark::benchmark ALIAS ovix_google_benchmark)
  target_include_directories(ovix_google_benchmark SYSTEM PUBLIC ${source}/include)
  target_include_directories(ovix_google_benchmark PRIVATE ${source}/src)
  target_compile_definitions(ovix_google_benchmark PUBLIC BENCHMARK_STATIC_DEFINE
                             PRIVATE HAVE_STD_REGEX HAVE_POSIX_REGEX HAVE_STEADY_CLOCK)
  # Its own warnings and language level, not the project's: it is not our code.
  set_target_properties(ovix_google_benchmark PROPERTIES
    COMPILE_OPTIONS "-fwrapv;-ffp-contract=off"
    CXX_STANDARD 11
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  find_package(Threads REQUIRED)
  target_link_libraries(ovix_google_benchmark PRIVATE Threads::Threads)
endfunction()
