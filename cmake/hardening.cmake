# Hardening flags for the program we ship: its libraries and its program
# (see the list at the end). Off for the sanitizer and fuzzing builds, whose
# instrumentation they would get in the way of; the tests and benchmarks are
# built as before, but link with the flags of the libraries they link.
#
# Linux: Debian's own, from dpkg-buildflags (stack protector, _FORTIFY_SOURCE,
# full RELRO with BIND_NOW; the compiler makes PIE by default), so that they
# follow what Debian builds its packages with; only the hardening ones, and
# without its -O and -g, which the build type chooses (_FORTIFY_SOURCE takes
# effect in the optimised ones).
#
# Windows (mingw-w64): the platform's own protections, which Debian's flags do
# not give a PE file: ASLR with a 64-bit address space (--dynamicbase,
# --high-entropy-va), DEP (--nxcompat) and the stack protector, whose
# libssp the static link takes in (its guard comes from ADVAPI32); and the
# same bytes from any folder at any time: no time stamp in the PE header, no
# compiler version string, and the source and build folders written as "."
# and "build" into debug information and __FILE__.
include(CMakeDependentOption)

if(WIN32)
  set(harden_needs "NOT KADENZOR_SANITIZE;NOT KADENZOR_FUZZ")
  set(harden_doc "Build the program with ASLR, DEP, a stack protector and reproducible objects")
else()
  find_program(KADENZOR_DPKG_BUILDFLAGS dpkg-buildflags)
  set(harden_needs "KADENZOR_DPKG_BUILDFLAGS;NOT KADENZOR_SANITIZE;NOT KADENZOR_FUZZ")
  set(harden_doc "Build the program with dpkg-buildflags' hardening flags")
endif()
cmake_dependent_option(KADENZOR_HARDEN "${harden_doc}" ON "${harden_needs}" OFF)
if(NOT KADENZOR_HARDEN)
  return()
endif()

if(WIN32)
  set(compile_flags -fstack-protector-strong -fno-ident
                    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    # After the source folder, which holds build-windows/:
                    # GCC takes the last map that fits.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  set(link_flags -fstack-protector-strong -Wl,--dynamicbase,--high-entropy-va -Wl,--nxcompat
                 -Wl,--no-insert-timestamp)
  # The stack protector links statically, with the rest (mingw.cmake).
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fstack-protector-strong)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static -fstack-protector-strong)
  check_cxx_source_compiles("
#include <cstring>
int main(int argc, char** argv) {
    char copy[64];
    std::strncpy(copy, argv[0], sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    return argc + copy[0];
}" KADENZOR_HAVE_STACK_PROTECTOR)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT KADENZOR_HAVE_STACK_PROTECTOR)
    list(REMOVE_ITEM compile_flags -fstack-protector-strong)
    list(REMOVE_ITEM link_flags -fstack-protector-strong)
  endif()
  set(source "for Windows")
else()
  # A cross build takes the flags Debian gives the processor it builds for
  # (x86-64's -fcf-protection is no option for arm64 or s390x):
  # dpkg-architecture sets the host architecture from the cross compiler's
  # GNU triplet.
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
  set(compile_flags ${cppflags} ${cxxflags})
  set(link_flags ${ldflags})
  set(source "from dpkg-buildflags")
endif()
list(JOIN compile_flags " " shown_compile_flags)
list(JOIN link_flags " " shown_link_flags)
message(STATUS "Hardening flags ${source}: ${shown_compile_flags}; linking: ${shown_link_flags}")

add_library(kadenzor_hardening INTERFACE)
target_compile_options(kadenzor_hardening INTERFACE ${compile_flags})
target_link_options(kadenzor_hardening INTERFACE ${link_flags})

# Every library of the program we ship and the program itself, on Linux
# (kadenzor, with the widgets in kadenzor_ui) and on Windows (kadenzor_windows,
# with its window in kadenzor_win, win/); each where it is built. Applied at
# the end of the top folder, so that it reaches the targets of folders added
# after this file too.
# tests/ checks every object of them (hardening:objects).
set(KADENZOR_SHIPPED_TARGETS kadenzor_extended kadenzor_core kadenzor_command kadenzor_form
                             kadenzor_ui kadenzor kadenzor_win kadenzor_windows)
set(KADENZOR_HARDENING_COMPILE_FLAGS ${compile_flags})
function(kadenzor_harden_shipped_targets)
  foreach(target IN LISTS KADENZOR_SHIPPED_TARGETS)
    if(TARGET ${target})
      target_link_libraries(${target} PRIVATE kadenzor_hardening)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kadenzor_harden_shipped_targets)
