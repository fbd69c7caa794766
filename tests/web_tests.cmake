# The browser build's unit tests: the suites that need no display, no sound
# card, no network and no second process, built with em++ and run under node
# on the real file system. GoogleTest is built from Debian's source package
# of it (/usr/src/googletest).
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

set(web_test_sources
  platform/core/event_test.cpp platform/core/lifecycle_test.cpp platform/core/ref_test.cpp
  platform/core/routine_test.cpp
  platform/data/record_test.cpp platform/data/settings_test.cpp platform/data/scene_loader_test.cpp
  platform/motion/easing_test.cpp platform/motion/tween_test.cpp
  platform/services/sha256_test.cpp platform/services/random_test.cpp platform/services/config_test.cpp
  platform/services/preferences_test.cpp
  game/progress/save_backup_test.cpp game/progress/bad_save_file_test.cpp)
list(TRANSFORM web_test_sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
add_executable(web_tests ${web_test_sources})
target_link_libraries(web_tests PRIVATE runway_game gtest gtest_main gmock runway_warnings)
target_include_directories(web_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(web_tests PRIVATE
  RUNWAY_TEST_CONTENT="${CMAKE_SOURCE_DIR}/content"
  RUNWAY_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
target_link_options(web_tests PRIVATE ${RUNWAY_WEB_NODE_TEST_LINK})
# Left out: the file-size limit a full disk is played with (setrlimit) and
# the hard link a test makes itself do not exist there.
add_test(NAME web_tests COMMAND node ${RUNWAY_WEB_NODE_FLAGS} $<TARGET_FILE:web_tests>
  --gtest_filter=-BadSaveFileTest.AFailedWriteLeavesTheOldFileAndKeepsTheRecordInMemory:SaveBackupTest.NoTemporaryFileOfASaveOutlivesTheNextRun)
# A test that hangs fails the run instead of holding it until CI gives up.
set_tests_properties(web_tests PROPERTIES TIMEOUT 600)
# The first scene's rasters the page ships (web/CMakeLists.txt) hold every
# picture its first frame asks for, each the pixels a raster made now has.
add_test(NAME web_first_rasters COMMAND node ${RUNWAY_WEB_NODE_FLAGS} $<TARGET_FILE:runway_first_rasters> --check
         "${CMAKE_SOURCE_DIR}/content" "${CMAKE_BINARY_DIR}/first-rasters" ${RUNWAY_WEB_FIRST_RASTER_SIZES})
