# GoogleTest as the targets GTest::gtest and GTest::gtest_main: the system's
# build natively, and when cross-compiling, where no build for the target
# system is installed, one made from Debian's source package (googletest)
# with the project's compiler.
if(CMAKE_CROSSCOMPILING)
  set(vorlane_googletest_source /usr/src/googletest)
  if(NOT EXISTS ${vorlane_googletest_source}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's source is missing: install the Debian package googletest")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${vorlane_googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
