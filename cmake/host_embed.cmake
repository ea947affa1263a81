# In a cross build the embedding tool must run on the build machine: it is
# compiled with the build machine's own compiler, outside the cross toolchain.
find_program(NOCTIVA_HOST_CXX NAMES c++ g++ REQUIRED)
set(NOCTIVA_EMBED ${PROJECT_BINARY_DIR}/host/noctiva2-embed)
add_custom_command(
  OUTPUT ${NOCTIVA_EMBED}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/host
  COMMAND ${NOCTIVA_HOST_CXX} -std=c++20 -O2 -o ${NOCTIVA_EMBED}
          ${PROJECT_SOURCE_DIR}/tools/embed/embed.cpp
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/embed/embed.cpp
  COMMENT "Building the embedding tool for the build machine")
