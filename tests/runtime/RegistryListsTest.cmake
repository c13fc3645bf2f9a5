# The build's joining of the libraries' lists into the registry the runtime compiles
# (cmake/GenerateRegistry.cmake), on the lists of two small libraries `a` and `b`:
#   cmake -DGENERATOR=<script> -DWORK_DIR=<scratch folder> -P RegistryListsTest.cmake
# The joined lists come out in full-name and rank order, and each fault in a list stops
# the build with a message that names it.
cmake_minimum_required(VERSION 3.25)

# The lists of `a` and `b` (A_CLASSES, A_INITS, A_STRINGS, B_...), joined in that order.
function(join_lists out_result out_message)
  file(REMOVE_RECURSE ${WORK_DIR})
  foreach(lib a b)
    string(TOUPPER ${lib} L)
    foreach(kind Classes Inits Strings)
      string(TOUPPER ${kind} K)
      set(file ${kind})
      if(kind STREQUAL "Strings")
        set(file StringConstants)
      endif()
      if(DEFINED ${L}_${K})
        file(WRITE ${WORK_DIR}/src/${lib}/${file}.def "// The ${kind} of ${lib}.\n\n${${L}_${K}}")
      endif()
    endforeach()
  endforeach()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/src -DOUT_DIR=${WORK_DIR}/out
            -DFOLDERS=a,b -P ${GENERATOR}
    RESULT_VARIABLE result ERROR_VARIABLE message OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " message "${message}")  # CMake wraps its messages
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_message} "${message}" PARENT_SCOPE)
endfunction()

# The lines of a joined list, without its banner.
function(joined_lines file out)
  file(STRINGS ${WORK_DIR}/out/${file} lines REGEX "^[^/]")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(expect_fault what expected)
  join_lists(result message)
  if(result EQUAL 0 OR NOT message MATCHES "${expected}")
    message(SEND_ERROR "${what}: the join should fail with \"${expected}\"; "
                       "it ended with ${result}: ${message}")
  endif()
endfunction()

