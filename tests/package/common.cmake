# Steps shared by the package tests (cmake -P scripts).

# run(<command>...): runs it and stops the test unless it succeeds; its
# standard output and error, together, are left in `out`.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    message(FATAL_ERROR "failed with ${status}: ${command}\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# generated_nodes(<variable> <build output>): the nodes whose code the build
# generated, sorted, as tavrelgen_generate() announces each generation.
function(generated_nodes variable text)
  string(REGEX MATCHALL "Generating the CAN code of node [a-z]+" lines "${text}")
  list(TRANSFORM lines REPLACE "Generating the CAN code of node " "")
  list(SORT lines)
  set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

# expect_build(<step> <build dir> [<node>...]): builds, and fails unless the
# build generated the code of exactly these nodes, each once.
function(expect_build step dir)
  run("${CMAKE_COMMAND}" --build "${dir}" --parallel 2)
  generated_nodes(generated "${out}")
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT "${generated}" STREQUAL "${expected}")
    message(FATAL_ERROR "${step}: generated [${generated}], expected [${expected}]\n${out}")
  endif()
  message(STATUS "${step}: generated [${generated}]")
endfunction()

# expect_same_file(<step> <actual> <expected>): byte for byte.
function(expect_same_file step actual expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${expected}" RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${step}: ${actual} differs from ${expected}")
  endif()
endfunction()

# example_network(<examples dir>): the nodes of the example's network file
# as tavrelgen_generate() reads them: NETWORK_NODES, and per node
# NETWORK_<node>_RECEIVE and NETWORK_<node>_NUMBER. (The simulated network
# shows what each node really receives, against sim/network.expected.)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/tavrelgen_generate.cmake")
macro(example_network examples_dir)
  _tavrelgen_read_network("${examples_dir}/network.tavnet" NETWORK)
endmacro()

# expect_direct_run(<step> <tavrelgen> <definitions dir> <output dir>
#                   <header> [RECEIVE <names>...] [GO <file>] ...): runs
# tavrelgen as a user would by hand, into a scratch directory, and fails
# unless tavrelgen_generate() produced the same header and source (and Go
# file) in <output dir>. <definitions dir> holds the example's definitions.cmake.
function(expect_direct_run step tool definitions_dir output_dir header)
  cmake_parse_arguments(arg "" "GO" "RECEIVE" ${ARGN})
  include("${definitions_dir}/definitions.cmake")
  list(TRANSFORM NETWORK_DEFINITIONS PREPEND "${definitions_dir}/")
  get_filename_component(stem "${header}" NAME_WLE)
  set(scratch "${output_dir}.direct")
  file(REMOVE_RECURSE "${scratch}")
  file(MAKE_DIRECTORY "${scratch}")
  set(options -hout "${scratch}/${header}" -cout "${scratch}/${stem}.c")
  if(arg_RECEIVE)
    string(JOIN "," receive ${arg_RECEIVE})
    list(PREPEND options -receive "${receive}")
  endif()
  if(arg_GO)
    get_filename_component(go_dir "${scratch}/${arg_GO}" DIRECTORY)
    file(MAKE_DIRECTORY "${go_dir}")
    list(APPEND options -goout "${scratch}/${arg_GO}")
  endif()
  run("${tool}" ${options} ${NETWORK_DEFINITIONS})
  foreach(file "${header}" "${stem}.c" ${arg_GO})
    expect_same_file("${step}" "${output_dir}/${file}" "${scratch}/${file}")
  endforeach()
endfunction()

