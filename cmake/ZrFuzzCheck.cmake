# zr_check_fuzzer_links(): stops the configure of a fuzz build, with what to
# install, when its compiler cannot link a libFuzzer target (not clang, or a
# clang without the fuzzer runtime of its own version).
include(CheckCXXSourceCompiles)
function(zr_check_fuzzer_links)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz build needs clang, not ${CMAKE_CXX_COMPILER_ID}: "
      "configure it without a compiler and one is picked")
  endif()
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer,address,undefined)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer,address,undefined)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles(
    "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }"
    ZR_FUZZER_LINKS)
  if(NOT ZR_FUZZER_LINKS)
    unset(ZR_FUZZER_LINKS CACHE)  # looked at again once the runtime is installed
    string(REGEX MATCH "^[0-9]+" major "${CMAKE_CXX_COMPILER_VERSION}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot link a fuzz target: its fuzzer runtime is missing "
      "(Debian: libclang-rt-${major}-dev; scripts/install-deps installs the one of the default clang)")
  endif()
endfunction()
