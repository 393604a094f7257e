# The native methods the host activity calls are exported C functions named
# after the host class: "Java_" + class path with every "/" replaced by "_" +
# "_" + method name.
#
#   pexiro_add_native_methods(<target> <class path>)
# builds a static library <target> that exports the native methods under the
# names of that class path and links the bridge core.
include_guard(GLOBAL)

# The prefix of every exported native-method name for a class path.
function(pexiro_native_method_prefix out class_path)
  # Every path segment must be a C identifier, so the names are valid symbols.
  if(NOT class_path MATCHES "^[A-Za-z_][A-Za-z0-9_]*(/[A-Za-z_][A-Za-z0-9_]*)*$")
    message(FATAL_ERROR "Host class path \"${class_path}\" must be identifiers separated by \"/\"")
  endif()
  string(REPLACE "/" "_" mangled "${class_path}")
  set(${out} "Java_${mangled}_" PARENT_SCOPE)
endfunction()

function(pexiro_add_native_methods target class_path)
  pexiro_native_method_prefix(PEXIRO_NATIVE_PREFIX "${class_path}")
  set(PEXIRO_NATIVE_CLASS_PATH "${class_path}")
  set(names_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-names)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/NativeMethodNames.h.in
                 ${names_dir}/pexiro_native/NativeMethodNames.h @ONLY)
  add_library(${target} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/NativeExports.cpp)
  pexiro_target_options(${target})
  target_include_directories(${target} PUBLIC ${names_dir})
  target_link_libraries(${target} PUBLIC pexiro_bridge_core)
endfunction()
