# The Wayland host of the saver: libwayland-client, the protocols' client code
# generated at build time by wayland-scanner from wayland-protocols' files (and
# the project's own layer-shell file, which Debian does not package), and
# xkbcommon for the dialog's keys.
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client xkbcommon)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER_PROGRAM wayland-scanner wayland_scanner)
if(NOT WAYLAND_PROTOCOLS_DIR OR NOT WAYLAND_SCANNER_PROGRAM)
  message(FATAL_ERROR "wayland-protocols and wayland-scanner are needed (Debian: wayland-protocols, libwayland-bin)")
endif()
# Fractional scales came with wayland-protocols 1.31 (Debian 12).
if(NOT EXISTS ${WAYLAND_PROTOCOLS_DIR}/staging/fractional-scale/fractional-scale-v1.xml)
  message(FATAL_ERROR "wayland-protocols 1.31 or later is needed (fractional-scale-v1)")
endif()

# KDE's idle notifications, which compositors before ext-idle-notify offer
# (sway 1.7), and KWin's fake input for the tests.
# The files are data, the same for every architecture; a cross build looks for
# packages only among the target's, where their CMake description is not.
find_package(PlasmaWaylandProtocols QUIET)
if(NOT PLASMA_WAYLAND_PROTOCOLS_DIR)
  find_path(PLASMA_WAYLAND_PROTOCOLS_DIR idle.xml PATHS /usr/share/plasma-wayland-protocols
            NO_DEFAULT_PATH)
endif()
if(NOT PLASMA_WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "KDE's Wayland protocols are needed (Debian: plasma-wayland-protocols)")
endif()

set(wayland_generated ${PROJECT_BINARY_DIR}/wayland)
file(MAKE_DIRECTORY ${wayland_generated})
set(wayland_protocol_files
  ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml
  ${WAYLAND_PROTOCOLS_DIR}/stable/viewporter/viewporter.xml
  ${WAYLAND_PROTOCOLS_DIR}/staging/fractional-scale/fractional-scale-v1.xml
  ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-decoration/xdg-decoration-unstable-v1.xml
  ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml
  ${PROJECT_SOURCE_DIR}/hosts/wayland/wlr-layer-shell-unstable-v1.xml
  ${WAYLAND_PROTOCOLS_DIR}/staging/ext-idle-notify/ext-idle-notify-v1.xml
  ${PLASMA_WAYLAND_PROTOCOLS_DIR}/idle.xml)
# Appends the client header and code of the protocol file `xml` to `sources`.
function(noctiva_wayland_protocol xml sources)
  get_filename_component(name ${xml} NAME_WE)
  add_custom_command(
    OUTPUT ${wayland_generated}/${name}-client-protocol.h ${wayland_generated}/${name}-protocol.c
    COMMAND ${WAYLAND_SCANNER_PROGRAM} client-header ${xml} ${wayland_generated}/${name}-client-protocol.h
    COMMAND ${WAYLAND_SCANNER_PROGRAM} private-code ${xml} ${wayland_generated}/${name}-protocol.c
    DEPENDS ${xml}
    COMMENT "Generating the client code of ${name}")
  set(${sources} ${${sources}} ${wayland_generated}/${name}-protocol.c
      ${wayland_generated}/${name}-client-protocol.h PARENT_SCOPE)
endfunction()

set(wayland_protocol_sources)
foreach(xml ${wayland_protocol_files})
  noctiva_wayland_protocol(${xml} wayland_protocol_sources)
endforeach()
add_library(noctiva2_wayland_protocols STATIC ${wayland_protocol_sources})
target_include_directories(noctiva2_wayland_protocols PUBLIC ${wayland_generated})
target_link_libraries(noctiva2_wayland_protocols PUBLIC PkgConfig::WAYLAND)

if(NOCTIVA_TESTS)
  # The tests' pointer device for headless compositors.
  set(virtual_pointer_sources)
  noctiva_wayland_protocol(${PROJECT_SOURCE_DIR}/tests/wayland/wlr-virtual-pointer-unstable-v1.xml
                           virtual_pointer_sources)
  add_executable(noctiva2-test-pointer tests/wayland/virtual_pointer.c ${virtual_pointer_sources})
  target_include_directories(noctiva2-test-pointer PRIVATE ${wayland_generated})
  target_link_libraries(noctiva2-test-pointer PRIVATE PkgConfig::WAYLAND)
  # A window with an idle inhibitor, for the idle launcher's tests.
  set(idle_inhibitor_sources)
  noctiva_wayland_protocol(${WAYLAND_PROTOCOLS_DIR}/unstable/idle-inhibit/idle-inhibit-unstable-v1.xml
                           idle_inhibitor_sources)
  add_executable(noctiva2-test-idle-inhibitor tests/wayland/idle_inhibitor.c ${idle_inhibitor_sources})
  target_include_directories(noctiva2-test-idle-inhibitor PRIVATE ${wayland_generated})
  target_link_libraries(noctiva2-test-idle-inhibitor PRIVATE noctiva2_wayland_protocols)
  # The tests' input on a headless KWin, through KWin's fake-input protocol.
  set(fake_input_sources)
  noctiva_wayland_protocol(${PLASMA_WAYLAND_PROTOCOLS_DIR}/fake-input.xml fake_input_sources)
  add_executable(noctiva2-test-fake-input tests/wayland/fake_input.c ${fake_input_sources})
  target_include_directories(noctiva2-test-fake-input PRIVATE ${wayland_generated})
  target_link_libraries(noctiva2-test-fake-input PRIVATE PkgConfig::WAYLAND)
endif()
