# Debian's hardening flags for the program we ship: stack protector,
# _FORTIFY_SOURCE, full RELRO with BIND_NOW (the compiler makes PIE by
# default). Taken from dpkg-buildflags, so they follow what Debian builds its
# own packages with; only the hardening ones, and without its -O and -g, which
# the build type chooses (_FORTIFY_SOURCE takes effect in the optimised ones).
# Off for the sanitizer and fuzzing builds, whose instrumentation they would
# get in the way of; the tests and benchmarks are built as before.
include(CMakeDependentOption)

find_program(KADENZOR_DPKG_BUILDFLAGS dpkg-buildflags)
cmake_dependent_option(KADENZOR_HARDEN "Build the program with dpkg-buildflags' hardening flags" ON
                       "KADENZOR_DPKG_BUILDFLAGS;NOT KADENZOR_SANITIZE;NOT KADENZOR_FUZZ;NOT WIN32" OFF)
if(NOT KADENZOR_HARDEN)
  return()
endif()

# A cross build takes the flags Debian gives the processor it builds for
# (x86-64's -fcf-protection is no option for arm64 or s390x): dpkg-architecture
# sets the host architecture from the cross compiler's GNU triplet.
set(for_target "")
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine OUTPUT_VARIABLE triplet
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(for_target CC=${CMAKE_CXX_COMPILER} dpkg-architecture -t${triplet} -f -c)
endif()

function(kadenzor_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
            ${for_target} ${KADENZOR_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.?|g.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

kadenzor_buildflags(CPPFLAGS cppflags)
kadenzor_buildflags(CXXFLAGS cxxflags)
kadenzor_buildflags(LDFLAGS ldflags)
message(STATUS "Hardening flags from dpkg-buildflags: ${cppflags} ${cxxflags} ${ldflags}")

add_library(kadenzor_hardening INTERFACE)
target_compile_options(kadenzor_hardening INTERFACE ${cppflags} ${cxxflags})
target_link_options(kadenzor_hardening INTERFACE ${ldflags})
foreach(target IN ITEMS kadenzor_core kadenzor_command kadenzor_ui kadenzor)
  if(TARGET ${target})
    target_link_libraries(${target} PRIVATE kadenzor_hardening)
  endif()
endforeach()
