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

# Editor and shell support (editors/README.md), where the tools that use
# them look: bash-completion loads completions by program name from its
# completions folder, Vim reads share/vim/vimfiles (in Debian's runtimepath),
# and the VS Code extension is kept to be copied into a user's extensions.
install(FILES ${PROJECT_SOURCE_DIR}/editors/bash-completion/tavrelgen
  ${PROJECT_SOURCE_DIR}/editors/bash-completion/tavrel
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/editors/vim/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/editors/vscode/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrelgen/editors/vscode)
