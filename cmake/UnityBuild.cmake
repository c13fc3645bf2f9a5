# Unity batches: each target's sources compiled a few at a time, so that the headers they
# share (GoogleTest, the runtime's) are read once a batch. Most of a cold build went to
# reading them again for every file; batches of eight still rebuild little after a change.
#
# The batches are ours rather than CMake's: CMake's include each file by its absolute
# path, so a batch read differently in every checkout and the compiler cache matched it
# only after running the preprocessor over it (a third of a second a batch, in every
# build of a fresh clone). Ours include each file by its path from the tree's top, found
# through the tree's include folder, and read the same in any checkout.

set(OVIX_UNITY_BATCH_SIZE 8)

# Called once, after every target is defined: each target of the tree with two or more
# C++ sources of the tree compiles them in batches, in the order it lists them. Generated
# sources (the build-path sources) and those marked SKIP_UNITY_BUILD_INCLUSION compile
# on their own.
function(ovix_unity_build)
  ovix_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    set(batched "")
    set(kept "")
    foreach(source IN LISTS sources)
      set(path "")
      if(source MATCHES "\\.(cpp|cc|cxx)$" AND NOT source MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} NORMALIZE OUTPUT_VARIABLE path)
        get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE inTree)
        if(skip OR generated OR NOT inTree)
          set(path "")
        endif()
      endif()
      if(path)
        list(APPEND batched ${path})
      else()
        list(APPEND kept ${source})
      endif()
    endforeach()
    list(LENGTH batched count)
    if(count LESS 2)
      continue()
    endif()
    get_target_property(binaryDir ${target} BINARY_DIR)
    math(EXPR last "(${count} - 1) / ${OVIX_UNITY_BATCH_SIZE}")
    foreach(index RANGE ${last})
      math(EXPR first "${index} * ${OVIX_UNITY_BATCH_SIZE}")
      list(SUBLIST batched ${first} ${OVIX_UNITY_BATCH_SIZE} batch)
      set(body "// Written by the build (cmake/UnityBuild.cmake): one batch of ${target}'s sources.\n")
      foreach(path IN LISTS batch)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
        string(APPEND body "#include \"${relative}\"\n")
      endforeach()
      set(out ${binaryDir}/unity/${target}_${index}.cxx)
      file(GENERATE OUTPUT ${out} CONTENT "${body}")
      set_source_files_properties(${out} TARGET_DIRECTORY ${target} PROPERTIES GENERATED ON)
      list(APPEND kept ${out})
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  endforeach()
endfunction()
