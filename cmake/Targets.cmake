# tillora_library(NAME DIRS dir... [EXCLUDE dir...] LIBS lib...)
# A static library of every .cpp under the given folders, but for the EXCLUDE
# folders (a library of their own). Nothing is made while the folders hold no
# sources yet, so later issues only add files.
function(tillora_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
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

# The whole-client (e2e) cases each hold one of TILLORA_E2E_SLOTS slots while
# they run, so only that many run at once beside the rest of the suites. ctest
# finds the slot file in the build tree (any ctest -j N, presets or not).
set(TILLORA_E2E_SLOTS 4 CACHE STRING "Whole-client test cases that may run at once")
if(NOT TILLORA_E2E_SLOTS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "TILLORA_E2E_SLOTS must be a positive number, not '${TILLORA_E2E_SLOTS}'")
endif()
set(TILLORA_RESOURCE_SPEC "${CMAKE_BINARY_DIR}/test-resources.json")
file(CONFIGURE OUTPUT "${TILLORA_RESOURCE_SPEC}"
  CONTENT "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"e2e\": [{\"id\": \"0\", \"slots\": @TILLORA_E2E_SLOTS@}]}]}\n"
  @ONLY)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/test-resources.cmake"
  CONTENT "if(NOT CTEST_RESOURCE_SPEC_FILE)\n  set(CTEST_RESOURCE_SPEC_FILE \"@TILLORA_RESOURCE_SPEC@\")\nendif()\n"
  @ONLY)
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_BINARY_DIR}/test-resources.cmake")

# tillora_test(NAME SOURCES src... LIBS lib... LABELS label... [THREADED] [ALONE regex])
# One GoogleTest executable; each test case becomes a CTest test with the labels.
# THREADED suites are also built and run by the tsan preset. e2e cases take one
# e2e slot; the cases whose names match ALONE run with nothing else at all.
function(tillora_test name)
  cmake_parse_arguments(ARG "THREADED" "ALONE" "SOURCES;LIBS;LABELS" ${ARGN})
  if(TILLORA_THREADED_ONLY AND NOT ARG_THREADED)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tillora_test_support GTest::gmock GTest::gtest_main)
  set(labels ${ARG_LABELS})
  if(ARG_THREADED)
    list(APPEND labels threaded)
  endif()
  # A whole client is a frame thread, HTTP workers and a server: a few of them
  # share the machine, not one per core.
  set(resources "")
  if("e2e" IN_LIST labels)
    set(resources RESOURCE_GROUPS "e2e:1")
  endif()
  # ThreadSanitizer runs the whole-client cases several times slower.
  set(timeout 120)
  if(TILLORA_SANITIZE STREQUAL "thread")
    set(timeout 300)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${timeout} ${resources})
  # The labels are set once the cases are known: passed through PROPERTIES, a
  # list is spread over the arguments and every label after the first is lost.
  set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  set(alone "")
  if(ARG_ALONE)
    set(alone "  foreach(case IN LISTS ${name}_TESTS)\n    if(case MATCHES \"${ARG_ALONE}\")\n      set_tests_properties(\"\${case}\" PROPERTIES RUN_SERIAL TRUE)\n    endif()\n  endforeach()\n")
  endif()
  file(WRITE "${labels_file}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\n${alone}endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
endfunction()

# tillora_test_folder(NAME LIBS lib...)
# The suites of one tests/ folder, by file placement:
#   *.cpp                     -> NAME          label unit
#   *GlTest.cpp, gl/*.cpp     -> NAME_gl       label gl (headless Mesa)
#   threads/*.cpp             -> NAME_threads  label unit, also under ThreadSanitizer
#   net/*.cpp                 -> NAME_net      label net, also under ThreadSanitizer
# Fixtures live in tests/support (the support library every suite links), not in
# the folders. Libraries not built yet are skipped.
# In a folder named e2e (the whole client running) every suite is labelled e2e
# and is threaded (also under ThreadSanitizer).
function(tillora_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(folder ${dir} NAME)
  set(unit_label unit)
  set(gl_label gl)
  set(net_label net)
  set(threaded "")
  if(folder STREQUAL "e2e")
    set(unit_label e2e)
    set(gl_label e2e)
    set(net_label e2e)
    # The whole client runs its HTTP workers beside the frame thread: every suite
    # of it is a threaded suite.
    set(threaded THREADED)
  endif()
  file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB gl CONFIGURE_DEPENDS ${dir}/*GlTest.cpp ${dir}/gl/*.cpp)
  file(GLOB threads CONFIGURE_DEPENDS ${dir}/threads/*.cpp)
  file(GLOB net CONFIGURE_DEPENDS ${dir}/net/*.cpp)
  set(unit ${all})
  if(gl)
    list(REMOVE_ITEM unit ${gl})
  endif()
  set(libs "")
  foreach(lib IN LISTS ARG_LIBS)
    if(TARGET ${lib} OR NOT lib MATCHES "^(fzcore|fzclient|platform|respack_lib|devserver_lib)$")
      list(APPEND libs ${lib})
    endif()
  endforeach()
  if(unit)
    tillora_test(${name} SOURCES ${unit} LIBS ${libs} LABELS ${unit_label} ${threaded})
  endif()
  if(gl)
    tillora_test(${name}_gl SOURCES ${gl} LIBS ${libs} LABELS ${gl_label} ${threaded})
  endif()
  if(threads)
    tillora_test(${name}_threads SOURCES ${threads} LIBS ${libs} LABELS ${unit_label} THREADED)
  endif()
  if(net)
    tillora_test(${name}_net SOURCES ${net} LIBS ${libs} LABELS ${net_label} THREADED)
  endif()
endfunction()
