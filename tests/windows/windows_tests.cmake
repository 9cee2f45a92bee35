# The Windows player's tests, run under Wine from the Linux build, in one Wine prefix made fresh for each
# test run and stopped after it: the Windows build's unit tests (unit_tests.exe), and whole-process tests
# of taliro-player.exe, a Linux test program that starts it under Wine on its own Xvfb. They carry the
# label windows; scripts/windows-tests.sh makes the Windows build and runs them, and the other test runs
# leave them out (-LE windows).
set(TALIRO_WINDOWS_BUILD_DIR ${PROJECT_SOURCE_DIR}/build-win CACHE PATH
  "The MinGW-w64 build whose programs the Windows tests run")
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
set(wine_scripts ${CMAKE_CURRENT_SOURCE_DIR}/windows)

add_test(NAME Windows.MakeWinePrefix COMMAND bash ${wine_scripts}/make_wine_prefix.sh ${wine_prefix})
set_tests_properties(Windows.MakeWinePrefix PROPERTIES LABELS windows FIXTURES_SETUP wine_prefix TIMEOUT 240)
add_test(NAME Windows.StopWine COMMAND bash ${wine_scripts}/stop_wine.sh ${wine_prefix})
set_tests_properties(Windows.StopWine PROPERTIES LABELS windows FIXTURES_CLEANUP wine_prefix)

add_test(NAME Windows.UnitTests
         COMMAND bash ${wine_scripts}/wine_run.sh ${wine_prefix} ${TALIRO_WINDOWS_BUILD_DIR}/bin/unit_tests.exe)
set_tests_properties(Windows.UnitTests PROPERTIES LABELS windows FIXTURES_REQUIRED wine_prefix TIMEOUT 180
  ENVIRONMENT "DISPLAY=")

file(GLOB wine_test_sources CONFIGURE_DEPENDS ${wine_scripts}/*_test.cpp)
add_executable(wine_player_tests ${wine_test_sources})
target_compile_options(wine_player_tests PRIVATE ${test_code_options})
target_link_libraries(wine_player_tests PRIVATE taliro_recording_writer taliro_platform taliro_test_support
  GTest::gtest_main)
target_compile_definitions(wine_player_tests PRIVATE
  TALIRO_WINDOWS_PLAYER_PATH="${TALIRO_WINDOWS_BUILD_DIR}/bin/taliro-player.exe"
  TALIRO_WINE_PREFIX="${wine_prefix}")
# One at a time: the programs of a prefix share one desktop, whose foreground window takes the keyboard
# and the pointer's clicks, whichever X server each test's program shows on.
gtest_discover_tests(wine_player_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX Windows.
  PROPERTIES LABELS windows FIXTURES_REQUIRED wine_prefix RESOURCE_LOCK wine_desktop TIMEOUT 120)
