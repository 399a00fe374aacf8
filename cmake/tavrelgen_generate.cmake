# tavrelgen_generate(<target> DEFINITIONS <file>...
#                    [RECEIVE <message>... | NETWORK <file> NODE <name>]
#                    [HEADER <file name>]
#                    [GO_OUT <file>] [OUTPUT_DIR <dir>] [WERROR]
#                    [WARNINGS <flag>...])
#
# Generates the C code of one node of a CAN network with tavrelgen and adds
# it to <target>: <OUTPUT_DIR>/<HEADER> and the C source beside it (the
# header's name with .c in place of its extension), and the Go file GO_OUT
# when given. OUTPUT_DIR becomes an include directory of <target> (PUBLIC,
# so that targets linking a node library see the header too).
#
#   DEFINITIONS  definition files, joined in this order; relative paths are
#                relative to the calling CMakeLists.txt.
#   RECEIVE      names of the messages this node receives; none: the node
#                only transmits.
#   NETWORK      the network file (*.tavnet, docs/network.md) that declares
#   NODE         the node <name>: its receive list comes from the file, and
#                its node number becomes the compile definition
#                TAVREL_NODE_NUMBER of <target> (for init_tavrel) and
#                its target property TAVRELGEN_NODE_NUMBER. Not
#                together with RECEIVE. A changed network file runs CMake
#                again and regenerates exactly the nodes whose lists changed.
#   HEADER       file name of the header; default <target>_tavrel.h.
#   OUTPUT_DIR   default ${CMAKE_CURRENT_BINARY_DIR}/tavrel/<target>;
#                relative paths are relative to ${CMAKE_CURRENT_BINARY_DIR}.
#   GO_OUT       also write the Go file there; relative to OUTPUT_DIR.
#   WERROR       fail the build on a warning of tavrel check too.
#   WARNINGS     flags for tavrel check's warnings (-Wno-NAME,
#                -Werror=NAME, ...), after the default -Werror=c-compile.
#
# Before generating, `tavrel check` reads the definitions (with -go=false
# when there is no GO_OUT): its errors and warnings reach the build log as
# FILE:LINE:COLUMN diagnostics that IDEs link to the definitions, and an
# error stops the build before tavrelgen runs. Definitions whose generated
# C cannot compile (the group c-compile) are errors. The nodes that share
# their definition files and check options share one check, so that each
# diagnostic shows once; each node checks its receive list on its own.
#
# The files are generated again exactly when a definition file, the
# tavrelgen or tavrel program or an argument of this call changes. A failing run
# fails the build and leaves no new file behind: tavrelgen writes into
# temporaries that are renamed only after it succeeded. Configuring with
# changed arguments deletes the node's files, all of them.
#
# Documented in docs/cmake.md.
include_guard(GLOBAL)

# _tavrelgen_shared_check(<target var> <checker> <options> <definitions> [<depends>...]):
# the target that runs `tavrel check <options> <definitions>` for all nodes
# with these definitions and options, created by the first of them (it
# touches a stamp file after each passing check). A build with several nodes
# shows each diagnostic once, not once per node. <depends> are files the
# options name (the network file).
function(_tavrelgen_shared_check target_var checker options definitions)
  string(JOIN "\n" key ${options} ${definitions})
  string(SHA1 key "${key}")
  string(SUBSTRING "${key}" 0 12 key)
  set(name "tavrelgen_check_${key}")
  set(stamp "${CMAKE_BINARY_DIR}/CMakeFiles/tavrelgen_check/${key}.stamp")
  if(NOT TARGET ${name})
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/CMakeFiles/tavrelgen_check")
    list(LENGTH definitions count)
    list(GET definitions 0 first)
    get_filename_component(first "${first}" NAME)
    set(files "${first}")
    if(count GREATER 1)
      math(EXPR more "${count} - 1")
      set(files "${first} and ${more} more")
    endif()
    # The checks of the same definitions with other options run one after
    # the other: an error, which they all report, stops the first and shows
    # once.
    string(SHA1 files_key "${definitions}")
    get_property(before GLOBAL PROPERTY "TAVRELGEN_CHECK_${files_key}")
    set(before_stamp "")
    if(before)
      set(before_stamp "${CMAKE_BINARY_DIR}/CMakeFiles/tavrelgen_check/${before}.stamp")
    endif()
    add_custom_command(
      OUTPUT "${stamp}"
      COMMAND "${checker}" check ${options} ${definitions}
      COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
      DEPENDS ${definitions} "${checker}" ${before_stamp} ${ARGN}
      COMMENT "Checking the CAN definitions ${files} with tavrel check"
      VERBATIM)
    add_custom_target(${name} DEPENDS "${stamp}")
    if(before)
      add_dependencies(${name} tavrelgen_check_${before})
    endif()
    set_property(GLOBAL PROPERTY "TAVRELGEN_CHECK_${files_key}" ${key})
  endif()
  set(${target_var} ${name} PARENT_SCOPE)
