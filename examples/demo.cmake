# `make demo`: generates the C header and source of every node of the
# example network, and the Go file, into OUT; then prints what each node
# receives and transmits, as read back from its generated source. The
# nodes and their receive lists are those of examples/network.tavnet, read
# as tavrelgen_generate() reads them. With TAVREL, also the network's DBC
# file, HTML catalogue and JSON, with the nodes of that file.
#
#   cmake -DTAVRELGEN=<program> [-DTAVREL=<program>] -DOUT=<dir> -P examples/demo.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/definitions.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/tavrelgen_generate.cmake)
_tavrelgen_read_network("${CMAKE_CURRENT_LIST_DIR}/network.tavnet" NETWORK)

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
  if(NETWORK_${node}_RECEIVE)
    string(JOIN "," names ${NETWORK_${node}_RECEIVE})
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

if(TAVREL)
  get_filename_component(tavrel "${TAVREL}" ABSOLUTE)
  get_filename_component(out "${OUT}" ABSOLUTE)
  # The documents name the definition files as given, relative to
  # examples/; the nodes, their numbers and what each sends and receives
  # come from the network file.
  foreach(document IN ITEMS "dbc;network.dbc" "doc;-format;html;network.html" "json;network.json")
    list(POP_BACK document name)
    list(GET document 0 command)
    execute_process(
      COMMAND "${tavrel}" ${document} -network network.tavnet -o "${out}/${name}" ${NETWORK_DEFINITIONS}
      WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}"
      ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "tavrel ${command} failed (status ${status}):\n${errors}")
    endif()
  endforeach()
  file(STRINGS "${OUT}/network.dbc" frames REGEX "^BO_ ")
  list(LENGTH frames frame_count)
  say("demo: ${TAVREL} wrote the network's documents:")
  say("  network.dbc: ${frame_count} frames for bus tools (tavrel dbc)")
  say("  network.html: the message catalogue (tavrel doc -format html)")
  say("  network.json: the definitions as JSON (tavrel json)")
endif()
