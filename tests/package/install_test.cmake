# The install of a fresh build with BUILD_TESTING=OFF, as a firmware team
# runs it: needs CMake and a C++ compiler only (GoogleTest is declared
# missing), and installs exactly the programs, their man pages, the
# documentation, the CMake package and the editor and shell support into
# the prefix that the other package tests use.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=... -DCC=...
#         -P install_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(build "${WORK_DIR}/build")
set(prefix "${WORK_DIR}/prefix")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}" -DBUILD_TESTING=OFF
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${CC})
run("${CMAKE_COMMAND}" --build "${build}" --parallel 2)
run("${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")

file(STRINGS "${build}/install_manifest.txt" installed)
list(TRANSFORM installed REPLACE "^${prefix}/" "")
list(SORT installed)
set(expected
  bin/tavrel
  bin/tavrelgen
  lib/cmake/tavrelgen/tavrelgenConfig.cmake
  lib/cmake/tavrelgen/tavrelgenConfigVersion.cmake
  lib/cmake/tavrelgen/tavrelgenTargets-release.cmake
  lib/cmake/tavrelgen/tavrelgenTargets.cmake
  lib/cmake/tavrelgen/tavrelgen_generate.cmake
  share/bash-completion/completions/tavrel
  share/bash-completion/completions/tavrelgen
  share/man/man1/tavrel.1
  share/man/man1/tavrelgen.1
  share/tavrelgen/editors/vscode/extension.js
  share/tavrelgen/editors/vscode/language-configuration.json
  share/tavrelgen/editors/vscode/package.json
  share/tavrelgen/editors/vscode/syntaxes/tavnet.tmLanguage.json
  share/tavrelgen/editors/vscode/syntaxes/tavrel.tmLanguage.json
  share/vim/vimfiles/compiler/tavrel.vim
  share/vim/vimfiles/ftdetect/tavnet.vim
  share/vim/vimfiles/ftdetect/tavrel.vim
  share/vim/vimfiles/ftplugin/tavrel.vim
  share/vim/vimfiles/syntax/tavnet.vim
  share/vim/vimfiles/syntax/tavrel.vim)
file(GLOB_RECURSE docs RELATIVE "${SOURCE_DIR}/docs" "${SOURCE_DIR}/docs/*")
list(TRANSFORM docs PREPEND share/doc/tavrelgen/)
list(APPEND expected ${docs})
list(SORT expected)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "installed:\n  ${installed}")
endif()
expect_same_file("man page" "${prefix}/share/man/man1/tavrelgen.1" "${SOURCE_DIR}/man/tavrelgen.1")
expect_same_file("man page" "${prefix}/share/man/man1/tavrel.1" "${SOURCE_DIR}/man/tavrel.1")

execute_process(COMMAND "${prefix}/bin/tavrelgen" -version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version STREQUAL "Version v2.2.0 \n")
  message(FATAL_ERROR "installed tavrelgen -version: status ${status}, '${version}'")
endif()
execute_process(COMMAND "${prefix}/bin/tavrel" help OUTPUT_VARIABLE commands RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT commands MATCHES "\n  check ")
  message(FATAL_ERROR "installed tavrel help: status ${status}, '${commands}'")
endif()
