// The folders that a program works in: what a path names, which folder holds
// it, and the process's current folder. Paths are text as the user gave it
// (UTF-8, or on Windows any text that base/path_text.h reads).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

// What the path names, looked at without opening it, following links.
enum class PathKind { Missing, Folder, RegularFile, Other };
PathKind KindOf(std::string_view path);

// The folder part of a path and the name in it: "a/b/list.txt" is "a/b"
// and "list.txt", "list.txt" is "." and "list.txt", "/list.txt" is "/" and
// "list.txt". On Windows '\' separates too, and a drive's root ("C:\") or
// a drive alone ("C:list.txt") is a folder part of its own.
struct FolderAndName {
  std::string folder;
  std::string name;
};
FolderAndName SplitFolder(std::string_view path);

// The name in the folder, as a path.
std::string PathInFolder(std::string_view folder, std::string_view name);

// Makes the folder the current folder; on failure false, with the system's
// error code in error.
bool EnterFolder(std::string_view folder, int& error);

// The current folder, in UTF-8; empty when the system cannot say.
std::optional<std::string> CurrentFolder();

}  // namespace vorlane
