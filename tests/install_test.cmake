# `cmake --install` of a whole build into a fresh prefix puts the programs,
# vorlane-scan's manual page and its shell completions where they belong,
# and the installed vorlane-scan runs. Usage: cmake -DBUILD=... -DPREFIX=...
# -DDESKTOP=ON|OFF -P install_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected
  bin/vorlane-scan
  share/man/man1/vorlane-scan.1
  share/bash-completion/completions/vorlane-scan
  share/zsh/site-functions/_vorlane-scan
  share/fish/vendor_completions.d/vorlane-scan.fish
)
if(DESKTOP)
  list(APPEND expected bin/vorlane)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/vorlane-scan --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^vorlane-scan ")
  message(FATAL_ERROR "the installed vorlane-scan does not run: ${status} ${version}")
endif()
file(READ ${PREFIX}/share/man/man1/vorlane-scan.1 page)
if(NOT page MATCHES "^\\.TH VORLANE")
  message(FATAL_ERROR "the manual page is not one")
endif()
file(REMOVE_RECURSE ${PREFIX})
