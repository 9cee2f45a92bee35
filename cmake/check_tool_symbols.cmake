# Fails when the built `taliro` carries code of the player's form runtime, which no tool may link: the
# link rules of check_layers.cmake say so of the libraries, this of what the linker put in. Run as
#   cmake -DNM=<nm> -DPROGRAM=<the built taliro> -P check_tool_symbols.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT NM OR NOT PROGRAM)
  message(FATAL_ERROR "check_tool_symbols: NM and PROGRAM are required")
endif()
execute_process(COMMAND ${NM} -C ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "check_tool_symbols: ${NM} could not read ${PROGRAM}: ${error}")
endif()
if(NOT symbols MATCHES "taliro::tools::")
  message(FATAL_ERROR "check_tool_symbols: ${PROGRAM} has no symbols of the tool to look through")
endif()
string(REGEX MATCHALL "[^\n]*taliro::runtime::[^\n]*" runtime_symbols "${symbols}")
list(LENGTH runtime_symbols count)
if(count GREATER 0)
  list(GET runtime_symbols 0 first)
  message(FATAL_ERROR "check_tool_symbols: ${PROGRAM} carries ${count} symbol(s) of the form runtime, "
                      "among them ${first}")
endif()
message(STATUS "check_tool_symbols: ${PROGRAM} carries nothing of the form runtime")
