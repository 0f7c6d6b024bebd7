# Sanitizer options for any process that hosts the JVM (JNI suites, the
# desktop host): the VM handles SIGSEGV itself and its allocations are not ours.
# JVM processes are not run under ThreadSanitizer (tests/tsan-targets.txt lists
# only suites without Java).
set(ZR_JNI_TEST_ENV
  "ASAN_OPTIONS=handle_segv=0:detect_leaks=0:allow_user_segv_handler=1:use_sigaltstack=0:detect_stack_use_after_return=0")

# zr_add_test(NAME name SOURCES ... [LABELS unit|jni|peer|e2e ...] [JNI] [LIBS ...])
# Builds a GoogleTest executable and registers it with CTest. JNI suites get the
# harness main that creates one JVM and has it load libgame.so; the others get a
# main that runs every test in its own temporary working directory.
function(zr_add_test)
  cmake_parse_arguments(T "JNI" "NAME;TIMEOUT" "SOURCES;LABELS;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  if(T_JNI)
    target_link_libraries(${T_NAME} PRIVATE zr_test_jvm_main game JNI::JVM)
  else()
    target_link_libraries(${T_NAME} PRIVATE zr_test_main)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  # The limit only stops a suite that hangs (each wait inside has its own
  # deadline): the screen suites take minutes on a loaded machine, several
  # times more under a sanitizer, and a sound suite must not be cut off.
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 1200)
  endif()
  # A sanitizer build runs the same waits several times slower.
  if(ZR_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 4")
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "ZR_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "ZR_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(T_JNI)
    list(APPEND env ${ZR_JNI_TEST_ENV})
  else()
    list(APPEND env "ASAN_OPTIONS=detect_leaks=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()

# zr_add_fuzzer(NAME name SOURCES ... [LIBS ...]): a libFuzzer target written to
# <build>/fuzz/fuzz_<name>; its seed corpus is tests/fuzz/corpus/<name>/.
if(NOT TARGET zr_fuzz_all)
  add_custom_target(zr_fuzz_all)
endif()
function(zr_add_fuzzer)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${F_NAME} ${F_SOURCES})
  target_compile_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${F_NAME} PRIVATE ${F_LIBS})
  set_target_properties(fuzz_${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(zr_fuzz_all fuzz_${F_NAME})
endfunction()
