# Cross-builds for another processor with Debian's cross compilers and runs
# the programs under qemu-user. Set KADENZOR_CROSS_ARCH to a Debian
# architecture: arm64, armel, armhf, i386, mips64el, ppc64el, riscv64 or s390x.
set(CMAKE_SYSTEM_NAME Linux)
# Debian architecture: GNU triplet, and the processor as CMake and qemu name it.
set(kadenzor_cross_arm64 aarch64-linux-gnu aarch64 aarch64)
set(kadenzor_cross_armel arm-linux-gnueabi arm arm)
set(kadenzor_cross_armhf arm-linux-gnueabihf arm arm)
set(kadenzor_cross_i386 i686-linux-gnu i686 i386)
set(kadenzor_cross_mips64el mips64el-linux-gnuabi64 mips64 mips64el)
set(kadenzor_cross_ppc64el powerpc64le-linux-gnu ppc64le ppc64le)
set(kadenzor_cross_riscv64 riscv64-linux-gnu riscv64 riscv64)
set(kadenzor_cross_s390x s390x-linux-gnu s390x s390x)
if(NOT DEFINED kadenzor_cross_${KADENZOR_CROSS_ARCH})
  message(FATAL_ERROR "KADENZOR_CROSS_ARCH: no cross compiler known for \"${KADENZOR_CROSS_ARCH}\"")
endif()
list(GET kadenzor_cross_${KADENZOR_CROSS_ARCH} 0 triple)
list(GET kadenzor_cross_${KADENZOR_CROSS_ARCH} 1 CMAKE_SYSTEM_PROCESSOR)
list(GET kadenzor_cross_${KADENZOR_CROSS_ARCH} 2 qemu)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu} -L /usr/${triple})
# For scripts/cross-test.sh, which runs programs by hand.
set(KADENZOR_CROSS_EMULATOR "qemu-${qemu} -L /usr/${triple}" CACHE INTERNAL "")
# Passed on to the try_compile checks.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KADENZOR_CROSS_ARCH)
