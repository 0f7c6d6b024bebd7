# The fuzz build's compiler. Included before project(): a compiler is chosen
# once, before the languages are enabled.
#
# libFuzzer comes with clang, in a runtime package of its own per clang
# version (libclang-rt-N-dev on Debian), so a clang without its runtime
# cannot link a fuzz target. Unless a compiler is given, the first clang on
# the path whose runtime links one is taken: the plain clang, then the
# versioned ones from the newest down.
if(NOT ZR_FUZZ OR DEFINED CMAKE_CXX_COMPILER OR NOT "$ENV{CXX}" STREQUAL "")
  return()
endif()

function(zr_clang_links_fuzzer cxx result)
  set(dir ${CMAKE_BINARY_DIR}/CMakeFiles/zr-fuzz-probe)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/probe.cpp
    "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
  execute_process(
    COMMAND ${cxx} -fsanitize=fuzzer,address,undefined ${dir}/probe.cpp -o ${dir}/probe
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE_RECURSE ${dir})
  if(rc EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

set(_zr_candidates "")
find_program(_zr_plain_clang clang++)
if(_zr_plain_clang)
  list(APPEND _zr_candidates ${_zr_plain_clang})
endif()
set(_zr_versioned "")
string(REPLACE ":" ";" _zr_path "$ENV{PATH}")
foreach(d ${_zr_path})
  file(GLOB found ${d}/clang++-[0-9]*)
  list(APPEND _zr_versioned ${found})
endforeach()
# Newest first, by the version as a number, then in the path's order: keys
# of 1000 - version and the place found, of fixed widths, sort as text in
# that order (clang++-9 after clang++-19).
set(_zr_sorted "")
set(_zr_place 1000)
foreach(cxx ${_zr_versioned})
  math(EXPR _zr_place "${_zr_place} + 1")
  get_filename_component(name ${cxx} NAME)
  string(REGEX REPLACE "^clang\\+\\+-" "" version "${name}")
  if(version MATCHES "^[0-9]+$" AND version LESS 900 AND _zr_place LESS 10000)
    math(EXPR key "1000 - ${version}")
    list(APPEND _zr_sorted "${key}${_zr_place}|${cxx}")
  endif()
endforeach()
list(SORT _zr_sorted)
foreach(entry ${_zr_sorted})
  string(REGEX REPLACE "^[0-9]+\\|" "" cxx "${entry}")
  list(APPEND _zr_candidates ${cxx})
endforeach()

foreach(cxx ${_zr_candidates})
  zr_clang_links_fuzzer(${cxx} ok)
  if(ok)
    get_filename_component(dir ${cxx} DIRECTORY)
    get_filename_component(name ${cxx} NAME)
    string(REPLACE "clang++" "clang" cc "${dir}/${name}")
    set(CMAKE_CXX_COMPILER ${cxx} CACHE FILEPATH "C++ compiler of the fuzz build")
    set(CMAKE_C_COMPILER ${cc} CACHE FILEPATH "C compiler of the fuzz build")
    message(STATUS "Fuzz build: ${cxx} (its fuzzer runtime links)")
    return()
  endif()
endforeach()
message(FATAL_ERROR "Fuzz build: no clang whose fuzzer runtime links (tried: ${_zr_candidates}). "
  "scripts/install-deps installs clang with the runtime of its version.")
