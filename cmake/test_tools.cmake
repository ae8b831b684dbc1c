# The programs some tests run under. A machine without them skips those
# tests, saying so; CI must run every test, so there a missing one stops the
# configure.

# kadenzor_missing_test_tool(<what> <tests>): <what> is not there.
function(kadenzor_missing_test_tool what tests)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "${what} not found; scripts/install-deps.sh installs it")
  endif()
  message(STATUS "${what} not found: skipping ${tests}")
endfunction()

# kadenzor_find_test_tools(<found> <tests> <tool>...): looks each tool up
# once, as KADENZOR_<tool> (xvfb-run: KADENZOR_xvfb_run), and sets <found>
# to whether all are there.
function(kadenzor_find_test_tools found tests)
  set(${found} TRUE PARENT_SCOPE)
  foreach(tool IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "KADENZOR_${tool}" var)
    find_program(${var} ${tool})
    if(NOT ${var})
      kadenzor_missing_test_tool(${tool} "${tests}")
      set(${found} FALSE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
