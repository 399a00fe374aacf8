# Runs the simulated network: every node sends its messages onto one bus,
# a file of frames; then every node reads the whole bus, and its generated
# dispatcher hands the frames of the messages it receives to its handlers,
# which print the decoded values.
#
#   cmake -DNODES=<node>=<number>,... -DNODES_DIR=<dir of the node programs>
#         -DWORK_DIR=<dir> [-DEXPECTED=<file>] -P run_network.cmake
#
# NODES names the programs in the order they send, each with its node
# number (which the program has compiled in) for the transcript. Prints
# what happened; with EXPECTED, fails unless that is exactly the content
# of the file.
string(REPLACE "," ";" nodes "${NODES}")
set(NETWORK_NODES "")
foreach(entry IN LISTS nodes)
  string(REGEX REPLACE "=.*" "" node "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" ${node}_NODE_ID "${entry}")
  list(APPEND NETWORK_NODES "${node}")
endforeach()

function(run_node node mode)
  execute_process(COMMAND "${NODES_DIR}/${node}" ${mode} ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${node} ${mode}: status ${status}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(transcript "ID MASK DLC BYTES: identifier, buses (1 LEFT, 2 RIGHT, 3 both), data length code, payload\n")
set(bus "")
foreach(node IN LISTS NETWORK_NODES)
  run_node(${node} tx)
  string(APPEND transcript "${node} (node ${${node}_NODE_ID}) sends:\n${out}")
  string(APPEND bus "${out}")
endforeach()
file(WRITE "${WORK_DIR}/bus.txt" "${bus}")
foreach(node IN LISTS NETWORK_NODES)
  run_node(${node} rx INPUT_FILE "${WORK_DIR}/bus.txt")
  string(APPEND transcript "${node} (node ${${node}_NODE_ID}) receives:\n${out}")
endforeach()

file(WRITE "${WORK_DIR}/network.txt" "${transcript}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${WORK_DIR}/network.txt")
if(EXPECTED)
  file(READ "${EXPECTED}" expected)
  if(NOT transcript STREQUAL expected)
    message(FATAL_ERROR "the network printed other lines than ${EXPECTED}")
  endif()
endif()
