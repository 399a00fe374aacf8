# The example's Cortex-M4 toolchain file, which confines packages to the
# target's root (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY), and newlib's
# system call stubs (libnosys, grouped with the C library that calls
# them), so that a program links without a board's support.
include(${CMAKE_CURRENT_LIST_DIR}/../../../examples/toolchains/cortex-m4.cmake)
set(CMAKE_C_STANDARD_LIBRARIES "-Wl,--start-group -lc -lnosys -Wl,--end-group")
