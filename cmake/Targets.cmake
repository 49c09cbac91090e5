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
  # The whole client runs on timings of real threads and sockets: such cases run
  # alone, not beside a machine full of other suites.
  set(labels ${ARG_LABELS})
  if(ARG_THREADED)
    list(APPEND labels threaded)
  endif()
  set(serial FALSE)
  if("e2e" IN_LIST labels)
    set(serial TRUE)
  endif()
  # ThreadSanitizer runs the whole-client cases several times slower.
  set(timeout 120)
  if(TILLORA_SANITIZE STREQUAL "thread")
    set(timeout 300)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${timeout} RUN_SERIAL ${serial})
  # The labels are set once the cases are known: passed through PROPERTIES, a
  # list is spread over the arguments and every label after the first is lost.
  set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
  file(WRITE "${labels_file}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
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
