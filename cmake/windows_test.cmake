# The Windows build's tests run under Wine (cmake/wine-run.sh), all in the
# Wine prefix of the build folder. Those that open windows need an X display,
# and there is one way to have it: the whole ctest runs under `xvfb-run -a`
# (scripts/windows-test.sh does), so that every test sees the same DISPLAY
# and the prefix's one desktop lives on it. A test must not start an X
# server of its own. Register each program with add_test (or the function
# below), not gtest_discover_tests, which would start Wine during the build.
# Wine is retried in one place only, when making the prefix fails
# (cmake/wine-run.sh); a test that fails is not run again.
include_guard(GLOBAL)

# kadenzor_windows_test(<name> COMMAND <command>... [TIMEOUT <seconds>] [FOCUS])
# A test labelled windows that opens windows: without an X display it fails
# at once, saying how to run it. <command> is run as add_test runs it (a
# target of the build runs under Wine). TIMEOUT: default 60. FOCUS: the test
# needs the keyboard focus or the foreground window, which the tests on the
# one display share, and runs when no other FOCUS test does.
function(kadenzor_windows_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "FOCUS" "TIMEOUT" "COMMAND")
  if(NOT arg_COMMAND)
    message(FATAL_ERROR "kadenzor_windows_test(${name}): no COMMAND")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS windows TIMEOUT ${arg_TIMEOUT}
                       ENVIRONMENT_MODIFICATION KADENZOR_NEEDS_DISPLAY=set:1)
  if(arg_FOCUS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kadenzor_windows_focus)
  endif()
endfunction()
