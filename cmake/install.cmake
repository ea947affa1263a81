# Install rules and the Debian packages. Included at the end of the top-level
# list, so that every program it installs is already defined.
include(GNUInstallDirs)

# Two packages from one build: noctiva2, everything but the settings window
# (the install component "saver", which every rule without a component of its
# own joins), and noctiva2-settings, the window with its desktop entry, icons
# and metainfo (the component "settings"), so that the saver never pulls in
# GTK.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME saver)

# The screen-saver daemons look for display modes and their descriptions in
# folders of their own; the defaults are Debian's. A relative folder is taken
# under the install prefix.
set(NOCTIVA_XSCREENSAVER_HACK_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver"
    CACHE STRING "Folder where xscreensaver looks for its display modes")
set(NOCTIVA_XSCREENSAVER_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config"
    CACHE STRING "Folder of xscreensaver's settings descriptions")
set(NOCTIVA_SCREENSAVER_DESKTOP_DIR "${CMAKE_INSTALL_DATADIR}/applications/screensavers"
    CACHE STRING "Folder of the .desktop entries the MATE and Xfce screen savers list")
set(NOCTIVA_XSECURELOCK_SAVER_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xsecurelock"
    CACHE STRING "Folder where xsecurelock looks for its savers")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${generated})

# Manual pages and the package's change log go compressed, as Debian keeps them.
function(noctiva_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9nc '${source}' > '${output}'"
    DEPENDS ${source} VERBATIM)
endfunction()
set(compressed_docs)
foreach(page noctiva2.6 noctiva2-hack.6 noctiva2-render.1 noctiva2-idle.1 noctiva2-settings.1)
  noctiva_gzip(${packaging}/man/${page} ${generated}/${page}.gz)
  list(APPEND compressed_docs ${generated}/${page}.gz)
endforeach()
noctiva_gzip(${packaging}/changelog.Debian ${generated}/changelog.Debian.gz)
add_custom_target(noctiva2_docs ALL DEPENDS ${compressed_docs} ${generated}/changelog.Debian.gz)

