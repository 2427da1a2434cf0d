#pragma once
// How a message shows what the user typed. Names and arguments are bytes, taken
// as the system gives them; a message shows those that are not text visibly, so
// that "caf\xE9.svg" (Latin-1) and "café.svg" (UTF-8) never look alike and no
// control character reaches the terminal.
#include <string>
#include <string_view>

// Texto with every byte outside a valid UTF-8 sequence written as \xHH, the
// control characters as \n, \t, \r or \xHH (C1 ones as \u0080 to \u009F), and the
// backslash doubled; the rest as it is.
std::string TextoVisible(std::string_view Texto);
