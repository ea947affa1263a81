# The packages cross-built for other architectures, listed in
# NOCTIVA_CROSS_PACKAGES (scripts/test builds the arm64 and armhf ones with
# scripts/package), tested from this build: each package's files and fields,
# and its programs, unpacked from it, run under qemu-user (started directly,
# so that no binfmt registration is needed) with the architecture's libraries
# installed beside this machine's: the render tool's output against this
# build's, the saver on Xvfb and on a headless sway, the display mode on the
# root window, the settings window on Xvfb. Nothing about their speed is
# asserted.
# Included by cmake/install.cmake, which defines the build machine's package.
# Each architecture's noctiva2-settings package goes with its noctiva2.
set(saver_packages "")
foreach(deb ${NOCTIVA_CROSS_PACKAGES})
  if(NOT deb MATCHES "/(noctiva2|noctiva2-settings)_[^_/]+_([a-z0-9]+)\\.deb$")
    message(FATAL_ERROR
            "NOCTIVA_CROSS_PACKAGES: ${deb} is not named noctiva2[-settings]_VERSION_ARCH.deb")
  endif()
  if(CMAKE_MATCH_1 STREQUAL noctiva2)
    list(APPEND saver_packages ${deb})
  else()
    set(settings_package_${CMAKE_MATCH_2} ${deb})
  endif()
endforeach()
foreach(deb ${saver_packages})
  string(REGEX MATCH "_([a-z0-9]+)\\.deb$" _ ${deb})
  set(arch ${CMAKE_MATCH_1})
  if(arch STREQUAL arm64)
    set(emulator qemu-aarch64)
    set(triplet aarch64-linux-gnu)
  elseif(arch STREQUAL armhf)
    set(emulator qemu-arm)
    set(triplet arm-linux-gnueabihf)
  else()
    message(FATAL_ERROR "NOCTIVA_CROSS_PACKAGES: no emulator known for ${arch} (${deb})")
  endif()
  find_program(NOCTIVA_EMULATOR_${arch} ${emulator} REQUIRED)

  # The package unpacked, and each program as a command that runs it emulated.
  set(cross ${PROJECT_BINARY_DIR}/cross/${arch})
  add_test(NAME cross_${arch}_unpack
           COMMAND sh -c "rm -rf \"$0\" && dpkg-deb -x \"$1\" \"$0\"" ${cross}/root ${deb})
  set_tests_properties(cross_${arch}_unpack PROPERTIES FIXTURES_SETUP cross_${arch})
  foreach(program bin/noctiva2 bin/noctiva2-render libexec/xscreensaver/noctiva2-hack)
    get_filename_component(name ${program} NAME)
    file(CONFIGURE OUTPUT ${cross}/run/${name} @ONLY CONTENT
"#!/bin/sh
# ${name} of the ${arch} package, under emulation.
exec ${NOCTIVA_EMULATOR_${arch}} -L / ${cross}/root/usr/${program} \"$@\"
")
    file(CHMOD ${cross}/run/${name} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()

  add_test(NAME cross_${arch}_package
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/cross/package_test.sh ${deb} ${arch} ${triplet}
                   ${NOCTIVA_EMULATOR_${arch}}
                   ${package_build}/out/noctiva2_${PROJECT_VERSION}-1_${NOCTIVA_DEBIAN_ARCH}.deb)
  set_tests_properties(cross_${arch}_package PROPERTIES FIXTURES_REQUIRED deb TIMEOUT 300)
  if(settings_package_${arch})
    add_test(NAME cross_${arch}_settings_package
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/cross/settings_package_test.sh
                     ${settings_package_${arch}} ${arch} ${triplet} ${NOCTIVA_EMULATOR_${arch}}
                     ${settings_deb})
    set_tests_properties(cross_${arch}_settings_package PROPERTIES FIXTURES_REQUIRED deb
                         TIMEOUT 600)
  endif()
  add_test(NAME cross_${arch}_render
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/cross/render_test.sh ${cross}/run/noctiva2-render
                   $<TARGET_FILE:noctiva2-render>)
  set_tests_properties(cross_${arch}_render PROPERTIES FIXTURES_REQUIRED cross_${arch} TIMEOUT 600)

  # The real-window tests of this build, on the emulated programs, each with
  # one case of its table.
  set(screen_shot SCREEN_SHOT=$<TARGET_FILE:noctiva2_screen_shot>)
  foreach(test window/show:1024x768 window/root: "wayland/show:sway 1024x768 - 1024x768")
    string(REGEX MATCH "^([a-z]+)/([a-z]+):(.*)$" _ "${test}")
    set(name cross_${arch}_${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
    set(script ${PROJECT_SOURCE_DIR}/tests/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}_test.sh)
    set(cases "${CMAKE_MATCH_3}")
    if(CMAKE_MATCH_1 STREQUAL window)
      add_test(NAME ${name} COMMAND bash ${script} ${cross}/run/noctiva2
                                    $<TARGET_FILE:noctiva2-render> ${cross}/run/noctiva2-hack)
      set(environment "${screen_shot};CASES=${cases}")
    else()
      add_test(NAME ${name} COMMAND bash ${script} ${cross}/run/noctiva2
                                    $<TARGET_FILE:noctiva2-render> $<TARGET_FILE:noctiva2-test-pointer>)
      set(environment "${screen_shot};FAKE_INPUT=$<TARGET_FILE:noctiva2-test-fake-input>;CASES=${cases}")
    endif()
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED cross_${arch} TIMEOUT 600
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;${environment}")
  endforeach()
endforeach()
