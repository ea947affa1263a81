# The show in a web page: the background window and the scenes as a WebAssembly
# reactor module (hosts/web), and one HTML file that carries the module inside
# it as base64, with the script that runs it. Nothing is fetched when the page
# plays, so it works from file:// and in web views that show a single file.
add_executable(noctiva2-web hosts/web/web_exports.cpp)
target_link_libraries(noctiva2-web PRIVATE noctiva2_web)
# A reactor: no main, the page calls the exported functions. No name section,
# so that the file is small and the same from every build folder.
target_link_options(noctiva2-web PRIVATE -mexec-model=reactor -Wl,--strip-all)
set_target_properties(noctiva2-web PROPERTIES OUTPUT_NAME noctiva2 SUFFIX .wasm)

set(web_page ${PROJECT_BINARY_DIR}/noctiva2.html)
add_custom_command(
  OUTPUT ${web_page}
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${PROJECT_SOURCE_DIR}/hosts/web/noctiva2.html.in
          -DMODULE=$<TARGET_FILE:noctiva2-web> -DOUTPUT=${web_page}
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS noctiva2-web ${PROJECT_SOURCE_DIR}/hosts/web/noctiva2.html.in
          ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  COMMENT "Writing the web page with the module inside it")
add_custom_target(noctiva2-page ALL DEPENDS ${web_page})
