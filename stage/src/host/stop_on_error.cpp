/*
 * Runs a program's body and returns its result, or writes the exception that escaped it to err and
 * returns 1.
 */
#include "stage/host/stop_on_error.h"

#include <exception>
#include <ostream>

namespace stage {

int stopOnError(std::string_view program, std::ostream& err, const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        err << program << ": stopped by an error: " << e.what() << '\n';
    } catch (...) {
        err << program << ": stopped by an unknown error\n";
    }
    return 1;
}

}  // namespace stage
