#pragma once

#include <string>
#include <string_view>

// What a message box shows of a message. A message can name what the user
// gave, and that can be a line of any length (a name of 100 MiB in a station
// file): laying all of it out would hold the program for minutes and show
// nothing a user could read. The box shows the start of each line, and the
// first lines, each shortened line ending in an ellipsis; the message itself
// (what a test's responder and a log read) stays whole.
std::string textForBox(std::string_view text);

// The longest line a box shows whole, in characters, and the most lines.
inline constexpr size_t boxLineLength = 300;
inline constexpr size_t boxLines = 40;
