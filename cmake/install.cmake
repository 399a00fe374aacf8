# Install rules: the programs, their man pages and the CMake package that
# lets a firmware project write find_package(tavrelgen) and call
# tavrelgen_generate(). Nothing here needs more than CMake itself.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Where find_package() looks for the package below a prefix.
set(TAVREL_INSTALL_CMAKEDIR "lib/cmake/tavrelgen" CACHE STRING
  "Directory of the CMake package, relative to the install prefix")

install(TARGETS ${TAVREL_PROGRAMS} EXPORT tavrelgenTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program IN LISTS TAVREL_PROGRAMS)
  install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The documentation pages (the manual pages point to them).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT tavrelgenTargets NAMESPACE tavrelgen::
  DESTINATION ${TAVREL_INSTALL_CMAKEDIR})
# The programs run on the build machine, also when a firmware project
# cross-compiles for a 32-bit target, so the package fits any target.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tavrelgenConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES
  ${PROJECT_SOURCE_DIR}/cmake/tavrelgenConfig.cmake
  ${PROJECT_BINARY_DIR}/tavrelgenConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/tavrelgen_generate.cmake
  DESTINATION ${TAVREL_INSTALL_CMAKEDIR})
