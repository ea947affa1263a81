# Cross build for 64-bit ARM Linux (Debian's arm64: Raspberry Pi OS 64-bit and
# Debian on ARM boards) with Debian's cross toolchain (crossbuild-essential-arm64)
# against the arm64 libraries installed beside the build machine's own.
set(NOCTIVA_DEBIAN_ARCH arm64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
