# The example network with tavrelgen built along through add_subdirectory()
# of this repository: the in-tree program generates the nodes, rebuilding it
# generates them again, and the subproject neither installs anything nor
# adds its tests.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=... -DCC=...
#         -P subdirectory_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(build "${WORK_DIR}/build")
set(all motor battery dashboard)
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/examples" -B "${build}" -G "${GENERATOR}"
  "-DTAVRELGEN_SOURCE_DIR=${SOURCE_DIR}" -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${CC})
expect_build("first build" "${build}" ${all})
set(tool "${build}/tavrelgen/bin/tavrelgen")
example_network("${SOURCE_DIR}/examples")
foreach(node IN LISTS all)
  expect_direct_run("${node} as by hand" "${tool}" "${SOURCE_DIR}/examples" "${build}/tavrel/${node}"
    ${node}_tavrel.h RECEIVE ${NETWORK_${node}_RECEIVE})
endforeach()
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --output-on-failure WORKING_DIRECTORY "${build}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the simulated network failed")
endif()
expect_build("nothing changed" "${build}")

# The program is linked again: every node is generated again.
file(REMOVE "${tool}")
expect_build("program rebuilt" "${build}" ${all})

execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" -N WORKING_DIRECTORY "${build}" OUTPUT_VARIABLE out)
if(NOT out MATCHES "Total Tests: 1\n")
  message(FATAL_ERROR "the subproject added tests:\n${out}")
endif()
run("${CMAKE_COMMAND}" --install "${build}" --prefix "${WORK_DIR}/prefix")
if(EXISTS "${WORK_DIR}/prefix")
  message(FATAL_ERROR "the subproject installed files:\n${out}")
endif()