endfunction()

# _tavrelgen_read_network(<file> <prefix>): the nodes of network file
# <file>, as far as a build needs them: <prefix>_NODES, their names in file
# order, and per node <prefix>_<name>_NUMBER, its number as written, and
# <prefix>_<name>_RECEIVE, the messages of its receive lists. Its mistakes
# are left to `tavrel check -network` (run before generating), which
# reports each with its place. `make demo` reads the example's network
# with it too.
cmake_policy(PUSH)
# Quoted words compare as words, also in `cmake -P` scripts without
# cmake_minimum_required(), where a variable named like one would stand in.
cmake_policy(SET CMP0054 NEW)
function(_tavrelgen_read_network file prefix)
  file(READ "${file}" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX REPLACE "([{}])" " \\1 " text "${text}")
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t\r\n]+" ";" tokens "${text}")
  list(LENGTH tokens count)
  math(EXPR last_start "${count} - 3")
  set(i 0)
  set(nodes "")
  while(i LESS count)
    list(GET tokens ${i} word)
    if(word STREQUAL "node" AND i LESS last_start)
      math(EXPR n "${i} + 1")
      list(GET tokens ${n} name)
      math(EXPR n "${i} + 2")
      list(GET tokens ${n} number)
      math(EXPR i "${i} + 4")
      set(mode "")
      set(receive "")
      while(i LESS count)
        list(GET tokens ${i} word)
        if(word STREQUAL "}")
          break()
        elseif(word STREQUAL "receive" OR word STREQUAL "send")
          set(mode "${word}")
        elseif(mode STREQUAL "receive")
          list(APPEND receive "${word}")
        endif()
        math(EXPR i "${i} + 1")
      endwhile()
      list(APPEND nodes "${name}")
      set(${prefix}_${name}_NUMBER "${number}" PARENT_SCOPE)
      set(${prefix}_${name}_RECEIVE "${receive}" PARENT_SCOPE)
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  set(${prefix}_NODES "${nodes}" PARENT_SCOPE)
endfunction()
cmake_policy(POP)

# Reads node <node> of network file <file>: its number into <number_var>,
# the messages of its receive lists into <receive_var>.
function(_tavrelgen_network_node who file node number_var receive_var)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${who}: NETWORK ${file} does not exist")
  endif()
  _tavrelgen_read_network("${file}" network)
  list(FIND network_NODES "${node}" at)
  if(at EQUAL -1)
    # Listing the nodes there are shows a misspelling as well as any
    # distance measure would.
    if(network_NODES)
      string(REPLACE ";" ", " names "${network_NODES}")
      message(FATAL_ERROR "${who}: NETWORK ${file} declares no node ${node}; its nodes are ${names}")
    endif()
    message(FATAL_ERROR "${who}: NETWORK ${file} declares no node ${node}; it declares no node at all")
  endif()
  set(number "${network_${node}_NUMBER}")
  if(NOT number MATCHES "^[0-9]+$" OR number GREATER 15)
    message(FATAL_ERROR "${who}: node ${node} of ${file} has no node number 0 to 15 ('${number}')")
  endif()
  math(EXPR number "${number}")  # 007 as 7
  set(${number_var} "${number}" PARENT_SCOPE)
  set(${receive_var} "${network_${node}_RECEIVE}" PARENT_SCOPE)
endfunction()

