#pragma once

// Text from outside (a script, a file or folder name, an argument, a string
// of a payload) as the device prints it, on standard output and standard
// error alike: printable ASCII as it is, the backslash doubled and any other
// byte as \xHH. Nothing reaches the terminal that it would act on, a newline
// cannot start a line of its own, and a NUL does not end the message.

#include <string>
#include <string_view>

std::string escaped(std::string_view text);
