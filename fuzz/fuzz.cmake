# The fuzz targets, built with clang and libFuzzer beside the main build when
# both are present, and a one-minute run of each as a test.
find_program(NOCTIVA_CLANGXX NAMES clang++ clang++-14)
if(NOT NOCTIVA_CLANGXX)
  message(STATUS "No clang++: the fuzz targets are left out")
  return()
endif()
execute_process(COMMAND ${NOCTIVA_CLANGXX} -print-runtime-dir
                OUTPUT_VARIABLE clang_runtime_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${clang_runtime_dir}/libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a)
  message(STATUS "No libFuzzer runtime for ${NOCTIVA_CLANGXX}: the fuzz targets are left out")
  return()
endif()

include(ExternalProject)
ExternalProject_Add(noctiva2_fuzz
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
  BINARY_DIR ${PROJECT_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${NOCTIVA_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

add_test(NAME fuzz_bmp_decoder
  COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run_fuzz.sh ${PROJECT_BINARY_DIR}/fuzz/bmp_decoder_fuzz
          60 ${PROJECT_BINARY_DIR}/fuzz-artifacts)
set_tests_properties(fuzz_bmp_decoder PROPERTIES TIMEOUT 300)
