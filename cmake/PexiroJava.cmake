# The JDK the native module builds against and its Java host compiles with:
# the one of the javac on PATH (Debian's OpenJDK 17 from
# scripts/install-deps.sh), unless JAVA_HOME names another. Found once here so
# that JNI::JNI, JNI::JVM and the Java tools are the same JDK's everywhere.

# pexiro_java_class_parts(<class path> <prefix>): the parts of a class path
# such as com/pexiro/game/AppActivity, as <prefix>_PACKAGE_PATH
# (com/pexiro/game), <prefix>_PACKAGE (com.pexiro.game), <prefix>_CLASS
# (AppActivity) and <prefix>_PACKAGE_LINE ("package com.pexiro.game;"); the
# package ones empty for a class in no package.
function(pexiro_java_class_parts class_path prefix)
  string(FIND "${class_path}" "/" slash REVERSE)
  if(slash EQUAL -1)
    set(package_path "")
    set(class "${class_path}")
  else()
    string(SUBSTRING "${class_path}" 0 ${slash} package_path)
    math(EXPR class_start "${slash} + 1")
    string(SUBSTRING "${class_path}" ${class_start} -1 class)
  endif()
  string(REPLACE "/" "." package "${package_path}")
  set(${prefix}_PACKAGE_PATH "${package_path}" PARENT_SCOPE)
  set(${prefix}_PACKAGE "${package}" PARENT_SCOPE)
  set(${prefix}_CLASS "${class}" PARENT_SCOPE)
  if(package STREQUAL "")
    set(${prefix}_PACKAGE_LINE "" PARENT_SCOPE)
  else()
    set(${prefix}_PACKAGE_LINE "package ${package};" PARENT_SCOPE)
  endif()
endfunction()

# A phone build (the NDK's toolchain) compiles against the NDK's own jni.h,
# which its sysroot puts on every include path; the VM is the phone's.
if(ANDROID)
  add_library(JNI::JNI INTERFACE IMPORTED)
  return()
endif()
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(PEXIRO_JAVAC javac REQUIRED)
  file(REAL_PATH "${PEXIRO_JAVAC}" _pexiro_javac)
  cmake_path(GET _pexiro_javac PARENT_PATH _pexiro_jdk_bin)
  cmake_path(GET _pexiro_jdk_bin PARENT_PATH JAVA_HOME)
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java 17 REQUIRED COMPONENTS Development Runtime)
