/*
 * Hands stopOnError one body that returns and three that throw, and compares the status it gives
 * back and the exact text it writes to the stream it was given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <system_error>

#include "stage/host/stop_on_error.h"

namespace stage {
namespace {

struct Ending {
    const char* what;
    std::function<int()> body;
    int status;
    std::string said;
};

// What the program says and returns, by the way its body ends.
TEST(StopOnError, NamesWhatStoppedTheProgramInOneLineAndFails) {
    const Ending endings[] = {
        {"returns", [] { return 3; }, 3, ""},
        {"out of memory", []() -> int { throw std::bad_alloc(); }, 1, "game: stopped by an error: std::bad_alloc\n"},
        {"a file",
         []() -> int {
             // The standard library joins the message, the error code and the path into what(), so
             // the line expected below depends on its wording.
             throw std::filesystem::filesystem_error("cannot open", "/nowhere",
                                                     std::make_error_code(std::errc::permission_denied));
         },
         1, "game: stopped by an error: filesystem error: cannot open: Permission denied [/nowhere]\n"},
        {"not an exception", []() -> int { throw 7; }, 1, "game: stopped by an unknown error\n"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        // A new stream for each row, so that `said` is compared with what this body alone caused.
        std::ostringstream err;
        EXPECT_EQ(stopOnError("game", err, ending.body), ending.status);
        EXPECT_EQ(err.str(), ending.said);
    }
}

}  // namespace
}  // namespace stage
