# The Windows screen saver Noctiva2.SCR: a 32-bit windowed program, linked
# statically so that it needs nothing but the system's own DLLs, and the same
# bytes from every build of the same sources. Also the unit and pixel tests
# that need no window, cross-built with googletest, and the tools the Wine
# tests and benchmarks drive it with.
set(windows_link_options -static -static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp)
# No build folder in the file: assertion texts and the like name sources from the top.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
# Every processor 32-bit Windows still runs on has SSE2: wide stores for the
# block loops, and floating point done as on 64-bit Linux, not in x87 registers.
add_compile_options(-msse2 -mfpmath=sse)
enable_language(RC)
set(CMAKE_RC_FLAGS "--language=0x411 --codepage=65001")

# The icons come from the painter's 16-colour bitmaps.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(windows_icons)
foreach(icon app bgform)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/${icon}.ico
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/icon/bmp_to_ico.py
            ${PROJECT_SOURCE_DIR}/pictures/icons/${icon}.bmp ${PROJECT_BINARY_DIR}/${icon}.ico
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/icon/bmp_to_ico.py
            ${PROJECT_SOURCE_DIR}/pictures/icons/${icon}.bmp
    COMMENT "Making the ${icon} icon")
  list(APPEND windows_icons ${PROJECT_BINARY_DIR}/${icon}.ico)
endforeach()
set_source_files_properties(hosts/win32/noctiva2.rc PROPERTIES OBJECT_DEPENDS
                            "${windows_icons};${PROJECT_SOURCE_DIR}/hosts/win32/resource_ids.h;${PROJECT_SOURCE_DIR}/hosts/win32/noctiva2.manifest")

add_executable(noctiva2-windows WIN32
  hosts/win32/win32_main.cpp
  hosts/win32/win32_platform.cpp
  hosts/win32/win32_bgform.cpp
  hosts/win32/win32_monitors.cpp
  hosts/win32/win32_stage_output.cpp
  hosts/win32/window_class.cpp
  hosts/win32/win32_setform.cpp
  hosts/win32/noctiva2.rc)
target_include_directories(noctiva2-windows PRIVATE ${PROJECT_BINARY_DIR})
target_link_libraries(noctiva2-windows PRIVATE noctiva2_display)
target_link_options(noctiva2-windows PRIVATE ${windows_link_options})
set_target_properties(noctiva2-windows PROPERTIES OUTPUT_NAME Noctiva2 SUFFIX .SCR)

# Starts a program with exactly the command line it is given (Wine quotes
# each argument it passes on).
add_executable(noctiva2-launch tests/wine/launch.cpp)
target_link_options(noctiva2-launch PRIVATE ${windows_link_options} -municode)
# Changes a monitor's display mode while a program runs.
add_executable(noctiva2-display-mode tests/wine/display_mode.cpp)
target_link_options(noctiva2-display-mode PRIVATE ${windows_link_options} -municode)
# Lists the monitors as Windows programs see them.
add_executable(noctiva2-monitors tests/wine/monitors.cpp)
target_link_options(noctiva2-monitors PRIVATE ${windows_link_options} -municode)

if(NOCTIVA_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_executable(noctiva2_tests_windows
    tests/bgform_test.cpp tests/bmp_decoder_test.cpp tests/engine_test.cpp
    tests/picture_rules_test.cpp tests/raster_test.cpp tests/scene_frames_test.cpp
    tests/scene_pixels_test.cpp tests/sheets_test.cpp tests/tick_allocation_test.cpp
    tests/program_arguments_test.cpp tools/render/trace_printer.cpp)
  target_link_libraries(noctiva2_tests_windows PRIVATE noctiva2_display noctiva2_headless gtest_main)
  target_link_options(noctiva2_tests_windows PRIVATE ${windows_link_options})
endif()

# One loop of the show's copies through GDI and through the raster layer.
add_executable(noctiva2-gdi-bench bench/gdi_copy_bench.cpp)
target_link_libraries(noctiva2-gdi-bench PRIVATE noctiva2_display noctiva2_headless)
target_link_options(noctiva2-gdi-bench PRIVATE ${windows_link_options})
