# Links the programs statically when the compiler can: as a static
# position-independent executable (the C library too, address space layout
# randomisation kept), else with only the C++ runtime (libstdc++ and
# libgcc) linked in. A run on a small definition file then costs about as
# much as starting a process: with shared libraries the dynamic linker's
# loading and resolving took most of it (about 1 ms a run of the 2 to 3 ms
# a small run takes). The programs use nothing of the C library that needs
# it shared (no name service, no dlopen, no locales). The sanitizer and
# fuzzing builds keep the shared runtime their instrumentation expects.
option(TAVREL_STATIC_RUNTIME "Link the programs statically, where the compiler supports it" ON)

set(TAVREL_STATIC_LINK_OPTIONS "")
if(TAVREL_STATIC_RUNTIME AND NOT TAVREL_SANITIZE AND NOT TAVREL_FUZZ)
  include(CheckCXXSourceCompiles)
  set(probe [[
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
]])
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  check_cxx_source_compiles("${probe}" TAVREL_STATIC_PIE_LINKS)
  if(TAVREL_STATIC_PIE_LINKS)
    set(TAVREL_STATIC_LINK_OPTIONS -static-pie)
  else()
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    check_cxx_source_compiles("${probe}" TAVREL_STATIC_RUNTIME_LINKS)
    if(TAVREL_STATIC_RUNTIME_LINKS)
      set(TAVREL_STATIC_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    endif()
  endif()
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

function(tavrel_static_runtime target)
  if(TAVREL_STATIC_LINK_OPTIONS)
    target_link_options(${target} PRIVATE ${TAVREL_STATIC_LINK_OPTIONS})
  endif()
endfunction()
