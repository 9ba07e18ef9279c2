/*
 * Creates a randomly numbered temporary folder and removes it with its contents, ignoring removal
 * errors instead of throwing from the destructor.
 */
#include "test_support.h"

#include <random>

namespace stage::testing {

TempFolder::TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("stage-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace stage::testing
