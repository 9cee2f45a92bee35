# The Windows build's tests: the unit tests of the portable layers and of the Win32 backend, in one
# program, unit_tests.exe, so that a run under Wine starts Wine once. GoogleTest is built from Debian's
# sources with the cross compiler.
set(INSTALL_GTEST OFF)
set(BUILD_GMOCK OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(taliro_test_support STATIC support/bmp_fixture.cpp support/file_bytes.cpp support/pe_stand_in.cpp)
target_include_directories(taliro_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(taliro_test_support PUBLIC taliro_graphics GTest::gtest)
# Wine maps the Linux file system to drive Z:, so the fixtures are read where they are.
target_compile_definitions(taliro_test_support PUBLIC TALIRO_TEST_DATA_DIR="Z:${CMAKE_CURRENT_SOURCE_DIR}/data")

set(unit_test_sources)
foreach(folder platform graphics core)
  file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/win32/*_test.cpp)
  list(APPEND unit_test_sources ${folder_sources})
endforeach()
# Of the lifecycle, only what is the system's own: the late-bound timer and trim.
file(GLOB lifecycle_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/lifecycle/win32/*_test.cpp)
list(APPEND unit_test_sources ${lifecycle_sources})
# These read the Linux player's ELF headers, which the Windows build does not make.
list(REMOVE_ITEM unit_test_sources ${CMAKE_CURRENT_SOURCE_DIR}/platform/elf_image_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/recording_file_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/core/opened_recording_test.cpp)

add_executable(unit_tests ${unit_test_sources})
# The tests' own code is built for building fast; the code under test keeps the build's optimisation.
target_compile_options(unit_tests PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
target_link_libraries(unit_tests PRIVATE taliro_lifecycle taliro_core taliro_graphics taliro_platform taliro_assets taliro_test_support
  GTest::gtest_main)
