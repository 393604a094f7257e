# The JDK the native module builds against and its Java host compiles with:
# the one of the javac on PATH (Debian's OpenJDK 17 from
# scripts/install-deps.sh), unless JAVA_HOME names another. Found once here so
# that JNI::JNI, JNI::JVM and the Java tools are the same JDK's everywhere.
#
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
