# Test binaries and their CTest entries.
#
#   tinfish_test(NAME SOURCES a.cpp b.cpp LIBS lib... [WINDOW [SCREEN WxHxD]] [SHARDS n])
#
# builds a GoogleTest binary and registers it with CTest as a few entries, NAME:1ofN ... NAME:NofN,
# each running one GoogleTest shard (GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX): every case runs in
# exactly one shard, a shard is one process, and a failing shard's output (ctest
# --output-on-failure) names its failing cases. WINDOW runs each shard in its own virtual X
# server (scripts/with-xvfb; SCREEN defaults to 1920x1080x24) for tests that open a window.
# All entries of a binary carry its name as a label: `ctest -L engine_tests`; one case:
# `engine_tests --gtest_filter=Suite.Case`.
#
# The test programs' own sources are compiled without optimisation (TINFISH_TEST_OPTIMIZE): what
# they check is the game's code, built with the tree's flags (and the sanitizers), and their
# own code compiles two to three times faster so.
set(TINFISH_TEST_SHARDS 3 CACHE STRING "CTest entries (GoogleTest shards) per test binary")
# What each binary's cases take together, in seconds, as measured in the sanitizer build of
# `make test` on two cores (the sum of its shards' times; the normal build's order is much the
# same). CTest starts the entries with the largest share first, so that a run on few cores does
# not end waiting on one long shard; a binary not listed yet (not measured, so perhaps long)
# starts before them all. Only the order depends on these figures.
set(TINFISH_TEST_SECONDS
    scenario_tests=65 convoy_tests=31 career_tests=27 office_tests=23 ships_tests=21 map_tests=20
    game_window_tests=20 audio_tests=18 arcade_tests=16 app_tests=15 render_window_tests=10
    content_tests=6 weapons_tests=5 player_tests=5 layout_tests=5 engine_tests=5
    settings_tests=4 render_tests=2)
set(TINFISH_TEST_OPTIMIZE -O0 CACHE STRING "Optimisation flag for the test programs' own sources")
find_program(TINFISH_XVFB Xvfb)

function(tinfish_add_test_shards name)
  cmake_parse_arguments(T "WINDOW" "SHARDS;SCREEN" "" ${ARGN})
  if(NOT T_SCREEN)
    set(T_SCREEN 1920x1080x24)
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS ${TINFISH_TEST_SHARDS})
  endif()
  set(cost 100000)
  foreach(entry ${TINFISH_TEST_SECONDS})
    if(entry MATCHES "^${name}=([0-9]+)$")
      math(EXPR cost "${CMAKE_MATCH_1} * 100 / ${T_SHARDS}")
    endif()
  endforeach()
  set(command $<TARGET_FILE:${name}>)
  set(environment "")
  if(T_WINDOW)
    if(TINFISH_XVFB)
      set(command ${TINFISH_ROOT}/scripts/with-xvfb --screen ${T_SCREEN} ${command})
    endif()
    # Mesa and D-Bus keep allocations past exit in modules they unload, which the sanitizer
    # build's leak checker cannot tell from ours; the headless tests keep the leak check.
    set(environment ";ASAN_OPTIONS=detect_leaks=0")
  endif()
  foreach(shard RANGE 1 ${T_SHARDS})
    math(EXPR index "${shard} - 1")
    set(test "${name}:${shard}of${T_SHARDS}")
    add_test(NAME ${test} COMMAND ${command})
    set_tests_properties(${test} PROPERTIES
      TIMEOUT 600
      COST ${cost}
      LABELS ${name}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}${environment}")
  endforeach()
endfunction()

function(tinfish_test name)
  cmake_parse_arguments(T "WINDOW" "SHARDS;SCREEN" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE TINFISH_SOURCE_DIR="${TINFISH_ROOT}")
  target_compile_options(${name} PRIVATE ${TINFISH_TEST_OPTIMIZE})
  set(options "")
  if(T_WINDOW)
    list(APPEND options WINDOW)
  endif()
  foreach(option SHARDS SCREEN)
    if(T_${option})
      list(APPEND options ${option} ${T_${option}})
    endif()
  endforeach()
  tinfish_add_test_shards(${name} ${options})
endfunction()

# Makes TARGET build every executable defined in DIR and the folders below it (however it was
# added), and through them everything they link or depend on.
function(tinfish_test_umbrella target dir)
  set(pending ${dir})
  set(programs "")
  while(pending)
    list(POP_FRONT pending current)
    get_property(targets DIRECTORY ${current} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "EXECUTABLE")
        list(APPEND programs ${t})
      endif()
    endforeach()
    get_property(children DIRECTORY ${current} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${children})
  endwhile()
  add_custom_target(${target})
  if(programs)
    add_dependencies(${target} ${programs})
  endif()
endfunction()
