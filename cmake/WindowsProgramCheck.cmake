# vorlane_check_windows_program(TARGET [GUI]): a test that the Windows
# executable imports only DLLs that every Windows 10 and 11 has, so that it
# runs with no DLL beside it (the MinGW-w64 runtime linked in statically),
# and with GUI that it is a program without a console.
#
# Run as a script (cmake -DOBJDUMP=... -DEXECUTABLE=... [-DGUI=ON] -P this
# file), it is that test.
set(vorlane_system_dlls
  advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll
  ntdll.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll version.dll ws2_32.dll)

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  execute_process(COMMAND ${OBJDUMP} -p ${EXECUTABLE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot read ${EXECUTABLE}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
  foreach(import IN LISTS imports)
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" dll)
    if(NOT dll IN_LIST vorlane_system_dlls)
      message(FATAL_ERROR "${EXECUTABLE} needs ${dll}, which Windows does not have")
    endif()
  endforeach()
  if(GUI AND NOT headers MATCHES "Subsystem[ \t]+00000002")
    message(FATAL_ERROR "${EXECUTABLE} is not a program of the Windows GUI subsystem")
  endif()
  return()
endif()

function(vorlane_check_windows_program target)
  set(gui OFF)
  if("GUI" IN_LIST ARGN)
    set(gui ON)
  endif()
  add_test(NAME ${target}_is_a_standalone_windows_program
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXECUTABLE=$<TARGET_FILE:${target}>
            -DGUI=${gui} -P ${PROJECT_SOURCE_DIR}/cmake/WindowsProgramCheck.cmake)
endfunction()
