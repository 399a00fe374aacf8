# The example's Cortex-M4 toolchain file, which confines packages to the
# target's root (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY), and newlib's
# system call stubs, so that a program links without a board's support.
include(${CMAKE_CURRENT_LIST_DIR}/../../../examples/toolchains/cortex-m4.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "--specs=nosys.specs")
