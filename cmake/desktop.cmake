# The desktop saver `noctiva2`: the background window and the about dialog on
# SDL2, the command line and the one-instance rule, and their tests.
find_package(PkgConfig REQUIRED)
pkg_check_modules(DESKTOP_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf x11)
pkg_check_modules(DESKTOP_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# The two window icons, built into the program like the pictures.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/embedded_icons.cpp
  COMMAND noctiva2-embed ${PROJECT_BINARY_DIR}/embedded_icons.cpp EmbeddedIconFiles
          ${PROJECT_SOURCE_DIR}/pictures/icons app.bmp bgform.bmp
  DEPENDS noctiva2-embed ${PROJECT_SOURCE_DIR}/pictures/icons/app.bmp
          ${PROJECT_SOURCE_DIR}/pictures/icons/bgform.bmp
  COMMENT "Building the icons into the program")

# What needs no display: the command line, the instance name, the tick schedule
# and the font lookup. The unit tests link it.
add_library(noctiva2_desktop_core STATIC startup/command_line.cpp startup/instance_lock.cpp
            dialog/font_lookup.cpp)
target_link_libraries(noctiva2_desktop_core PUBLIC PkgConfig::DESKTOP_FONTCONFIG)

add_library(noctiva2_desktop STATIC
  startup/saver_main.cpp
  platform/sdl_platform.cpp
  platform/sdl_bgform.cpp
  platform/sdl_icons.cpp
  platform/sdl_window_name.cpp
  dialog/setform.cpp
  ${PROJECT_BINARY_DIR}/embedded_icons.cpp)
target_link_libraries(noctiva2_desktop PUBLIC noctiva2_desktop_core noctiva2_show
                      PkgConfig::DESKTOP_SDL)

add_executable(noctiva2 startup/main.cpp)
target_link_libraries(noctiva2 PRIVATE noctiva2_desktop)

if(NOCTIVA_TESTS)
  target_link_libraries(noctiva2_tests PRIVATE noctiva2_desktop_core)

  # Real-window tests: each starts its own virtual X server.
  file(GLOB window_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/window/*_test.sh)
  foreach(script ${window_tests})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME window_${name}
             COMMAND bash ${script} $<TARGET_FILE:noctiva2> $<TARGET_FILE:noctiva2-render>)
    set_tests_properties(window_${name} PROPERTIES TIMEOUT 300
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
