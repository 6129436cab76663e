// The program's standard streams, and the terminal (the console, on
// Windows) that may show them.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace vorlane {

enum class StandardStream { Output, Error };

// Puts the null device in place of every standard stream (descriptor 0, 1
// or 2; a standard handle on Windows) that is closed or names nothing, so
// that no file the program opens later takes its place and receives what
// the program prints. Call it before anything else opens a file. False when
// the null device could not be opened.
bool OpenMissingStandardStreams();

// Whether the stream goes to a terminal rather than a file or a pipe.
bool IsTerminal(StandardStream stream);

// Whether the stream goes to a terminal that shows the colours of ANSI
// escape sequences; a Windows console is asked to show them (Windows 10 on)
// and says whether it will.
bool ShowsColours(StandardStream stream);

// How many columns the terminal shows; empty when the stream goes to none.
std::optional<int> TerminalWidth(StandardStream stream);

enum class WriteResult {
  Written,     // all of the text reached the stream
  ReaderGone,  // the stream is a pipe whose reader has closed it
  GaveUp,      // the stream took nothing for a while and giveUp said to stop waiting
  Failed,      // the system refused; error holds its error code
};

// Writes UTF-8 text so that a terminal shows it right, and so that it has
// all reached the stream when the call returns: on a Windows console as
// UTF-16 characters; elsewhere as the UTF-8 bytes, with Windows's CR LF line
// ends on Windows. While the stream takes nothing (a pipe whose reader does
// not read), giveUp, when given, is asked at least ten times a second; true
// ends the write, part of the text perhaps written. (On Windows a write
// waits until it is taken or fails: the system offers no wait on a pipe's
// room that could be given up.)
WriteResult WriteText(StandardStream stream, std::string_view text, int& error,
                      const std::function<bool()>& giveUp = {});

}  // namespace vorlane
