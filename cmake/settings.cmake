# The settings window noctiva2-settings (GTK 4 and libadwaita), a package of
# its own so that the saver's never pulls GTK in. What it decides without GTK
# (the settings, the launcher's processes, the preview's show in memory) is a
# library the unit tests link too.
option(NOCTIVA_SETTINGS "Build the settings window (GTK 4)" ON)
if(NOCTIVA_SETTINGS AND CMAKE_CROSSCOMPILING)
  # Another architecture's GTK development files are in a folder of their own
  # (scripts/setup unpacks them there, as Debian cannot install them beside this
  # machine's): pkg-config reads them from it, its paths prefixed by the folder.
  set(NOCTIVA_GTK_SYSROOT /var/cache/noctiva2/sysroot-${NOCTIVA_DEBIAN_ARCH}
      CACHE PATH "Folder holding the target architecture's GTK development files")
  set(target_libdir $ENV{PKG_CONFIG_LIBDIR})
  set(sysroot_libs ${NOCTIVA_GTK_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
  set(ENV{PKG_CONFIG_LIBDIR} "${sysroot_libs}/pkgconfig:${NOCTIVA_GTK_SYSROOT}/usr/share/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${NOCTIVA_GTK_SYSROOT})
  pkg_check_modules(SETTINGS_UI REQUIRED IMPORTED_TARGET gtk4 libadwaita-1)
  set(ENV{PKG_CONFIG_LIBDIR} "${target_libdir}")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  # The libraries GTK's own link to are found there too.
  target_link_options(PkgConfig::SETTINGS_UI INTERFACE "LINKER:-rpath-link,${sysroot_libs}"
                      "LINKER:-rpath-link,${NOCTIVA_GTK_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE}")
elseif(NOCTIVA_SETTINGS)
  pkg_check_modules(SETTINGS_UI REQUIRED IMPORTED_TARGET gtk4 libadwaita-1)
endif()
if(NOCTIVA_SETTINGS)
  add_library(noctiva2_settings STATIC
    hosts/linux_settings/launcher_processes.cpp
    hosts/linux_settings/saver_settings.cpp
    hosts/linux_settings/preview_show.cpp)
  target_link_libraries(noctiva2_settings PUBLIC noctiva2_linux noctiva2_display)
  add_executable(noctiva2-settings
    hosts/linux_settings/settings_main.cpp
    hosts/linux_settings/settings_window.cpp
    hosts/linux_settings/preview_area.cpp)
  target_link_libraries(noctiva2-settings PRIVATE noctiva2_settings PkgConfig::SETTINGS_UI)
  # The window starts the saver and the launcher beside it.
  add_dependencies(noctiva2-settings noctiva2 noctiva2-idle)
  if(NOCTIVA_TESTS)
    target_link_libraries(noctiva2_tests PRIVATE noctiva2_settings)
    # The window through its accessibility tree, on an X server and on sway.
    foreach(desktop x11 sway)
      add_test(NAME settings_${desktop}
               COMMAND bash ${PROJECT_SOURCE_DIR}/tests/settings/settings_test.sh
                       $<TARGET_FILE:noctiva2> $<TARGET_FILE:noctiva2-render>
                       $<TARGET_FILE:noctiva2-test-pointer> ${desktop})
      set_tests_properties(settings_${desktop} PROPERTIES TIMEOUT 480
                           ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SCREEN_SHOT=$<TARGET_FILE:noctiva2_screen_shot>")
    endforeach()
  endif()
endif()
