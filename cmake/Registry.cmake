# The program's registry of classes, static initialisers and string constants. Each
# library keeps its own lists beside its sources: Classes.def (its classes with their
# bases, sorted by full name), Inits.def (its initialisers that do work, with their ranks
# in the program-wide order) and StringConstants.def (its texts); a library without a
# list of some kind leaves that file out. The build joins them into the lists that the
# runtime's class registry and string-constant table compile, in the build tree
# (generated/registry/ClassList.def, InitOrder.def and AllStrings.def), and checks them
# on the way (cmake/GenerateRegistry.cmake). So the runtime names nothing of the
# libraries above it, and a new class edits only its own library's files.

# Called in a library's folder: its lists join the registry. Texts take their place in
# the string pool in the order of the calls (the order the folders are added).
function(ovix_library_lists)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY OVIX_REGISTRY_FOLDERS ${folder})
endfunction()

# Called once, after every library's folder: the build step that writes the joined lists
# before the runtime compiles.
function(ovix_generate_registry)
  get_property(folders GLOBAL PROPERTY OVIX_REGISTRY_FOLDERS)
  set(out ${PROJECT_BINARY_DIR}/generated/registry)
  set(lists "")
  foreach(folder IN LISTS folders)
    # Globbed so that a library's first list of a kind joins without a manual reconfigure.
    file(GLOB found CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/Classes.def
         ${PROJECT_SOURCE_DIR}/${folder}/Inits.def
         ${PROJECT_SOURCE_DIR}/${folder}/StringConstants.def)
    list(APPEND lists ${found})
  endforeach()
  string(REPLACE ";" "," folderArg "${folders}")
  set(script ${PROJECT_SOURCE_DIR}/cmake/GenerateRegistry.cmake)
  # The joined lists are rewritten only when they change, so that an edit that leaves
  # them as they were recompiles nothing; the stamp tells the build the step ran.
  add_custom_command(
    OUTPUT ${out}/lists.stamp
    BYPRODUCTS ${out}/ClassList.def ${out}/InitOrder.def ${out}/AllStrings.def
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT_DIR=${out}
            -DFOLDERS=${folderArg} -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}/lists.stamp
    DEPENDS ${script} ${lists}
    COMMENT "Joining the libraries' class, initialiser and text lists"
    VERBATIM)
  add_custom_target(ovix_registry DEPENDS ${out}/lists.stamp)
  add_dependencies(ovix_runtime ovix_registry)
  target_include_directories(ovix_runtime PUBLIC ${PROJECT_BINARY_DIR}/generated)
endfunction()
