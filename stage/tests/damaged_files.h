/*
 * Pairs ways of spoiling a path with the start of the refusal each one should bring. A caller
 * loops over the table, runs make on a path that doesn't exist yet, then compares the message it
 * gets with reason.
 */
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace stage::testing {

// What can stand where a resource file is expected, and the reason it is refused with.
struct Damage {
    const char* what;
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& outside)> make;
    const char* reason;  // the start of it
};

inline const Damage damages[] = {
    {"a link to a file outside",
     [](const std::filesystem::path& f, const std::filesystem::path& out) { std::filesystem::create_symlink(out, f); },
     "outside the resource folder"},
    {"a relative link climbing out",
     [](const std::filesystem::path& f, const std::filesystem::path& out) {
         // A relative link target is resolved from the folder that holds the link, so the path is
         // computed from there and not from the current folder.
         std::filesystem::create_symlink(std::filesystem::relative(out, f.parent_path()), f);
     },
     "outside the resource folder"},
    {"a dangling link",
     [](const std::filesystem::path& f, const std::filesystem::path&) {
         std::filesystem::create_symlink("nowhere", f);
     },
     "no such file"},
    {"a FIFO", [](const std::filesystem::path& f, const std::filesystem::path&) { ::mkfifo(f.c_str(), 0600); },
     "not a regular file"},
    {"a folder",
     [](const std::filesystem::path& f, const std::filesystem::path&) { std::filesystem::create_directories(f); },
     "not a regular file"},
    {"a file of 200 MB",
     [](const std::filesystem::path& f, const std::filesystem::path&) {
         // The temporary stream creates the empty file and closes it at once; resize_file needs a
         // file that exists.
         std::ofstream{f};
         std::filesystem::resize_file(f, 200u << 20);  // sparse: no disk is used
     },
     "too large (over "},
};

}  // namespace stage::testing
