#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "stage/base/file_locator.h"
#include "stage/base/geometry.h"
#include "stage/render/texture.h"
#include "stage/time/background_work.h"

// Pictures from the pictures folder, each read at the size it is shown, off the frame: a
// picture taken on a large screen takes longer to read than a frame lasts. Natively a batch
// is read on BackgroundWork's thread; in the page, which has no threads, a slice of rows in
// each of the browser's frames. One batch at a time; a new one waits for `busy` to end.
class PictureReads {
public:
    // A picture read, or null where it could not be (logged, naming the file, and why).
    struct Read {
        std::filesystem::path file;
        std::shared_ptr<const stage::Texture> picture;
        std::string failure;
    };
    enum class Way { Threads, Slices };

    explicit PictureReads(stage::FileLocator pictures,
                          Way way = stage::BackgroundWork::threaded() ? Way::Threads : Way::Slices);
    ~PictureReads();
    PictureReads(const PictureReads&) = delete;
    PictureReads& operator=(const PictureReads&) = delete;

    // Reads the files in turn, fitted into `box` pixels, until `wanted` of them can be read:
    // those that cannot come with them, the ones after them are not read.
    void start(std::vector<std::filesystem::path> files, stage::Size box, std::size_t wanted);
    [[nodiscard]] bool busy() const { return inbox_->busy; }
    // Forgets the batch being read: nothing of it comes.
    void cancel();
    // Once a frame: what has been read since (in the page, reading a slice first).
    [[nodiscard]] std::vector<Read> step();

private:
    // What a thread's completion hands back; it outlives the reads only as a weak pointer.
    struct Inbox {
        std::vector<Read> reads;
        unsigned long batch = 0;  // the batch being read
        bool busy = false;
    };
    struct Sliced;
    // The page's share of a frame: as many pixels as decoding ahead takes.
    void readSlice();

    stage::FileLocator pictures_;
    Way way_;
    std::shared_ptr<Inbox> inbox_;
    std::unique_ptr<Sliced> sliced_;  // the batch the page is reading
    unsigned long lastHostFrame_ = 0;
};
