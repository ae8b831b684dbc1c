# How a test's tools are looked for. A machine without one skips the tests
# that need it, but CI must run every test, so there a missing tool stops the
# configure.

# Says that WHAT is missing: in CI, as an error.
function(kadenzor_missing what)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${what} not found; scripts/install-deps.sh installs it")
  endif()
  message(STATUS "${what} not found: skipping the tests that need it")
endfunction()

# Finds each program named after FOUND into KADENZOR_<program>; FOUND is set
# to whether all of them were.
function(kadenzor_find_tools found)
  set(${found} TRUE PARENT_SCOPE)
  foreach(tool IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "KADENZOR_${tool}" var)
    find_program(${var} ${tool})
    if(NOT ${var})
      kadenzor_missing(${tool})
      set(${found} FALSE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
