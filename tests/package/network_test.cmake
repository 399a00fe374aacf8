# A fresh project elsewhere, the example network, finds the installed
# package, builds its three nodes with tavrelgen_generate() and runs them
# (one node's frames are dispatched by the others); then the regeneration
# rules: the code is generated again exactly when a definition file, a
# node's receive list in the network file, the tavrelgen or tavrel program
# or an argument of tavrelgen_generate() changes, and a failing run fails the build, with tavrel check's
# diagnostic in the log, without leaving a file behind that counts as up
# to date.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPREFIX=... -DGENERATOR=...
#         -DCC=... -P network_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(GENERATOR STREQUAL "Ninja")
  find_program(NINJA ninja)
  if(NOT NINJA)
    message("SKIPPED: ninja is not installed (make deps installs it)")
    return()
  endif()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
# Copies: this test edits the project and touches the program, while other
# tests use the same prefix.
file(COPY "${PREFIX}/" DESTINATION "${WORK_DIR}/prefix")
file(COPY "${SOURCE_DIR}/examples/" DESTINATION "${WORK_DIR}/src")
set(src "${WORK_DIR}/src")
set(build "${WORK_DIR}/build")
set(tool "${WORK_DIR}/prefix/bin/tavrelgen")
set(checker "${WORK_DIR}/prefix/bin/tavrel")
set(all motor battery dashboard)

run("${CMAKE_COMMAND}" -S "${src}" -B "${build}" -G "${GENERATOR}" -DCMAKE_C_COMPILER=${CC}
  "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix")
expect_build("first build" "${build}" ${all})
example_network("${src}")
foreach(node IN LISTS all)
  expect_direct_run("${node} as by hand" "${tool}" "${src}" "${build}/tavrel/${node}" ${node}_tavrel.h
    RECEIVE ${NETWORK_${node}_RECEIVE})
endforeach()
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --output-on-failure WORKING_DIRECTORY "${build}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the simulated network failed")
endif()

expect_build("nothing changed" "${build}")
run("${CMAKE_COMMAND}" "${build}")
expect_build("configured again" "${build}")

# Every node reads every definition file.
file(TOUCH "${src}/network/drive.tavrel")
expect_build("definition file touched" "${build}" ${all})

# Arguments: the receive list of one node in the network file, reordered
# (the same source comes out), then a Go file and a transmit-only node.
file(READ "${src}/network.tavnet" network)
string(REPLACE "  receive MotorStatus BatteryStatus PowerLimit\n"
  "  receive PowerLimit MotorStatus BatteryStatus\n" edited "${network}")
file(WRITE "${src}/network.tavnet" "${edited}")
# Configuring alone takes the node's files away, both of them.
run("${CMAKE_COMMAND}" "${build}")
foreach(file dashboard_tavrel.h dashboard_tavrel.c)
  if(EXISTS "${build}/tavrel/dashboard/${file}")
    message(FATAL_ERROR "receive list changed, configured: ${file} of the last run is still there")
  endif()
endforeach()
if(NOT EXISTS "${build}/tavrel/motor/motor_tavrel.c")
  message(FATAL_ERROR "receive list of dashboard changed, configured: motor's files went too")
endif()
expect_build("receive list reordered" "${build}" dashboard)
expect_build("nothing changed after the receive list" "${build}")

file(READ "${src}/CMakeLists.txt" project)
string(REPLACE "NODE dashboard DEFINITIONS \${NETWORK_DEFINITIONS})"
  "NODE dashboard DEFINITIONS \${NETWORK_DEFINITIONS} GO_OUT go/network.go)" edited "${project}")
file(WRITE "${src}/CMakeLists.txt" "${edited}")
file(READ "${src}/network.tavnet" reordered)
string(REPLACE "  receive ChargeRequest\n" "" edited "${reordered}")
file(WRITE "${src}/network.tavnet" "${edited}")
expect_build("Go file added, battery transmit-only" "${build}" dashboard battery)
expect_direct_run("dashboard with Go" "${tool}" "${src}" "${build}/tavrel/dashboard" dashboard_tavrel.h
  RECEIVE PowerLimit MotorStatus BatteryStatus GO go/network.go)
expect_direct_run("battery transmit-only" "${tool}" "${src}" "${build}/tavrel/battery" battery_tavrel.h)
expect_build("nothing changed after the arguments" "${build}")

# A newer tavrelgen or tavrel, as after installing a new version.
file(TOUCH "${tool}")
expect_build("program touched" "${build}" ${all})
file(TOUCH "${checker}")
expect_build("checker touched" "${build}" ${all})

