# Sanitizer options for any process that hosts the JVM (JNI suites, the
# desktop host): the VM handles SIGSEGV itself and its allocations are not ours.
# JVM processes are not run under ThreadSanitizer (tests/tsan-targets.txt lists
# only suites without Java).
set(ZR_JNI_TEST_ENV
  "ASAN_OPTIONS=handle_segv=0:detect_leaks=0:allow_user_segv_handler=1:use_sigaltstack=0:detect_stack_use_after_return=0")

# zr_add_test(NAME name SOURCES ... [LABELS unit|jni|peer|e2e ...] [JNI] [LIBS ...]
#             [TIMEOUT seconds] [SHARDS n] [COST seconds])
# Builds a GoogleTest executable and registers it with CTest. JNI suites get the
# harness main that creates one JVM and has it load libgame.so; the others get a
# main that runs every test in its own temporary working directory.
# SHARDS n registers the suite as n CTest entries name_1of<n> ... name_<n>of<n>,
# each running every n-th test (GoogleTest's sharding), so a long suite spreads
# over the cores; `ctest -R name` still runs them all. COST is the suite's
# usual wall time on a quiet machine: a fresh build folder has no timings yet,
# and CTest starts the costliest entries first.
function(zr_add_test)
  cmake_parse_arguments(T "JNI" "NAME;TIMEOUT;SHARDS;COST" "SOURCES;LABELS;LIBS" ${ARGN})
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
  set(env "ZR_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "ZR_BINARY_DIR=${CMAKE_BINARY_DIR}")
  if(T_JNI)
    list(APPEND env ${ZR_JNI_TEST_ENV})
  else()
    list(APPEND env "ASAN_OPTIONS=detect_leaks=1" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  if(NOT T_COST)
    set(T_COST 0)
  endif()
  if(NOT T_SHARDS OR T_SHARDS LESS 2)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}"
      COST ${T_COST})
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(entry ${T_NAME}_${number}of${T_SHARDS})
    add_test(NAME ${entry} COMMAND ${T_NAME})
    # A shard left without tests (more shards than tests) fails rather than passing empty.
    set_tests_properties(${entry} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT} COST ${T_COST}
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}"
      FAIL_REGULAR_EXPRESSION "Running 0 tests from")
  endforeach()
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
