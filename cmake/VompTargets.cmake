# One library per folder of src/. Sources are globbed so that a new component
# only needs its .h/.cpp pair; the dependency list is what keeps layers apart.
# Each library's include root is a directory of the build holding one link, named
# after the folder, to that folder alone; the roots travel with
# target_link_libraries. So "core/Value.h" is found by every library that depends
# on vomp_core, while an include of a folder the library does not depend on (core
# reaching into app/) fails to compile. The global property VOMP_ROOTS_<name>
# lists every root a library's sources see (tests/layers checks them).
function(vomp_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set(roots ${root})
  foreach(dep ${ARG_DEPS})
    get_property(dep_roots GLOBAL PROPERTY VOMP_ROOTS_${dep})
    list(APPEND roots ${dep_roots})
  endforeach()
  list(REMOVE_DUPLICATES roots)
  set_property(GLOBAL PROPERTY VOMP_ROOTS_${name} ${roots})
endfunction()

# One GoogleTest executable per folder of tests/unit or tests/integration.
# With FLAT, only the folder's own files (its subfolders get executables of their own).
# CTest names are GoogleTest's own: a parameterised case is named by its suite's name
# generator (support/CaseName.h), never by a print of its value.
function(vomp_test_dir name dir label)
  cmake_parse_arguments(ARG "FLAT" "ENV" "DEPS" ${ARGN})
  if(ARG_FLAT)
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VOMP_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VOMP_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(ARG_ENV)
    gtest_discover_tests(${name} PROPERTIES LABELS ${label} ENVIRONMENT "${ARG_ENV}"
                         DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  else()
    gtest_discover_tests(${name} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()