# Two libraries whose classes interleave in full-name order ('_' read as '.', so
# ovix_net_Peer comes before ovix_netQueue) and whose ranks interleave as numbers (10
# after 3.5, 3.25 before 3.5).
set(A_CLASSES "OVIX_CLASS_ENTRY(java_lang_Object, Object)
OVIX_CLASS_ENTRY(ovix_Widget, java_lang_Object)
OVIX_CLASS_ENTRY(ovix_net_Peer, java_lang_Object)
OVIX_CLASS_ENTRY(ovix_netQueue, ovix_net_Peer)
")
set(A_INITS "OVIX_INIT(ovix_Widget, 2)\nOVIX_INIT(ovix_net_Peer, 10)\n")
set(A_STRINGS "OVIX_STRING(aText, u\"a; (b)\")\n")
set(B_CLASSES "OVIX_CLASS_ENTRY(game_Unit, ovix_Widget)
OVIX_CLASS_ENTRY(game_UnitCondition, game_Unit)
OVIX_CLASS_ENTRY(ovix_Zone, java_lang_Object)
")
set(B_INITS "OVIX_INIT(game_Unit, 3)
OVIX_INIT(game_UnitCondition, 3.25)
OVIX_INIT(ovix_Zone, 3.5)
")

join_lists(result message)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the lists of a and b should join: ${message}")
endif()
joined_lines(ClassList.def classes)
set(expected
    "OVIX_CLASS_ENTRY(game_Unit, ovix_Widget)"
    "OVIX_CLASS_ENTRY(game_UnitCondition, game_Unit)"
    "OVIX_CLASS_ENTRY(java_lang_Object, Object)"
    "OVIX_CLASS_ENTRY(ovix_Widget, java_lang_Object)"
    "OVIX_CLASS_ENTRY(ovix_Zone, java_lang_Object)"
    "OVIX_CLASS_ENTRY(ovix_net_Peer, java_lang_Object)"
    "OVIX_CLASS_ENTRY(ovix_netQueue, ovix_net_Peer)")
if(NOT classes STREQUAL expected)
  message(SEND_ERROR "joined classes:\n  ${classes}\nexpected:\n  ${expected}")
endif()
joined_lines(InitOrder.def inits)
set(expected "OVIX_INIT(ovix_Widget, 2)" "OVIX_INIT(game_Unit, 3)"
    "OVIX_INIT(game_UnitCondition, 3.25)" "OVIX_INIT(ovix_Zone, 3.5)"
    "OVIX_INIT(ovix_net_Peer, 10)")
if(NOT inits STREQUAL expected)
  message(SEND_ERROR "joined initialisers:\n  ${inits}\nexpected:\n  ${expected}")
endif()
# Only `a` has texts: its list alone is included.
joined_lines(AllStrings.def strings)
if(NOT strings STREQUAL "#include \"a/StringConstants.def\"")
  message(SEND_ERROR "joined texts: ${strings}")
endif()

block()
  string(REPLACE "OVIX_CLASS_ENTRY(game_UnitCondition, game_Unit)\n" "" B_CLASSES "${B_CLASSES}")
  string(PREPEND B_CLASSES "OVIX_CLASS_ENTRY(game_UnitCondition, game_Unit)\n")
  string(REPLACE "OVIX_INIT(game_UnitCondition, 3.25)\n" "" B_INITS "${B_INITS}")
  expect_fault("a class before one it follows" "game_Unit, ovix_Widget\\) is out of order")
endblock()
block()
  # Sorted as plain text, '_' would come after 'Q'.
  set(A_CLASSES "OVIX_CLASS_ENTRY(java_lang_Object, Object)
OVIX_CLASS_ENTRY(ovix_Widget, java_lang_Object)
OVIX_CLASS_ENTRY(ovix_netQueue, ovix_net_Peer)
OVIX_CLASS_ENTRY(ovix_net_Peer, java_lang_Object)
")
  expect_fault("a class sorted by its identifier"
               "ovix_net_Peer, java_lang_Object\\) is out of order")
endblock()
block()
  string(APPEND B_CLASSES "OVIX_CLASS_ENTRY(ovix_net_Peer, java_lang_Object)\n")
  expect_fault("a class in two libraries" "ovix_net_Peer is listed twice \\(also in a/")
endblock()
block()
  string(REPLACE "game_Unit, ovix_Widget" "game_Unit, ovix_Gadget" B_CLASSES "${B_CLASSES}")
  expect_fault("a base no list names" "the base ovix_Gadget of game_Unit is in no library")
endblock()
block()
  string(REPLACE "OVIX_INIT(game_Unit, 3)" "OVIX_INIT(game_Unit, 2)" B_INITS "${B_INITS}")
  expect_fault("a rank taken twice" "game_Unit takes the rank 2 of ovix_Widget")
endblock()
block()
  set(B_INITS "OVIX_INIT(game_Unit, 3)
OVIX_INIT(ovix_Zone, 3.5)
OVIX_INIT(game_UnitCondition, 3.25)
")
  expect_fault("initialisers out of rank order" "game_UnitCondition, 3.25\\) is out of rank order")
endblock()
block()
  string(APPEND B_INITS "OVIX_INIT(ovix_netQueue, 11)\n")
  expect_fault("another library's initialiser" "ovix_netQueue is not a class of this library")
endblock()
block()
  string(REPLACE "3.25" "3.2.5" B_INITS "${B_INITS}")
  expect_fault("a rank that is not a number" "the rank 3.2.5 is not a number")
endblock()
block()
  string(APPEND A_CLASSES "OVIX_CLASS_ENTRY(ovix_nextThing)\n")
  expect_fault("a malformed line" "not a list line: OVIX_CLASS_ENTRY\\(ovix_nextThing\\)")
endblock()
