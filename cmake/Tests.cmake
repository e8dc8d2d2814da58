include(GoogleTest)

# blackline_tests(NAME SOURCES a.test.cpp ... LIBS lib ...)
# One test executable per module; every TEST is registered with CTest.
function(blackline_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()

# blackline_bench(NAME SOURCES ... LIBS ...): Google Benchmark executables, not run by CTest.
function(blackline_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# blackline_scenario(NAME [SCRIPT file.scn] [SCENE s] CODE c [MESSAGE m] [FOLDER f] [KEEP 1]
#                    [EVENTS e...] [ARGS a...])
# Scenario scripts (scenarios/NAME.scn of the calling folder unless SCRIPT names another) run by
# the real executable: each checks the exit code and, for failures, the message. Every run gets
# a fresh data folder unless it shares one on purpose (FOLDER).
function(blackline_scenario name)
  cmake_parse_arguments(S "" "SCRIPT;SCENE;CODE;MESSAGE;FOLDER;KEEP" "EVENTS;ARGS" ${ARGN})
  if(NOT S_FOLDER)
    set(S_FOLDER ${name})
  endif()
  if(NOT S_SCRIPT)
    set(S_SCRIPT ${name}.scn)
  endif()
  # The expected message goes through a file: quotes do not survive a test's command line.
  set(expect_file ${CMAKE_CURRENT_BINARY_DIR}/scenario-expect/${name}.txt)
  file(WRITE ${expect_file} "${S_MESSAGE}")
  # EVENTS: the exact analytics events of the run, in order (checked when given).
  set(events_file "")
  if(S_EVENTS)
    set(events_file ${CMAKE_CURRENT_BINARY_DIR}/scenario-expect/${name}.events)
    list(JOIN S_EVENTS "\n" events)
    file(WRITE ${events_file} "${events}\n")
  endif()
  list(JOIN S_ARGS "|" args)
  add_test(NAME scenario.${name}
    COMMAND ${CMAKE_COMMAND}
      -DEXE=$<TARGET_FILE:blackline>
      -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${S_SCRIPT}
      -DARGS=${args}
      -DSCENE=${S_SCENE}
      -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/scenario-data/${S_FOLDER}
      -DKEEP=${S_KEEP}
      -DCODE=${S_CODE}
      -DMESSAGE_FILE=${expect_file}
      -DEVENTS_FILE=${events_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/RunScenario.cmake)
endfunction()

# blackline_folder(TARGET lib DIR folder TEST test_name LIBS lib ...)
# Adds a subsystem folder's sources to a layer's library and its *.test.cpp files to one test
# executable, so a new file or folder needs no CMake edit.
function(blackline_folder)
  cmake_parse_arguments(F "" "TARGET;DIR;TEST" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${F_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "\\.test\\.cpp$")
  if(sources)
    target_sources(${F_TARGET} PRIVATE ${sources})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${F_DIR}/*.test.cpp)
  if(tests)
    blackline_tests(${F_TEST} SOURCES ${tests} LIBS ${F_LIBS})
  endif()
endfunction()

# blackline_layer(TARGET lib PREFIX test_prefix LIBS lib ...)
# Every subfolder of the calling folder is one subsystem of the layer (see blackline_folder); the
# layer's own top-level files belong to it too.
function(blackline_layer)
  cmake_parse_arguments(L "" "TARGET;PREFIX" "LIBS" ${ARGN})
  blackline_folder(TARGET ${L_TARGET} DIR ${CMAKE_CURRENT_SOURCE_DIR} TEST ${L_PREFIX} LIBS ${L_LIBS})
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(dir ${entries})
    if(IS_DIRECTORY ${dir})
      get_filename_component(name ${dir} NAME)
      blackline_folder(TARGET ${L_TARGET} DIR ${dir} TEST ${L_PREFIX}_${name} LIBS ${L_LIBS})
    endif()
  endforeach()
endfunction()
