# The Windows program's tests, run from the Linux build on the cross build in
# NOCTIVA_WINDOWS_BUILD (scripts/build-windows makes it): the identity read
# with pefile, the unit tests and the real-window tests under Wine. Those run
# the build in NOCTIVA_WINE_BUILD, by default the same one (scripts/test hands
# them a 64-bit build on a machine that runs no 32-bit x86 programs).
if(NOT NOCTIVA_WINE_BUILD)
  set(NOCTIVA_WINE_BUILD ${NOCTIVA_WINDOWS_BUILD})
endif()
find_program(NOCTIVA_DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME wine_identity
         COMMAND ${NOCTIVA_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tests/wine/identity_test.py
                 ${NOCTIVA_WINDOWS_BUILD} ${PROJECT_SOURCE_DIR})
file(GLOB wine_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/wine/*_test.sh)
foreach(script ${wine_tests})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME wine_${name}
           COMMAND bash ${script} ${NOCTIVA_WINE_BUILD} $<TARGET_FILE:noctiva2-render>)
  # Status 77: the machine cannot run 32-bit x86 programs, so neither can Wine.
  set_tests_properties(wine_${name} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endforeach()
