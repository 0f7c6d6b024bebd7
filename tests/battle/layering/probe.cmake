# Builds one probe target of the rules' layering and checks the outcome:
# cmake -DBUILD_DIR=... -DTARGET=... -DEXPECT=refused|built -P probe.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "refused")
  if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled: a node header is visible to the battle rules")
  endif()
  if(NOT output MATCHES "engine/Node\\.h")
    message(FATAL_ERROR "${TARGET} failed for another reason:\n${output}")
  endif()
  message(STATUS "refused as it must be: engine/Node.h is not visible")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} did not compile:\n${output}")
endif()
