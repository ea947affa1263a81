# Writes the web page: the template with the module as one line of base64 in
# place of @NOCTIVA_MODULE@ and the version in place of @NOCTIVA_VERSION@.
#   cmake -DTEMPLATE=... -DMODULE=... -DOUTPUT=... -DVERSION=... -P web_page.cmake
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w 0 ${MODULE} OUTPUT_VARIABLE module RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read ${MODULE}")
endif()
file(READ ${TEMPLATE} page)
string(REPLACE "@NOCTIVA_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@NOCTIVA_MODULE@" "${module}" page "${page}")
# Whole or nothing: a page half written never stands under the real name.
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
