# Cross-builds for another processor with Debian's cross compilers and runs
# the programs under qemu-user. Set KADENZOR_CROSS_ARCH to aarch64 or s390x.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${KADENZOR_CROSS_ARCH})
set(triple ${KADENZOR_CROSS_ARCH}-linux-gnu)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${KADENZOR_CROSS_ARCH} -L /usr/${triple})
# Passed on to the try_compile checks.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KADENZOR_CROSS_ARCH)
