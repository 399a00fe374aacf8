# A fresh project takes its nodes from a network file: tavrelgen_generate()
# with NETWORK and NODE gives each node its receive list from the file and
# its node number as TAVREL_NODE_NUMBER (a static assertion in the node's
# own C fails the build when the number does not arrive); a changed network
# file generates again exactly the nodes whose receive list changed; and
# RECEIVE with NETWORK, or a node the file does not declare, stops the
# configuration with a message.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPREFIX=... -DGENERATOR=...
#         -DCC=... -P network_file_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(src "${WORK_DIR}/src")
set(build "${WORK_DIR}/build")
file(COPY "${SOURCE_DIR}/examples/network" "${SOURCE_DIR}/examples/host" "${SOURCE_DIR}/examples/network.tavnet"
  DESTINATION "${src}")
file(WRITE "${src}/node.c" [[
#include "tavrel.h"

_Static_assert(TAVREL_NODE_NUMBER == EXPECTED_NUMBER, "the node number of the network file");

void start_node(void) { init_tavrel(TAVREL_NODE_NUMBER); }
]])
set(project [[
cmake_minimum_required(VERSION 3.17)
project(network_file LANGUAGES C)
find_package(tavrelgen REQUIRED)
set(CMAKE_C_STANDARD 11)
set(CMAKE_C_EXTENSIONS ON)
set(definitions network/common.tavrel network/drive.tavrel network/power.tavrel)
set(nodes motor battery dashboard)
set(numbers 1 2 3)
foreach(node number IN ZIP_LISTS nodes numbers)
  add_library(${node} STATIC node.c)
  target_include_directories(${node} PRIVATE host)
  target_compile_definitions(${node} PRIVATE EXPECTED_NUMBER=${number})
  tavrelgen_generate(${node} DEFINITIONS ${definitions} NETWORK network.tavnet NODE ${node} HEADER tavrel.h @MORE@)
endforeach()
]])
string(REPLACE "@MORE@" "" text "${project}")
file(WRITE "${src}/CMakeLists.txt" "${text}")

run("${CMAKE_COMMAND}" -S "${src}" -B "${build}" -G "${GENERATOR}" -DCMAKE_C_COMPILER=${CC}
  "-DCMAKE_PREFIX_PATH=${PREFIX}")
expect_build("first build" "${build}" motor battery dashboard)
file(READ "${build}/CMakeFiles/tavrelgen_generate/dashboard.args" args)
if(NOT args MATCHES "\n-receive\nMotorStatus,BatteryStatus,PowerLimit\n")
  message(FATAL_ERROR "dashboard's receive list is not the network file's:\n${args}")
endif()
expect_build("nothing changed" "${build}")

# The network file changes: a comment (nothing to generate), then the
# battery's receive list (the battery only).
file(APPEND "${src}/network.tavnet" "# a comment\n")
expect_build("a comment added" "${build}")
file(READ "${src}/network.tavnet" network)
string(REPLACE "  receive ChargeRequest\n" "  receive ChargeRequest\n  receive DriveCommand\n" edited "${network}")
file(WRITE "${src}/network.tavnet" "${edited}")
expect_build("battery receives DriveCommand too" "${build}" battery)

# Mistakes stop the configuration.
foreach(mistake "RECEIVE PowerLimit;RECEIVE and NETWORK exclude each other" "NODE nobody;declares no node nobody. its nodes are motor, battery, dashboard")
  list(GET mistake 0 more)
  list(GET mistake 1 says)
  string(REPLACE "@MORE@" "${more}" text "${project}")
  file(WRITE "${src}/CMakeLists.txt" "${text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${src}" -B "${WORK_DIR}/refused" -G "${GENERATOR}"
    -DCMAKE_C_COMPILER=${CC} "-DCMAKE_PREFIX_PATH=${PREFIX}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")  # CMake wraps messages
  if(status EQUAL 0 OR NOT out MATCHES "${says}")
    message(FATAL_ERROR "${more}: status ${status}, expected '${says}'\n${out}")
  endif()
endforeach()
