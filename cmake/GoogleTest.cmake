# GoogleTest as the targets GTest::gtest and GTest::gtest_main: the system's
# build natively; built from Debian's source package (googletest) with the
# project's compiler when cross-compiling, where no build for the target
# system is installed.
if(CMAKE_CROSSCOMPILING)
  set(googletest_source /usr/src/googletest)
  if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's source is missing: install the Debian package googletest")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