function(tavrelgen_generate target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WERROR" "HEADER;GO_OUT;OUTPUT_DIR;NETWORK;NODE" "DEFINITIONS;RECEIVE;WARNINGS")
  set(who "tavrelgen_generate(${target})")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${who}: unexpected arguments: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${who}: there is no target ${target}")
  endif()
  get_target_property(aliased ${target} ALIASED_TARGET)
  get_target_property(imported ${target} IMPORTED)
  if(aliased OR imported)
    message(FATAL_ERROR "${who}: ${target} is an alias or imported target; name the target itself")
  endif()
  # CMake attaches a custom command only to targets of its own directory.
  get_target_property(target_dir ${target} SOURCE_DIR)
  if(NOT target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    message(FATAL_ERROR "${who}: call it in the directory that creates ${target} (${target_dir})")
  endif()
  get_target_property(earlier ${target} TAVRELGEN_HEADER)
  if(earlier)
    message(FATAL_ERROR "${who}: ${target} already holds the node generated into ${earlier}; "
      "the code of two nodes cannot be linked into one program")
  endif()
  if(NOT arg_DEFINITIONS)
    message(FATAL_ERROR "${who}: DEFINITIONS names no file")
  endif()
  if(DEFINED arg_NETWORK OR DEFINED arg_NODE)
    if(NOT arg_NETWORK OR NOT arg_NODE)
      message(FATAL_ERROR "${who}: NETWORK and NODE go together: the network file and the node's name in it")
    endif()
    if(arg_RECEIVE)
      message(FATAL_ERROR "${who}: RECEIVE and NETWORK exclude each other: the network file gives the receive list")
    endif()
    get_filename_component(network "${arg_NETWORK}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    _tavrelgen_network_node("${who}" "${network}" "${arg_NODE}" node_number arg_RECEIVE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${network}")
    target_compile_definitions(${target} PRIVATE TAVREL_NODE_NUMBER=${node_number})
    set_target_properties(${target} PROPERTIES TAVRELGEN_NODE_NUMBER ${node_number})
  endif()
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT "C" IN_LIST languages)
    message(FATAL_ERROR "${who}: the generated source is C; enable C in project() or enable_language()")
  endif()

  set(header "${target}_tavrel.h")
  if(DEFINED arg_HEADER)
    set(header "${arg_HEADER}")
  endif()
  # The source includes the header by its file name, so both share a directory.
  if(header STREQUAL "" OR header MATCHES "[/\\]")
    message(FATAL_ERROR "${who}: HEADER must be a file name without a directory, not '${header}'")
  endif()
  get_filename_component(stem "${header}" NAME_WLE)
  set(source "${stem}.c")
  if(source STREQUAL header)
    message(FATAL_ERROR "${who}: HEADER '${header}' would be overwritten by the C source")
  endif()

  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/tavrel/${target}")
  if(arg_OUTPUT_DIR)
    get_filename_component(out_dir "${arg_OUTPUT_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(definitions "")
  foreach(file IN LISTS arg_DEFINITIONS)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND definitions "${file}")
  endforeach()

  # tavrelgen writes every file from scratch, also when it fails half-way.
  # It writes into temporaries that are renamed into place after it
  # succeeded, so that a failed run leaves no new file that the build tool
  # could take for up to date. The header keeps its name, which the source
  # includes, in a directory of its own beside the outputs (a rename does
  # not cross file systems).
  set(tool "$<TARGET_FILE:tavrelgen::tavrelgen>")
  set(checker "$<TARGET_FILE:tavrelgen::tavrel>")
  set(staging "${out_dir}/.tavrelgen-${target}")
  set(outputs "${out_dir}/${header}" "${out_dir}/${source}")
  set(options "")
  # Code that cannot compile stops the build at the definition, every time
  # until it is mended, not at the C compiler's error in generated code,
  # which the next build would show alone.
  set(check_options -Werror=c-compile)
  if(arg_WERROR)
    list(APPEND check_options -Werror)
  endif()
  list(APPEND check_options ${arg_WARNINGS})
  if(NOT arg_GO_OUT)
    # No Go file: what would break only it is no concern of this build.
    list(APPEND check_options -go=false)
  endif()
  set(receive_check "")
  if(arg_RECEIVE)
    string(JOIN "," receive ${arg_RECEIVE})
    list(APPEND options -receive "${receive}")
    # The definitions' own diagnostics come from the shared check.
    set(receive_check COMMAND "${checker}" check -w -receive "${receive}" ${definitions})
  endif()
  set(check_depends "")
  if(arg_NETWORK)
    list(APPEND check_options -network "${network}")
    set(check_depends "${network}")
  endif()
  list(APPEND options -hout "${staging}/${header}" -cout "${staging}/${source}")
  set(go_mkdir "")
  set(go_rename "")
  if(arg_GO_OUT)
    get_filename_component(go "${arg_GO_OUT}" ABSOLUTE BASE_DIR "${out_dir}")
    get_filename_component(go_dir "${go}" DIRECTORY)
    list(APPEND outputs "${go}")
    list(APPEND options -goout "${go}.tmp")
    set(go_mkdir COMMAND "${CMAKE_COMMAND}" -E make_directory "${go_dir}")
    set(go_rename COMMAND "${CMAKE_COMMAND}" -E rename "${go}.tmp" "${go}")
  endif()

  _tavrelgen_shared_check(check_target "${checker}" "${check_options}" "${definitions}" ${check_depends})

  # A changed command line must run the command again. Ninja and the
  # Makefile generators (through their rule hashes) see to that, not every
  # generator does: the arguments also go into a file that the command
  # depends on, rewritten only when its content changes.
  set(arguments_dir "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/tavrelgen_generate")
  set(arguments "${arguments_dir}/${target}$<$<BOOL:$<CONFIG>>:-$<CONFIG>>.args")
  string(JOIN "\n" content "${checker}" check ${check_options} "${tool}" ${options} ${definitions})
  file(GENERATE OUTPUT "${arguments}" CONTENT "${content}\n")

  # The Makefile generators delete the first output of a rule whose command
  # changed when they generate, which would leave the source of the last
  # run without its header. Delete all of them here instead: until the next
  # build the node has no generated files at all.
  set(signature "${content}")
  foreach(output IN LISTS outputs)
    string(APPEND signature "\nOUTPUT ${output}")
  endforeach()
  foreach(program tavrelgen::tavrelgen tavrelgen::tavrel)
    get_target_property(imported ${program} IMPORTED)
    if(imported)
      get_target_property(location ${program} LOCATION)
      string(APPEND signature "\n${location}")
    endif()
  endforeach()
  set(configured "${arguments_dir}/${target}.configured")
  set(previous "")
  if(EXISTS "${configured}")
    file(READ "${configured}" previous)
    if(NOT previous STREQUAL signature)
      # The files of the last run, also where they were (HEADER, OUTPUT_DIR
      # and GO_OUT may have changed).
      file(STRINGS "${configured}" previous_outputs REGEX "^OUTPUT ")
      list(TRANSFORM previous_outputs REPLACE "^OUTPUT " "")
      file(REMOVE ${outputs} ${previous_outputs})
    endif()
  endif()
  if(NOT previous STREQUAL signature)
    file(WRITE "${configured}" "${signature}")
  endif()

  add_custom_command(
    OUTPUT ${outputs}
    ${receive_check}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${staging}"
    ${go_mkdir}
    COMMAND "${tool}" ${options} ${definitions}
    COMMAND "${CMAKE_COMMAND}" -E rename "${staging}/${header}" "${out_dir}/${header}"
    COMMAND "${CMAKE_COMMAND}" -E rename "${staging}/${source}" "${out_dir}/${source}"
    ${go_rename}
    COMMAND "${CMAKE_COMMAND}" -E remove_directory "${staging}"
    DEPENDS ${definitions} "${tool}" "${checker}" "${arguments}"
    COMMENT "Generating the CAN code of node ${target} with tavrelgen"
    VERBATIM)
  # The check runs first and a failed check stops the build, but a check
  # run again (a comment added to the network file) regenerates nothing.
  add_dependencies(${target} ${check_target})
  target_sources(${target} PRIVATE "${out_dir}/${header}" "${out_dir}/${source}")
  target_include_directories(${target} PUBLIC "${out_dir}")
  set_target_properties(${target} PROPERTIES TAVRELGEN_HEADER "${out_dir}/${header}")
endfunction()
