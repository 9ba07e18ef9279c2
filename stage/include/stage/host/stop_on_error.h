#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

namespace stage {

// Runs the body of a program's main and returns its status. An exception that would leave
// it (memory or threads running out, say) ends the program with one line on `err`,
// "PROGRAM: stopped by an error: WHAT", and status 1, rather than an abort that says nothing.
int stopOnError(std::string_view program, std::ostream& err, const std::function<int()>& body);

}  // namespace stage
