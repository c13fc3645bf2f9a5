# The layers of the tree: the runtime, the engine and the game link no target of the
# platform, directly or through another target; the platform implements the seams that
# the engine declares. Checked when the build is configured, so that no configuration
# builds a tree that breaks them (scripts/check-layers.sh checks the includes).

# Every target defined in `dir` and the folders below it.
function(ovix_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    ovix_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The folder of the tree that holds a target's CMakeLists.txt ("runtime", "engine", ...).
function(ovix_layer_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX MATCH "^[^/]+" top "${rel}")
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

function(ovix_check_layers)
  ovix_targets_below(${PROJECT_SOURCE_DIR} all)
  foreach(target IN LISTS all)
    ovix_layer_of(${target} layer)
    if(NOT layer MATCHES "^(runtime|engine|game)$")
      continue()
    endif()
    # Walk what the target links, and what those link in turn.
    set(queue ${target})
    set(seen "")
    while(queue)
      list(POP_FRONT queue current)
      get_target_property(direct ${current} LINK_LIBRARIES)
      get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
      foreach(dep IN LISTS direct interface)
        if(NOT TARGET "${dep}" OR dep IN_LIST seen)
          continue()
        endif()
        get_target_property(imported ${dep} IMPORTED)
        if(imported)
          continue()
        endif()
        list(APPEND seen ${dep})
        ovix_layer_of(${dep} depLayer)
        if(depLayer STREQUAL "platform")
          message(FATAL_ERROR "${target} (${layer}/) links the platform target ${dep} "
                              "through ${current}: declare the seam in the engine instead")
        endif()
        list(APPEND queue ${dep})
      endforeach()
    endwhile()
  endforeach()
endfunction()
