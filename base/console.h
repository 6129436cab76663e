// The program's standard output and error streams, and the terminal (the
// console, on Windows) that may show them.
#pragma once

#include <optional>
#include <string_view>

namespace vorlane {

enum class StandardStream { Output, Error };

// Whether the stream goes to a terminal rather than a file or a pipe.
bool IsTerminal(StandardStream stream);

// How many columns the terminal shows; empty when the stream goes to none.
std::optional<int> TerminalWidth(StandardStream stream);

// Writes UTF-8 text so that a terminal shows it right, and so that it has
// all reached the stream when the call returns: on a Windows console as
// UTF-16 characters; elsewhere as the UTF-8 bytes, with Windows's CR LF line
// ends on Windows. False, with the system's error code in error, when not
// all of it reached the stream.
bool WriteText(StandardStream stream, std::string_view text, int& error);

}  // namespace vorlane
