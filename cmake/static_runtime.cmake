# Links the C++ runtime (libstdc++ and libgcc) into the programs when the
# compiler can. A run on a small definition file then costs about as much
# as starting a process; with the runtime as shared libraries the dynamic
# linker's resolving of their symbols took most of it. The sanitizer and
# fuzzing builds keep the shared runtime their instrumentation expects.
option(TAVREL_STATIC_RUNTIME "Link the programs with the C++ runtime statically, where the compiler supports it" ON)

set(TAVREL_HAVE_STATIC_RUNTIME OFF)
if(TAVREL_STATIC_RUNTIME AND NOT TAVREL_SANITIZE AND NOT TAVREL_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
  check_cxx_source_compiles([[
#include <stdexcept>
#include <string>
int main(int argc, char**) {
  try {
    if (argc > 5) throw std::runtime_error(std::string(static_cast<std::size_t>(argc), 'x'));
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
}
]] TAVREL_STATIC_RUNTIME_LINKS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  set(TAVREL_HAVE_STATIC_RUNTIME ${TAVREL_STATIC_RUNTIME_LINKS})
endif()

function(tavrel_static_runtime target)
  if(TAVREL_HAVE_STATIC_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
