# tillora_library(NAME DIRS dir... LIBS lib...)
# A static library of every .cpp under the given folders. Nothing is made while
# the folders hold no sources yet, so later issues only add files.
function(tillora_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    if(TARGET ${lib} OR NOT lib MATCHES "^(fzcore|fzclient|platform|respack_lib|devserver_lib)$")
      list(APPEND libs ${lib})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${libs})
endfunction()

# tillora_test(NAME SOURCES src... LIBS lib... LABELS label... [THREADED])
# One GoogleTest executable; each test case becomes a CTest test with the labels.
# THREADED suites are also built and run by the tsan preset.
function(tillora_test name)
  cmake_parse_arguments(ARG "THREADED" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(TILLORA_THREADED_ONLY AND NOT ARG_THREADED)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tillora_test_support GTest::gmock GTest::gtest_main)
  set(labels ${ARG_LABELS})
  if(ARG_THREADED)
    list(APPEND labels threaded)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" TIMEOUT 120
      ENVIRONMENT "${TILLORA_TEST_ENV}")
endfunction()
