# Compiler settings shared by every target of our own code.

option(PEXIRO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# On in every preset (CMakePresets.json), so that our own builds stop at a
# warning. Off for a plain configure, as a distribution builds us: its
# compiler and flags (other optimisation levels, fortification) may warn
# where ours do not, and a package build should not fail on that.
option(PEXIRO_WARNINGS_AS_ERRORS "Treat warnings in our own code as errors" OFF)

if(PEXIRO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings in our own code (errors with PEXIRO_WARNINGS_AS_ERRORS); third-party
# headers come in as SYSTEM.
# Programs of a sanitizer build also get the runtime's options (config/SanitizerOptions.cpp).
# In the browser build, targets under PEXIRO_WEB_SIZE_FOLDERS are compiled for size.
function(pexiro_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(PEXIRO_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  get_target_property(_type ${target} TYPE)
  if(EMSCRIPTEN)
    get_target_property(_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${_dir})
    foreach(_small ${PEXIRO_WEB_SIZE_FOLDERS})
      if(_folder STREQUAL _small OR _folder MATCHES "^${_small}/")
        target_compile_options(${target} PRIVATE -Oz)
      endif()
    endforeach()
  endif()
  if(PEXIRO_SANITIZE AND _type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/config/SanitizerOptions.cpp)
  endif()
endfunction()

# A GoogleTest program registered with CTest, one CTest entry per test case.
#   pexiro_add_gtest(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(pexiro_add_gtest)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  pexiro_target_options(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Named without their parameters' bytes, which can hold addresses and
  # make a name hundreds of characters long.
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
endfunction()

# Adds the child folders of the current source folder that have a
# CMakeLists.txt: the given ones in that order, or without names every one,
# in name order. A macro, so that the children see the caller's variables
# exactly as with add_subdirectory.
#   pexiro_add_child_folders([folder...])
macro(pexiro_add_child_folders)
  set(_pexiro_children ${ARGN})
  if(NOT _pexiro_children)
    file(GLOB _pexiro_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _pexiro_children)
  endif()
  foreach(_pexiro_child IN LISTS _pexiro_children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_pexiro_child}/CMakeLists.txt)
      add_subdirectory(${_pexiro_child})
    endif()
  endforeach()
endmacro()
