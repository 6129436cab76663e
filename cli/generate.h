// What --generate prints, made from the option table: shell completion
// scripts for bash, zsh, fish and PowerShell, and the manual page in roff.
#pragma once

#include <string>
#include <string_view>

namespace vorlane::cli {

// kind: one of kGenerateKinds; version: the program's, for the manual page.
std::string Generated(std::string_view kind, std::string_view version);

}  // namespace vorlane::cli