install(TARGETS noctiva2-render DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${generated}/noctiva2-render.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET noctiva2)
  install(TARGETS noctiva2 DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The about dialog's module, where the program looks for it (cmake/desktop.cmake).
  install(TARGETS noctiva2-dialog LIBRARY DESTINATION ${NOCTIVA_DIALOG_MODULE_DIR})
  install(FILES ${generated}/noctiva2.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # The idle launcher, beside the saver it starts.
  install(TARGETS noctiva2-idle DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${generated}/noctiva2-idle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

if(TARGET noctiva2-hack)
  install(TARGETS noctiva2-hack DESTINATION ${NOCTIVA_XSCREENSAVER_HACK_DIR})
  install(FILES ${generated}/noctiva2-hack.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${packaging}/noctiva2-hack.xml DESTINATION ${NOCTIVA_XSCREENSAVER_CONFIG_DIR})
  # The .desktop entry and the xsecurelock saver start the display mode by its
  # full path, known only when installing (the prefix may be given then). Each
  # install makes its own copies, so that installs under two prefixes at once
  # do not write over each other's.
  install(CODE "
    function(noctiva_absolute dir result)
      if(NOT IS_ABSOLUTE \"\${dir}\")
        set(dir \"\${CMAKE_INSTALL_PREFIX}/\${dir}\")
      endif()
      set(\${result} \"\${dir}\" PARENT_SCOPE)
    endfunction()
    noctiva_absolute([[${NOCTIVA_XSCREENSAVER_HACK_DIR}]] hack_dir)
    set(HACK \"\${hack_dir}/noctiva2-hack\")
    string(MD5 install_key \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(made \"${generated}/\${install_key}\")
    configure_file([[${packaging}/noctiva2-hack.desktop.in]] \${made}/noctiva2-hack.desktop @ONLY)
    configure_file([[${packaging}/saver_noctiva2.in]] \${made}/saver_noctiva2 @ONLY)
    noctiva_absolute([[${NOCTIVA_SCREENSAVER_DESKTOP_DIR}]] desktop_dir)
    noctiva_absolute([[${NOCTIVA_XSECURELOCK_SAVER_DIR}]] saver_dir)
    file(INSTALL DESTINATION \${desktop_dir} TYPE FILE FILES \${made}/noctiva2-hack.desktop)
    file(INSTALL DESTINATION \${saver_dir} TYPE PROGRAM FILES \${made}/saver_noctiva2)
  ")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${packaging}/copyright
              ${generated}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET noctiva2-settings)
  install(TARGETS noctiva2-settings DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT settings)
  install(FILES ${generated}/noctiva2-settings.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          COMPONENT settings)
  install(FILES ${packaging}/noctiva2-settings.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT settings)
  # Named after its component id, as AppStream looks for it.
  install(FILES ${packaging}/noctiva2-settings.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.noctiva2.Settings.metainfo.xml
          COMPONENT settings)
  # The program's icon, painted for each size (noctiva2-paint --icons).
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${packaging}/icons/noctiva2-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME noctiva2.png COMPONENT settings)
  endforeach()
  # Each Debian package carries its own copyright and change log.
  install(FILES ${packaging}/copyright ${generated}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/noctiva2-settings COMPONENT settings)
endif()

# The Debian packages: scripts/package builds them as
# dist/noctiva2_2.0.0-1_ARCH.deb and dist/noctiva2-settings_2.0.0-1_ARCH.deb,
# for the cross toolchain's architecture (cmake/debian-*.cmake) or else the
# build machine's, as dpkg names them.
if(NOT NOCTIVA_DEBIAN_ARCH)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE NOCTIVA_DEBIAN_ARCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOCTIVA_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${NOCTIVA_DEBIAN_ARCH})
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL saver)
if(TARGET noctiva2-settings)
  list(APPEND CPACK_COMPONENTS_ALL settings)
endif()
set(CPACK_PACKAGE_NAME noctiva2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Noctiva Project <noctiva2@noctiva.invalid>")
# Each package's description begins with its own summary line.
set(CPACK_DEBIAN_SAVER_PACKAGE_NAME noctiva2)
set(CPACK_DEBIAN_SAVER_DESCRIPTION "full-screen ink-painting screen saver
An animated grey ink painting of two apparitions of Japanese folklore: the mud
creature Dorotabo rises out of its field, crawls and sinks again, and the ghost
Kyokotsu rises from a well bucket, turns, sways and withdraws.

The package holds the desktop saver noctiva2, the idle launcher noctiva2-idle,
which starts it when the session is idle on any Linux desktop (Wayland or
X11), the display mode noctiva2-hack for xscreensaver, xsecurelock and the
MATE and Xfce screen savers, and the render tool noctiva2-render.")
# The about dialog's lettering.
set(CPACK_DEBIAN_SAVER_PACKAGE_RECOMMENDS fonts-ipafont-mincho)
set(CPACK_DEBIAN_SAVER_PACKAGE_SUGGESTS "xscreensaver | xsecurelock | xss-lock")
set(CPACK_DEBIAN_SETTINGS_PACKAGE_NAME noctiva2-settings)
set(CPACK_DEBIAN_SETTINGS_DESCRIPTION "settings window for the Noctiva 2 screen saver
A window, listed in the desktop's applications and settings, that chooses when
the Noctiva 2 ink-painting screen saver starts: whether the idle launcher
starts it when the session is idle, after how long, and whether the screen
locks when the user comes back. It shows the show in a live preview, plays it
on the whole screen and opens its about dialog. Built with GTK 4 and
libadwaita.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The window starts the saver and the launcher of the same build.
set(CPACK_DEBIAN_SETTINGS_PACKAGE_DEPENDS
    "noctiva2 (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
set(CPACK_DEBIAN_SETTINGS_PACKAGE_SOURCE noctiva2)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Install with the real prefix (and the staging folder as DESTDIR), so that the
# paths written into the .desktop entry and the saver are the installed ones.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/dist)
include(CPack)

if(NOCTIVA_TESTS)
  if(TARGET noctiva2-hack)
    set(hack_built 1)
  else()
    set(hack_built 0)
  endif()
  if(TARGET noctiva2-settings)
    set(settings_built 1)
  else()
    set(settings_built 0)
  endif()
  add_test(NAME install_tree
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_tree_test.sh
                   ${PROJECT_BINARY_DIR} ${hack_built} ${CMAKE_INSTALL_LIBDIR} ${settings_built})
  # The package's library folder: GNUInstallDirs' for the prefix /usr on Debian.
  if(CMAKE_LIBRARY_ARCHITECTURE)
    set(package_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
  else()
    set(package_libdir lib)
  endif()
  # The package is built from its own release tree, by the command a user runs.
  # It keeps both cores busy, and installing it touches the system, so neither
  # runs beside another test.
  set(package_build ${PROJECT_BINARY_DIR}/package-build)
  add_test(NAME package_build
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/package ${package_build} ${package_build}/out)
  set(package_deb ${package_build}/out/noctiva2_${PROJECT_VERSION}-1_${NOCTIVA_DEBIAN_ARCH}.deb)
  set(settings_deb "")
  if(TARGET noctiva2-settings)
    set(settings_deb
        ${package_build}/out/noctiva2-settings_${PROJECT_VERSION}-1_${NOCTIVA_DEBIAN_ARCH}.deb)
  endif()
  add_test(NAME package_install
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/package_test.sh ${package_deb}
                   ${hack_built} ${package_libdir} "${settings_deb}")
  set_tests_properties(package_build PROPERTIES FIXTURES_SETUP deb RUN_SERIAL ON TIMEOUT 1800)
  set_tests_properties(package_install PROPERTIES FIXTURES_REQUIRED deb RUN_SERIAL ON
                       RESOURCE_LOCK dpkg SKIP_RETURN_CODE 77)
  # The release's downloads from those packages, the other architectures'
  # packages, the Windows saver and the web page, when built.
  set(release_scr "")
  if(NOCTIVA_WINDOWS_BUILD)
    set(release_scr ${NOCTIVA_WINDOWS_BUILD}/Noctiva2.SCR)
  endif()
  set(release_page "")
  if(NOCTIVA_WEB_BUILD)
    set(release_page ${NOCTIVA_WEB_BUILD}/noctiva2.html)
  endif()
  add_test(NAME release_files
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/release_test.sh ${PROJECT_SOURCE_DIR}
                   ${package_deb} "${settings_deb}" "${release_scr}" "${release_page}"
                   ${NOCTIVA_CROSS_PACKAGES})
  set_tests_properties(release_files PROPERTIES FIXTURES_REQUIRED deb SKIP_RETURN_CODE 77)
  # The packages for other architectures, when built.
  if(NOCTIVA_CROSS_PACKAGES AND TARGET noctiva2-hack)
    include(${PROJECT_SOURCE_DIR}/cmake/cross_tests.cmake)
  endif()
endif()

# The installed daemon entries on a virtual X server, once the display mode exists.
if(NOCTIVA_TESTS AND TARGET noctiva2-hack)
  add_test(NAME window_installed_savers
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/installed_savers_test.sh
                   $<TARGET_FILE:noctiva2> $<TARGET_FILE:noctiva2-render>
                   $<TARGET_FILE:noctiva2-hack> ${PROJECT_BINARY_DIR})
  set_tests_properties(
    window_installed_savers PROPERTIES TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SCREEN_SHOT=$<TARGET_FILE:noctiva2_screen_shot>")
endif()
