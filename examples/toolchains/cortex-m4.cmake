# Cross-compiling the example's nodes for a Cortex-M4 with the GNU Arm
# Embedded toolchain (Debian: gcc-arm-none-eabi, libnewlib-arm-none-eabi):
#   cmake -S examples -B build/m4 -DCMAKE_TOOLCHAIN_FILE="$PWD/examples/toolchains/cortex-m4.cmake" \
#         -DCMAKE_PREFIX_PATH=<tavrelgen prefix>
# tavrelgen itself still runs on the build machine.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_C_FLAGS_INIT "-mcpu=cortex-m4 -mthumb")
# No board here to link a program for: compile checks build libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# As a firmware toolchain file would: libraries, headers and packages come
# from the target's root only (here the compiler's own tree, where newlib
# lives), programs from the build machine.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=libc.a
  OUTPUT_VARIABLE libc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(target_root "${libc}/../.." ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH "${target_root}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
