# The desktop programs on X11: the saver `noctiva2` (the show's window and the
# about dialog) and the display mode `noctiva2-hack` for screen-saver daemons,
# both on one lean X host (xcb with MIT-SHM, RENDER, RandR and DPMS), and their tests.
# The about dialog's painting (cairo, pango, fontconfig) is a module of its own,
# noctiva2-dialog.so, loaded only when the dialog is shown: the show and the
# display mode never map those libraries.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DESKTOP_XCB REQUIRED IMPORTED_TARGET xcb xcb-shm xcb-render xcb-randr xcb-dpms)
pkg_check_modules(DESKTOP_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(DESKTOP_TEXT REQUIRED IMPORTED_TARGET cairo cairo-xcb pangocairo)

# The two window icons, built into the program like the pictures.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/embedded_icons.cpp
  COMMAND ${NOCTIVA_EMBED} ${PROJECT_BINARY_DIR}/embedded_icons.cpp EmbeddedIconFiles
          ${PROJECT_SOURCE_DIR}/pictures/icons app.bmp bgform.bmp
  DEPENDS ${NOCTIVA_EMBED} ${PROJECT_SOURCE_DIR}/pictures/icons/app.bmp
          ${PROJECT_SOURCE_DIR}/pictures/icons/bgform.bmp
  COMMENT "Building the icons into the program")

