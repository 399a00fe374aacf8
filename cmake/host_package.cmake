# add_subdirectory() of this repository from a project that cross-compiles:
# tavrelgen runs during that project's build, on the build machine, so it
# cannot be built by the target's compiler. The programs and
# tavrelgen_generate() then come from the package installed for the build
# machine, looked up outside the target's sysroot.
find_package(tavrelgen ${PROJECT_VERSION} CONFIG NO_CMAKE_FIND_ROOT_PATH)
if(NOT tavrelgen_FOUND)
  message(FATAL_ERROR
    "tavrelgen: this project cross-compiles, so tavrelgen must be installed "
    "for the build machine first:\n"
    "  cmake -S ${PROJECT_SOURCE_DIR} -B build-host -DBUILD_TESTING=OFF\n"
    "  cmake --build build-host\n"
    "  cmake --install build-host --prefix <dir>\n"
    "and <dir> added to CMAKE_PREFIX_PATH (or tavrelgen_DIR set to "
    "<dir>/lib/cmake/tavrelgen).")
endif()
# Imported targets are seen only below the directory that imports them;
# the project that added this directory calls tavrelgen_generate().
foreach(program IN LISTS TAVREL_PROGRAMS)
  set_target_properties(tavrelgen::${program} PROPERTIES IMPORTED_GLOBAL TRUE)
endforeach()
message(STATUS "tavrelgen: cross-compiling, using ${tavrelgen_DIR}")
