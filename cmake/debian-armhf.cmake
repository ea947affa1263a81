# Cross build for 32-bit ARM Linux with hardware floating point (Debian's
# armhf: Raspberry Pi OS 32-bit and Debian on older ARM boards) with Debian's
# cross toolchain (crossbuild-essential-armhf) against the armhf libraries
# installed beside the build machine's own.
set(NOCTIVA_DEBIAN_ARCH armhf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
