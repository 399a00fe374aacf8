# `make demo`: generates the C header and source of every node of the
# example network, and the Go file, into OUT; then prints what each node
# receives and transmits, as read back from its generated source.
#
#   cmake -DTAVRELGEN=<program> -DOUT=<dir> -P examples/demo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/network.cmake)

function(say)
  string(JOIN " " line ${ARGN})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${line}")
endfunction()

set(definitions "")
foreach(file IN LISTS NETWORK_DEFINITIONS)
  list(APPEND definitions "${CMAKE_CURRENT_LIST_DIR}/${file}")
endforeach()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# One run per node; the first also writes the Go file, which is the same
# for every node.
set(go "-goout;${OUT}/network.go")
foreach(node IN LISTS NETWORK_NODES)
  set(receive "")
  if(${node}_RECEIVE)
    string(JOIN "," names ${${node}_RECEIVE})
    set(receive -receive "${names}")
  endif()
  execute_process(
    COMMAND "${TAVRELGEN}" ${receive} -hout "${OUT}/${node}.h" -cout "${OUT}/${node}.c" ${go} ${definitions}
    OUTPUT_VARIABLE notes RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tavrelgen failed for node ${node} (status ${status}):\n${notes}")
  endif()
  if(go)
    set(go_notes "${notes}")
    set(go "")
  endif()
endforeach()

list(TRANSFORM NETWORK_DEFINITIONS PREPEND "examples/" OUTPUT_VARIABLE inputs)
say("demo: ${TAVRELGEN} wrote ${OUT}/ from ${inputs}")
foreach(node IN LISTS NETWORK_NODES)
  file(READ "${OUT}/${node}.c" source)
  string(REGEX MATCHALL "unmarshal_message_[A-Za-z0-9_]+\\(&work_buffer" received "${source}")
  string(REGEX REPLACE "unmarshal_message_([A-Za-z0-9_]+)\\(&work_buffer" "\\1" received "${received}")
  string(REGEX MATCHALL "\nvoid send_message_[A-Za-z0-9_]+\\(" sent "${source}")
  string(REGEX REPLACE "\nvoid send_message_([A-Za-z0-9_]+)\\(" "\\1" sent "${sent}")
  say("  ${node}.h, ${node}.c: node ${node}")
  say("    receives:           ${received}")
  say("    transmit functions: ${sent}")
endforeach()
file(READ "${OUT}/network.go" gotext)
string(REGEX MATCHALL "\ntype [A-Za-z0-9_]+ struct" types "${gotext}")
string(REGEX REPLACE "\ntype ([A-Za-z0-9_]+) struct" "\\1" types "${types}")
string(REGEX MATCHALL "\n" lines "${go_notes}")
list(LENGTH lines note_count)
say("  network.go: Go records of ${types}")
say("    without enum and array fields (${note_count} notes of tavrelgen)")
