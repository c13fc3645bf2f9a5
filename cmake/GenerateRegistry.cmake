# Joins the libraries' lists into the program's registry (see cmake/Registry.cmake):
#   cmake -DSOURCE_DIR=<tree> -DOUT_DIR=<folder> -DFOLDERS=<a,b,...> -P GenerateRegistry.cmake
# FOLDERS are the libraries' folders relative to the tree, in the order of their texts in
# the string pool. Any fault in a list stops the build with the list and line it is on.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" FOLDERS "${FOLDERS}")

# The entries of the list at `path`, lines `macro(name, argument)`: their names and their
# arguments (matching `argument`), in order. Blank lines and comments are skipped; any
# other line stops the build.
function(read_list path macro argument outNames outArguments)
  set(names "")
  set(arguments "")
  if(EXISTS ${path})
    file(STRINGS ${path} lines REGEX "^[ \t]*[^ \t/]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^${macro}\\(([A-Za-z0-9_]+), *(${argument})\\)$")
        message(FATAL_ERROR "${path}: not a list line: ${line}")
      endif()
      list(APPEND names ${CMAKE_MATCH_1})
      list(APPEND arguments ${CMAKE_MATCH_2})
    endforeach()
  endif()
  set(${outNames} "${names}" PARENT_SCOPE)
  set(${outArguments} "${arguments}" PARENT_SCOPE)
endfunction()

# Stops the build unless `key` sorts after `previous`, the key of the entry before.
function(require_order path previous key entry order)
  if(NOT previous STREQUAL "" AND NOT previous STRLESS key)
    message(FATAL_ERROR "${path}: ${entry} is out of ${order}")
  endif()
endfunction()

# Stops the build with the message (its parts joined) when `variable` is already set.
function(require_unused variable)
  if(DEFINED ${variable})
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
  endif()
endfunction()

# A class's full name reads '_' as '.'; a space sorts before every name character, so a
# name sorts before the longer names it begins.
function(full_name_key name out)
  string(REPLACE "_" "." key "${name}")
  set(${out} "${key} " PARENT_SCOPE)
endfunction()

# A rank N or N.F (F of up to three digits) as a zero-padded key that sorts as the number.
function(rank_key path rank out)
  if(NOT rank MATCHES "^([0-9]+)(\\.([0-9][0-9]?[0-9]?))?$")
    message(FATAL_ERROR "${path}: the rank ${rank} is not a number N or N.F")
  endif()
  set(whole ${CMAKE_MATCH_1})
  string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 fraction)
  math(EXPR value "${whole} * 1000 + 1${fraction} - 1000")
  string(LENGTH "${value}" digits)
  math(EXPR pad "12 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(${out} "${zeros}${value}" PARENT_SCOPE)
endfunction()

set(classKeys "")
set(initKeys "")
set(stringIncludes "")
foreach(folder IN LISTS FOLDERS)
  set(dir ${SOURCE_DIR}/${folder})

  # Classes: sorted within the list, each listed by one library only.
  read_list(${dir}/Classes.def OVIX_CLASS_ENTRY "[A-Za-z0-9_]+" names bases)
  set(previous "")
  foreach(name base IN ZIP_LISTS names bases)
    full_name_key(${name} key)
    require_unused(CLASS_IN_${name} "${dir}/Classes.def: ${name} is listed twice (also in "
                   "${CLASS_IN_${name}}/Classes.def)")
    require_order(${dir}/Classes.def "${previous}" "${key}" "OVIX_CLASS_ENTRY(${name}, ${base})"
                  "order: the list is sorted by full name (the class name with '_' read as '.')")
    set(previous "${key}")
    set(CLASS_IN_${name} ${folder})
    set(BASE_OF_${name} ${base})
    list(APPEND classKeys "${key}${name}")
  endforeach()

  # Initialisers: of the library's own classes, in rank order within the list.
  read_list(${dir}/Inits.def OVIX_INIT "[0-9.]+" names ranks)
  set(previous "")
  foreach(name rank IN ZIP_LISTS names ranks)
    rank_key(${dir}/Inits.def ${rank} key)
    if(NOT CLASS_IN_${name} STREQUAL folder)
      message(FATAL_ERROR "${dir}/Inits.def: ${name} is not a class of this library's "
                          "Classes.def")
    endif()
    require_unused(INIT_AT_${key} "${dir}/Inits.def: ${name} takes the rank ${rank} of "
                   "${INIT_AT_${key}}: ranks are unique")
    require_order(${dir}/Inits.def "${previous}" "${key}" "OVIX_INIT(${name}, ${rank})"
                  "rank order")
    set(previous ${key})
    set(INIT_AT_${key} ${name})
    list(APPEND initKeys "${key} OVIX_INIT(${name}, ${rank})")
  endforeach()

  if(EXISTS ${dir}/StringConstants.def)
    string(APPEND stringIncludes "#include \"${folder}/StringConstants.def\"\n")
  endif()
endforeach()

# Every base is a listed class; the root's base is the object header.
foreach(entry IN LISTS classKeys)
  string(REGEX MATCH "[^ ]+$" name "${entry}")
  set(base ${BASE_OF_${name}})
  if(NOT base STREQUAL "Object" AND NOT DEFINED CLASS_IN_${base})
    message(FATAL_ERROR "${SOURCE_DIR}/${CLASS_IN_${name}}/Classes.def: the base ${base} of "
                        "${name} is in no library's Classes.def")
  endif()
endforeach()

set(banner "// Written by the build from every library's lists (cmake/GenerateRegistry.cmake).\n")
list(SORT classKeys)
set(classList "${banner}")
foreach(entry IN LISTS classKeys)
  string(REGEX MATCH "[^ ]+$" name "${entry}")
  string(APPEND classList "OVIX_CLASS_ENTRY(${name}, ${BASE_OF_${name}})\n")
endforeach()
list(SORT initKeys)
set(initOrder "${banner}")
foreach(entry IN LISTS initKeys)
  string(REGEX REPLACE "^[0-9]+ " "" line "${entry}")
  string(APPEND initOrder "${line}\n")
endforeach()

# Each file is replaced only when its contents change, so that nothing recompiles for a
# list edit that leaves it as it was.
function(write_if_changed path contents)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL contents)
      return()
    endif()
  endif()
  file(WRITE ${path} "${contents}")
endfunction()
write_if_changed(${OUT_DIR}/ClassList.def "${classList}")
write_if_changed(${OUT_DIR}/InitOrder.def "${initOrder}")
write_if_changed(${OUT_DIR}/AllStrings.def "${banner}${stringIncludes}")
