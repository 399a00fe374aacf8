# The example's nodes cross-compiled for a Cortex-M4 with Debian's
# arm-none-eabi-gcc: tavrelgen runs on the build machine, from the
# installed package (found outside the toolchain's target root), and from
# it too when this repository is added with add_subdirectory(); the
# firmware objects are Arm v7E-M code, compiled as GNU C11.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DPREFIX=... -DGENERATOR=...
#         -P cross_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_program(ARM_GCC arm-none-eabi-gcc)
find_program(ARM_READELF arm-none-eabi-readelf)
if(NOT ARM_GCC OR NOT ARM_READELF)
  message("SKIPPED: arm-none-eabi-gcc is not installed (make deps installs it)")
  return()
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
set(toolchain "${SOURCE_DIR}/examples/toolchains/cortex-m4.cmake")
set(all motor battery dashboard)
example_network("${SOURCE_DIR}/examples")

# find_package(): the installed package.
set(build "${WORK_DIR}/package")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/examples" -B "${build}" -G "${GENERATOR}"
  "-DCMAKE_TOOLCHAIN_FILE=${toolchain}" "-DCMAKE_PREFIX_PATH=${PREFIX}" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
expect_build("cross build" "${build}" ${all})
foreach(node IN LISTS all)
  expect_direct_run("${node} as by hand" "${PREFIX}/bin/tavrelgen" "${SOURCE_DIR}/examples"
    "${build}/tavrel/${node}" ${node}_tavrel.h RECEIVE ${NETWORK_${node}_RECEIVE})
  run("${ARM_READELF}" -h -A "${build}/lib${node}.a")
  string(REGEX MATCHALL "\nFile: [^\n]*" members "${out}")
  string(REGEX MATCHALL "Machine: +ARM\n" arm "${out}")
  string(REGEX MATCHALL "Tag_CPU_arch: v7E-M\n  Tag_CPU_arch_profile: Microcontroller\n" m4 "${out}")
  list(LENGTH members files)
  list(LENGTH arm arm_files)
  list(LENGTH m4 m4_files)
  if(NOT out MATCHES "\\(${node}_tavrel\\.c\\.obj\\)" OR NOT files EQUAL arm_files OR NOT files EQUAL m4_files)
    message(FATAL_ERROR "lib${node}.a is not all Cortex-M4 code with the generated object:\n${out}")
  endif()
endforeach()
file(READ "${build}/compile_commands.json" commands)
string(REGEX MATCHALL "\"command\": \"[^\"]*_tavrel\\.c\"" generated "${commands}")
list(LENGTH generated count)
string(REGEX MATCHALL "arm-none-eabi-gcc[^\"]* -mcpu=cortex-m4 -mthumb[^\"]* -std=gnu11 [^\"]*_tavrel\\.c\"" as_gnu11 "${commands}")
list(LENGTH as_gnu11 gnu11_count)
if(NOT count EQUAL 3 OR NOT gnu11_count EQUAL 3)
  message(FATAL_ERROR "generated sources not compiled by arm-none-eabi-gcc for Cortex-M4 as gnu11:\n${generated}")
endif()

# add_subdirectory() of this repository: the program comes from the
# installed package too, and without it the configuration stops with
# instructions.
set(build "${WORK_DIR}/subdirectory")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/examples" -B "${build}" -G "${GENERATOR}"
  "-DCMAKE_TOOLCHAIN_FILE=${toolchain}" "-DCMAKE_PREFIX_PATH=${PREFIX}" "-DTAVRELGEN_SOURCE_DIR=${SOURCE_DIR}")
expect_build("cross build, add_subdirectory" "${build}" ${all})
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/examples" -B "${WORK_DIR}/no-package"
  -G "${GENERATOR}" "-DCMAKE_TOOLCHAIN_FILE=${toolchain}" "-DTAVRELGEN_SOURCE_DIR=${SOURCE_DIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "this project cross-compiles, so tavrelgen must be installed for")
  message(FATAL_ERROR "cross build without an installed tavrelgen: status ${status}\n${out}")
endif()

# The quick starts of the README and of docs/cmake.md, as written, in a
# firmware project with a toolchain file that confines packages to the
# target's root: each finds the installed package through the prefix alone
# and builds the motor node as a Cortex-M4 program.
set(project "${WORK_DIR}/quickstart")
file(COPY "${SOURCE_DIR}/tests/package/quickstart/main.c" DESTINATION "${project}")
file(COPY "${SOURCE_DIR}/examples/host/" DESTINATION "${project}/drivers")
file(COPY "${SOURCE_DIR}/examples/network/" DESTINATION "${project}/can")
foreach(doc README.md docs/cmake.md)
  file(READ "${SOURCE_DIR}/${doc}" text)
  string(REGEX MATCH "\n```cmake\n[^`]*find_package\\(tavrelgen[^`]*```" block "${text}")
  string(REGEX REPLACE "^\n```cmake\n|```$" "" block "${block}")
  if(NOT block MATCHES "tavrelgen_generate\\(motor")
    message(FATAL_ERROR "${doc} shows no quick start with find_package(tavrelgen) and node motor")
  endif()
  if(NOT block MATCHES "^cmake_minimum_required")
    set(block "cmake_minimum_required(VERSION 3.16)\nproject(firmware LANGUAGES C)\n${block}")
  endif()
  file(WRITE "${project}/CMakeLists.txt" "${block}")
  set(build "${WORK_DIR}/quickstart-${doc}")
  run("${CMAKE_COMMAND}" -S "${project}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/tests/package/quickstart/toolchain.cmake" "-DCMAKE_PREFIX_PATH=${PREFIX}")
  expect_build("quick start of ${doc}, cross build" "${build}" motor)
  file(GLOB program "${build}/motor*")
  run("${ARM_READELF}" -h ${program})
  if(NOT out MATCHES "Type: +EXEC" OR NOT out MATCHES "Machine: +ARM")
    message(FATAL_ERROR "quick start of ${doc}: motor is no Arm program:\n${out}")
  endif()
endforeach()
# The other way the docs show, tavrelgen_DIR, with the project last written.
run("${CMAKE_COMMAND}" -S "${project}" -B "${WORK_DIR}/quickstart-dir" -G "${GENERATOR}"
  "-DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/tests/package/quickstart/toolchain.cmake"
  "-Dtavrelgen_DIR=${PREFIX}/lib/cmake/tavrelgen")