# A definition error fails the build with tavrel check's diagnostic, on
# the offending line of the definition file, before tavrelgen runs (which
# refuses the first definitions too), and leaves the generated files as
# they were; the next build tries again. The three nodes share the check:
# the log shows the diagnostic once. A field whose generated C cannot
# compile is such an error too, not a warning that the next build, failing
# in the C compiler, no longer shows.
file(READ "${src}/network/power.tavrel" power)
string(REGEX MATCHALL "\n" power_lines "${power}")
list(LENGTH power_lines power_lines)
math(EXPR power_lines "${power_lines} + 2")  # the line of the appended enum's value
file(COPY "${build}/tavrel/motor/" DESTINATION "${WORK_DIR}/motor-before")
set(definitions "${src}/network/common.tavrel" "${src}/network/drive.tavrel" "${src}/network/power.tavrel")
string(REPLACE "message PowerLimit 0x140 {" "message PowerLimit 0x100 {" clash "${power}")
file(WRITE "${src}/network/power.tavrel" "${clash}")
execute_process(COMMAND "${tool}" -cout /dev/null -hout /dev/null ${definitions} OUTPUT_VARIABLE error_line)
string(REPLACE "  max_regen_ma uint32\n" "  max_regen_ma uint32\n  default uint8\n" keyword "${power}")
set(cases
  "identifier '0x100' is already the identifier of message |${clash}"
  "'default' is a C keyword|${keyword}")
foreach(case IN LISTS cases)
  string(REGEX REPLACE "\\|.*" "" expected "${case}")
  string(REGEX REPLACE "^[^|]*\\|" "" broken "${case}")
  file(WRITE "${src}/network/power.tavrel" "${broken}")
  execute_process(COMMAND "${checker}" check -Werror=c-compile ${definitions}
    ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
  string(REGEX MATCH "^[^\n]*" diagnostic "${diagnostics}")
  string(FIND "${diagnostic}" "${src}/network/power.tavrel:" at)
  if(NOT status EQUAL 1 OR NOT at EQUAL 0 OR NOT diagnostic MATCHES ":[0-9]+:[0-9]+: error: ${expected}")
    message(FATAL_ERROR "unexpected diagnostics from tavrel check (status ${status}):\n${diagnostics}")
  endif()
  foreach(attempt "${expected}: build" "${expected}: build again")
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    generated_nodes(started "${out}")
    string(REPLACE "${diagnostic}" "" rest "${out}")
    string(LENGTH "${out}" with)
    string(LENGTH "${rest}" without)
    string(LENGTH "${diagnostic}" length)
    math(EXPR shown "(${with} - ${without}) / ${length}")
    if(status EQUAL 0 OR NOT shown EQUAL 1 OR started)
      message(FATAL_ERROR "${attempt}: status ${status}, the diagnostic shown ${shown} times, "
        "generation started for [${started}]\n${out}")
    endif()
    foreach(file motor_tavrel.h motor_tavrel.c)
      expect_same_file("${attempt}" "${build}/tavrel/motor/${file}" "${WORK_DIR}/motor-before/${file}")
    endforeach()
    message(STATUS "${attempt}: the build failed with the diagnostic, once, files kept")
  endforeach()
endforeach()
if(NOT error_line MATCHES "^tavrelgen: [0-9]+:[0-9]+: error: messageid 256 is not unique\n$")
  message(FATAL_ERROR "unexpected error line from tavrelgen: ${error_line}")
endif()
file(WRITE "${src}/network/power.tavrel" "${power}")
expect_build("definition error mended" "${build}" ${all})

# A warning of tavrel check shows in the build log and fails the build only
# of a node generated with WERROR, or with WARNINGS flags that make it an
# error. One that matters for the Go file alone
# shows once: only dashboard writes one (GO_OUT).
file(WRITE "${src}/network/power.tavrel"
  "${power}enum Level uint8 {\n  Full 300\n}\nstruct Pair {\n  level uint8\n  Level uint8\n}\n")
run("${CMAKE_COMMAND}" --build "${build}" --parallel 2)
string(FIND "${out}" "power.tavrel:${power_lines}:8: warning: value '300' of enumerator 'Full' does not fit uint8" at)
if(at EQUAL -1)
  message(FATAL_ERROR "a warning: not in the build log\n${out}")
endif()
string(REGEX MATCHALL "members 'level' and 'Level' of struct 'Pair' are both 'Level' in the Go file" go_only "${out}")
list(LENGTH go_only go_only)
if(NOT go_only EQUAL 1)
  message(FATAL_ERROR "a warning about the Go file alone: ${go_only} times in the build log, not once\n${out}")
endif()
file(READ "${src}/CMakeLists.txt" current)
foreach(option WERROR "WARNINGS -Werror=enum-value-cut")
  string(REPLACE "NODE motor DEFINITIONS \${NETWORK_DEFINITIONS})" "NODE motor DEFINITIONS \${NETWORK_DEFINITIONS} ${option})"
    edited "${current}")
  file(WRITE "${src}/CMakeLists.txt" "${edited}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "does not fit uint8, the base type of enum 'Level' (at most 255): it is sent as 44; choose a wider base type or a smaller value [-Werror=enum-value-cut]" at)
  if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "a warning with ${option}: status ${status}\n${out}")
  endif()
endforeach()
file(WRITE "${src}/CMakeLists.txt" "${current}")
file(WRITE "${src}/network/power.tavrel" "${power}")
expect_build("warning mended" "${build}" ${all})

# Back to the project as shipped: the network runs as before.
file(WRITE "${src}/CMakeLists.txt" "${project}")
file(WRITE "${src}/network.tavnet" "${network}")
expect_build("project restored" "${build}" dashboard battery)
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --output-on-failure WORKING_DIRECTORY "${build}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the simulated network failed after the changes")
endif()
