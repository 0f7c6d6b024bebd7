# engine_values: the engine's value types alone (reference counting, the
# value objects and containers, number text, the log), for code that must
# never reach a node, a scene or a renderer. Their headers are copied into a
# folder of their own, so an include of any other engine header fails to
# compile for a target that sees only this one; the code stays in the engine.
set(ZR_ENGINE_VALUE_HEADERS
  Ref.h AutoreleasePool.h String.h Integer.h Double.h Bool.h Array.h Dictionary.h NumberText.h Log.h)
set(_zr_values_dir ${CMAKE_BINARY_DIR}/engine-values/include)
foreach(header ${ZR_ENGINE_VALUE_HEADERS})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/include/engine/${header} ${_zr_values_dir}/engine/${header} COPYONLY)
endforeach()
add_library(engine_values INTERFACE)
target_include_directories(engine_values INTERFACE ${_zr_values_dir})
target_link_libraries(engine_values INTERFACE $<LINK_ONLY:engine>)
