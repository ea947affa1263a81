# What the Debian cross builds share (cmake/debian-arm64.cmake,
# cmake/debian-armhf.cmake set the architecture): the cross compilers named by
# the target's triplet, and the target's libraries and pkg-config files from
# its own multiarch folders (/usr/lib/<triplet>), never the build machine's.
# The headers under /usr/include are shared; the compilers add the target's
# own /usr/include/<triplet>. Programs run at build time (wayland-scanner, the
# embedding tool of cmake/host_embed.cmake) are the build machine's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-gcc)
set(CMAKE_CXX_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-g++)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(ENV{PKG_CONFIG_PATH} "")
# Libraries and modules go to the target's multiarch folder under /usr, as
# GNUInstallDirs gives for a native build on Debian but not for a cross build.
set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries")
