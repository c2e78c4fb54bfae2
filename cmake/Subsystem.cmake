# game_library(<name> [DEPS libs...]): one static library from every .cpp in
# the calling folder. Subsystem libraries may depend on each other in cycles
# (CMake repeats static libraries on the link line for that).
function(game_library name)
  cmake_parse_arguments(GL "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS GL_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(GL_DEPS)
    target_link_libraries(${name} PUBLIC ${GL_DEPS})
  endif()
endfunction()

# Where window tests run: OWN, each test on an Xvfb display of its own
# (tools/own-display.sh), side by side; SHARED, on the one display there is,
# one at a time; NONE, with no display at all (their GL parts skip), side by
# side.
find_program(BRINDLEMOOR_XVFB Xvfb)
if(BRINDLEMOOR_XVFB)
  set(BRINDLEMOOR_TEST_DISPLAYS OWN CACHE STRING "Where window tests run: OWN, SHARED or NONE")
else()
  set(BRINDLEMOOR_TEST_DISPLAYS SHARED CACHE STRING "Where window tests run: OWN, SHARED or NONE")
endif()
set_property(CACHE BRINDLEMOOR_TEST_DISPLAYS PROPERTY STRINGS OWN SHARED NONE)

# The suites listed for tools/run-whole-tests.sh are the ones this configure
# lists (game_tests writes each at the end of it): a suite removed or renamed
# since leaves no list behind in a build folder used again.
file(GLOB BRINDLEMOOR_OLD_WHOLE_LISTS ${CMAKE_BINARY_DIR}/whole-tests/*.txt)
if(BRINDLEMOOR_OLD_WHOLE_LISTS)
  file(REMOVE ${BRINDLEMOOR_OLD_WHOLE_LISTS})
endif()

# game_tests(<name> DEPS libs... [LABELS labels...] [WINDOWS] [LOCK resource]
#            [COST seconds] [PROCESSORS n]): <name>_tests from every .cpp in
# the calling folder, each test registered with CTest. Tests run in the
# build's runtime folder, where the assembled resources are. A suite whose
# tests open WINDOWS reads back their pixels and drives them with X events,
# which another test's window on the same display would spoil. Tests that
# share a LOCK never run at the same time. COST is what one test of the suite
# roughly takes: without timings of its own yet, CTest starts the costly ones
# first so that they do not end the run alone. A test that keeps more than
# one processor busy (a real game and the test driving it) takes PROCESSORS
# of CTest's slots, so that games under load still see every click in time.
# A test that hangs (a window stuck behind the pause screen, say) fails after
# five minutes instead of holding up the whole run. Each suite is also listed
# for tools/run-whole-tests.sh, which runs it whole in one process, twice, to
# catch state one test leaves to the next; a suite whose tests each drive
# programs of their own (the real game) is listed as SEPARATE and left out.
function(game_tests name)
  cmake_parse_arguments(GT "WINDOWS;SEPARATE" "LOCK;COST;PROCESSORS" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name}_tests ${srcs})
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${GT_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name}_tests PRIVATE
    BRINDLEMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRINDLEMOOR_RUNTIME_DIR="${BRINDLEMOOR_RUNTIME_DIR}")
  set(labels ${name})
  if(GT_LABELS)
    list(APPEND labels ${GT_LABELS})
  endif()
  set(locks ${GT_LOCK})
  if(GT_WINDOWS AND BRINDLEMOOR_TEST_DISPLAYS STREQUAL "OWN")
    # Discovery and every test run through the launcher.
    set_property(TARGET ${name}_tests PROPERTY CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/own-display.sh)
  elseif(GT_WINDOWS AND BRINDLEMOOR_TEST_DISPLAYS STREQUAL "SHARED")
    list(APPEND locks x-display)
  endif()
  set(extra)
  if(locks)
    string(APPEND extra " RESOURCE_LOCK \"${locks}\"")
  endif()
  foreach(prop COST PROCESSORS)
    if(GT_${prop})
      string(APPEND extra " ${prop} ${GT_${prop}}")
    endif()
  endforeach()
  # "<binary>|<working folder>|<where its windows go, or nothing>".
  set(whole_display)
  if(GT_WINDOWS)
    set(whole_display ${BRINDLEMOOR_TEST_DISPLAYS})
  endif()
  if(NOT GT_SEPARATE)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/whole-tests/${name}.txt
         CONTENT "$<TARGET_FILE:${name}_tests>|${CMAKE_CURRENT_BINARY_DIR}|${whole_display}\n")
  endif()
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
  # The discovered tests get their properties from a script CTest reads after
  # the discovery's: gtest_discover_tests' PROPERTIES flattens list values
  # (two labels, two variables), which shifted every pair after them.
  set(props "${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_properties.cmake")
  file(WRITE ${props} "if(${name}_tests_TESTS)
  set_tests_properties(\${${name}_tests_TESTS} PROPERTIES LABELS \"${labels}\"
    ENVIRONMENT \"SDL_AUDIODRIVER=dummy;BRINDLEMOOR_NO_DIALOGS=1\" TIMEOUT 300${extra})
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()