# What every dialog shares and needs a system library for: the font lookup.
# Built into the dialog module, so position-independent and not exported.
add_library(noctiva2_dialog STATIC dialog/font_lookup.cpp)
target_link_libraries(noctiva2_dialog PUBLIC PkgConfig::DESKTOP_FONTCONFIG)
set_target_properties(noctiva2_dialog PROPERTIES POSITION_INDEPENDENT_CODE ON
                      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# The dialog module: the about dialog's painting with cairo and pango, behind
# the one exported function of hosts/linux/dialog_module_entry.h. It lies
# beside the program in the build tree, and installed in a folder of its own
# under the library folder, where the program looks for it relative to itself.
include(GNUInstallDirs)
set(NOCTIVA_DIALOG_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/noctiva2)
add_library(noctiva2-dialog MODULE hosts/linux/dialog_module.cpp hosts/linux/setform_painting.cpp)
target_link_libraries(noctiva2-dialog PRIVATE noctiva2_dialog PkgConfig::DESKTOP_TEXT)
set_target_properties(noctiva2-dialog PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                      VISIBILITY_INLINES_HIDDEN ON)
if(NOT NOCTIVA_SANITIZE)
  # Everything it uses comes from its own libraries, nothing from the program.
  target_link_options(noctiva2-dialog PRIVATE -Wl,--no-undefined)
endif()

# What the Linux programs share: the running-instance name, the ending signals,
# the launcher's options, its autostart entry and its advice on the desktop,
# and the loading of the dialog module. The module's folder is told relative to
# the program's, as installed.
file(RELATIVE_PATH dialog_module_folder ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/noctiva2)
add_library(noctiva2_linux STATIC hosts/linux/instance_lock.cpp hosts/linux/end_signals.cpp
  hosts/linux/return_report.cpp hosts/linux/program_file.cpp hosts/linux/dialog_painter.cpp
  hosts/linux/idle_options.cpp hosts/linux/autostart.cpp hosts/linux/desktop_advice.cpp
  hosts/linux/user_processes.cpp)
target_compile_definitions(noctiva2_linux
                           PRIVATE NOCTIVA_DIALOG_MODULE_FOLDER="${dialog_module_folder}")
target_link_libraries(noctiva2_linux PUBLIC ${CMAKE_DL_LIBS})

# The X host both programs run on, with its about dialog.
add_library(noctiva2_x11 STATIC
  hosts/x11/x11_instance_name.cpp
  hosts/x11/hack_options.cpp
  hosts/x11/stage_layout.cpp
  hosts/x11/bmp_icon.cpp
  hosts/x11/x11_display.cpp
  hosts/x11/x11_platform.cpp
  hosts/x11/pixel_format.cpp
  hosts/x11/x11_stage_output.cpp
  hosts/x11/x11_window.cpp
  hosts/x11/x11_monitors.cpp
  hosts/x11/x11_keys.cpp
  hosts/x11/x11_sight.cpp
  hosts/x11/x11_keyboard_watch.cpp
  hosts/x11/x11_bgform.cpp
  hosts/x11/x11_hack.cpp
  hosts/x11/setform.cpp
  hosts/x11/saver_main.cpp
  ${PROJECT_BINARY_DIR}/embedded_icons.cpp)
# The stage's pixels are written in the window's format every tick: its loops
# run on vectors.
set_source_files_properties(hosts/x11/pixel_format.cpp PROPERTIES COMPILE_OPTIONS "-O3")
target_link_libraries(noctiva2_x11 PUBLIC noctiva2_display noctiva2_linux PkgConfig::DESKTOP_XCB)

# The Wayland host of the saver.
include(${PROJECT_SOURCE_DIR}/cmake/wayland.cmake)
add_library(noctiva2_wayland STATIC
  hosts/wayland/shm_buffer.cpp
  hosts/wayland/device_scale.cpp
  hosts/wayland/wayland_connection.cpp
  hosts/wayland/wayland_instance.cpp
  hosts/wayland/wayland_platform.cpp
  hosts/wayland/wayland_stage.cpp
  hosts/wayland/black_tile.cpp
  hosts/wayland/wayland_bgform.cpp
  hosts/wayland/wayland_setform.cpp
  hosts/wayland/wayland_main.cpp)
target_link_libraries(noctiva2_wayland PUBLIC noctiva2_wayland_protocols noctiva2_display
                      noctiva2_linux)

# The saver: on the Wayland compositor the session names, else on X11.
add_executable(noctiva2 hosts/linux_main/main.cpp)
target_link_libraries(noctiva2 PRIVATE noctiva2_x11 noctiva2_wayland)
# Built with the program that loads it.
add_dependencies(noctiva2 noctiva2-dialog)

add_executable(noctiva2-hack hosts/x11/hack_main.cpp)
target_link_libraries(noctiva2-hack PRIVATE noctiva2_x11)

# The idle launcher: starts the saver beside it when the session is idle. It
# speaks D-Bus with sd-bus and needs nothing of the show but its instance
# names: it maps no cairo, pango or GLib, and links only what it uses.
pkg_check_modules(IDLE REQUIRED IMPORTED_TARGET libsystemd xcb xcb-screensaver xcb-sync xcb-res)
add_library(noctiva2_idle STATIC
  hosts/linux_idle/show_process.cpp
  hosts/linux_idle/x11_idle_source.cpp
  hosts/linux_idle/wayland_idle_source.cpp
  hosts/linux_idle/mutter_idle_source.cpp
  hosts/linux_idle/screensaver_service.cpp
  hosts/linux_idle/desktop_inhibitors.cpp
  hosts/linux_idle/lock_watch.cpp
  hosts/linux_idle/launcher.cpp)
target_link_libraries(noctiva2_idle PUBLIC noctiva2_linux noctiva2_wayland_protocols PkgConfig::IDLE)
add_executable(noctiva2-idle hosts/linux_idle/idle_main.cpp)
target_link_libraries(noctiva2-idle PRIVATE noctiva2_idle noctiva2_x11 noctiva2_wayland)
target_link_options(noctiva2-idle PRIVATE -Wl,--as-needed)
if(NOT NOCTIVA_SANITIZE)
  # It waits all session long: the few C++ library parts it uses built in keep
  # it lean (the shared C++ library alone would be a quarter of its memory).
  target_link_options(noctiva2-idle PRIVATE -static-libstdc++ -static-libgcc)
endif()
# Built with the saver it starts.
add_dependencies(noctiva2-idle noctiva2)

if(NOCTIVA_TESTS)
  target_link_libraries(noctiva2_tests PRIVATE noctiva2_x11 noctiva2_wayland noctiva2_dialog noctiva2_idle)
  # The dialog module's tests load it from beside the test program.
  add_dependencies(noctiva2_tests noctiva2-dialog)

  # The show's programs stay free of the dialog's libraries.
  add_test(NAME linked_libraries
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/linked_libraries_test.sh
                   $<TARGET_FILE:noctiva2> $<TARGET_FILE:noctiva2-hack>
                   $<TARGET_FILE:noctiva2-dialog> $<TARGET_FILE:noctiva2-idle>)

  # Real-window tests: each starts its own virtual X server, and takes its
  # screenshots at any depth with the one helper.
  add_executable(noctiva2_screen_shot tests/window/screen_shot.cpp)
  target_link_libraries(noctiva2_screen_shot PRIVATE PkgConfig::DESKTOP_XCB)
  # A client that holds the X server's saver suspended, as a video player does.
  add_executable(noctiva2-test-saver-suspend tests/window/saver_suspend.c)
  target_link_libraries(noctiva2-test-saver-suspend PRIVATE PkgConfig::IDLE)
  file(GLOB window_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/window/*_test.sh)
  foreach(script ${window_tests})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME window_${name}
             COMMAND bash ${script} $<TARGET_FILE:noctiva2> $<TARGET_FILE:noctiva2-render>
                     $<TARGET_FILE:noctiva2-hack>)
    set_tests_properties(
      window_${name} PROPERTIES TIMEOUT 300
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SCREEN_SHOT=$<TARGET_FILE:noctiva2_screen_shot>;SAVER_SUSPEND=$<TARGET_FILE:noctiva2-test-saver-suspend>")
  endforeach()
  # The idle launcher's tests start the launcher beside the saver.
  add_dependencies(noctiva2_screen_shot noctiva2-idle)

  # Wayland tests: each starts its own headless compositor (sway, cage, KWin,
  # mutter or gnome-shell).
  file(GLOB wayland_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/wayland/*_test.sh)
  set(wayland_programs $<TARGET_FILE:noctiva2> $<TARGET_FILE:noctiva2-render>
                       $<TARGET_FILE:noctiva2-test-pointer>)
  # They share the X tests' helpers, which ask for the screenshot helper.
  set(wayland_environment
      "ASAN_OPTIONS=detect_leaks=0;SCREEN_SHOT=$<TARGET_FILE:noctiva2_screen_shot>;FAKE_INPUT=$<TARGET_FILE:noctiva2-test-fake-input>;IDLE_INHIBITOR=$<TARGET_FILE:noctiva2-test-idle-inhibitor>")
  foreach(script ${wayland_tests})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME wayland_${name} COMMAND bash ${script} ${wayland_programs})
    set_tests_properties(wayland_${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${wayland_environment}")
  endforeach()
  # A compositor that cannot switch its output off (wlroots 0.15's headless
  # outputs) leaves the output power test nothing to see: skipped, not passed.
  set_tests_properties(wayland_output_power_test PROPERTIES SKIP_RETURN_CODE 77)
  # The idle launcher on GNOME runs on mutter alone (above) and on gnome-shell.
  add_test(NAME wayland_gnome_shell_idle_test
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/wayland/mutter_idle_test.sh ${wayland_programs}
                   gnome-shell)
  set_tests_properties(wayland_gnome_shell_idle_test PROPERTIES ENVIRONMENT "${wayland_environment}")
  # gnome-shell, now and then too slow to answer at start, is started a
  # second time (tests/wayland/lib.sh): time for both.
  set_tests_properties(wayland_gnome_shell_test wayland_gnome_shell_idle_test wayland_mutter_test
                       wayland_mutter_idle_test PROPERTIES TIMEOUT 480)
endif()
include(${PROJECT_SOURCE_DIR}/cmake/settings.cmake)
