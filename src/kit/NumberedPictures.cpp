/*
 * Puts a number into a picture-name pattern, and strings such names together into an endless
 * animation.
 */
#include "kit/NumberedPictures.h"

#include <cstdio>
#include <vector>

using namespace stage;

std::string numberedPicture(std::string_view pattern, int n) {
    // A string_view need not end in a null character, which snprintf requires, hence the copy.
    const std::string format(pattern);
    char name[128];
    // A name longer than 127 characters is cut off there.
    std::snprintf(name, sizeof name, format.c_str(), n);
    return name;
}

ActionPtr frameLoop(std::string_view pattern, int count, double delay) {
    std::vector<std::string> frames;
    for (int i = 1; i <= count; ++i) frames.push_back(numberedPicture(pattern, i));
    return RepeatForever::create(Animate::create(std::move(frames), delay));
}
