/*
 * Reads a batch of album pictures without holding up a frame. start() either hands the batch to a
 * background job or sets up a Sliced that step() advances a little at a time. Both ways deliver
 * through the shared inbox, which step() empties for the caller. The inbox's batch number decides
 * whether a finished job's reads are still wanted.
 */
#include "album/PictureReads.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>

#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/render/fitted_png.h"
#include "stage/render/png.h"

using namespace stage;

namespace {

// The picture, or why it cannot be shown.
using Outcome = std::variant<Texture, std::string>;

Outcome readWhole(const FileLocator& pictures, const std::filesystem::path& file, Size box) {
    auto opened = pictures.open(file.filename().string());
    if (auto* reason = std::get_if<std::string>(&opened)) return std::move(*reason);
    return readFittedPng(std::get<OpenFile>(opened).get(), box);
}

// Either the picture or the failure is filled in, never both; step() tells them apart by the null
// picture.
PictureReads::Read resultOf(std::filesystem::path file, Outcome outcome) {
    if (auto* reason = std::get_if<std::string>(&outcome)) {
        return {std::move(file), nullptr, std::move(*reason)};
    }
    return {std::move(file), std::make_shared<const Texture>(std::move(std::get<Texture>(outcome))), {}};
}

}  // namespace

// The page's batch: the file being read stays open between its slices.
struct PictureReads::Sliced {
    std::vector<std::filesystem::path> files;
    Size box;
    std::size_t wanted = 1;
    std::size_t next = 0;  // the file being read, or the next to open
    // Declared before rows, which reads through its raw pointer: members are destroyed in reverse
    // order, so the file outlives its reader even when cancel() drops a batch halfway.
    OpenFile open;
    std::unique_ptr<FittedPngRows> rows;
};

PictureReads::PictureReads(FileLocator pictures, Way way)
    : pictures_(std::move(pictures)), way_(way), inbox_(std::make_shared<Inbox>()) {}

// Defaulted here, where Sliced is a complete type, as its unique_ptr needs.
PictureReads::~PictureReads() = default;

void PictureReads::start(std::vector<std::filesystem::path> files, Size box, std::size_t wanted) {
    if (files.empty()) return;
    Inbox& inbox = *inbox_;
    inbox.busy = true;
    ++inbox.batch;
    if (way_ == Way::Slices) {
        sliced_ = std::make_unique<Sliced>();
        sliced_->files = std::move(files);
        sliced_->box = box;
        sliced_->wanted = wanted;
        return;
    }
    // The job has copies of all it reads; the album may be gone when it is done.
    director().backgroundWork().start(
        "album pictures",
        [pictures = pictures_, files = std::move(files), box, wanted, inbox = std::weak_ptr<Inbox>(inbox_),
         batch = inbox.batch]() mutable -> BackgroundWork::Completion {
            auto reads = std::make_shared<std::vector<Read>>();
            for (std::filesystem::path& file : files) {
                Outcome outcome = readWhole(pictures, file, box);
                // Only pictures count down: with 2 wanted and the first file unreadable, three
                // files are read and three reads delivered, one of them a failure.
                wanted -= std::holds_alternative<Texture>(outcome) ? 1 : 0;
                reads->push_back(resultOf(std::move(file), std::move(outcome)));
                if (wanted == 0) break;
            }
            return [inbox, batch, reads] {
                const std::shared_ptr<Inbox> to = inbox.lock();
                // A job that outlived its batch must leave busy alone too, since by now it may
                // belong to a newer one.
                if (!to || to->batch != batch) return;
                std::move(reads->begin(), reads->end(), std::back_inserter(to->reads));
                to->busy = false;
            };
        });
}

// A job already running is not stopped here; the new number makes its completion drop what it
// read.
void PictureReads::cancel() {
    ++inbox_->batch;
    inbox_->busy = false;
    sliced_.reset();
}

std::vector<PictureReads::Read> PictureReads::step() {
    if (sliced_) {
        // A host that runs several game frames in one of its own to keep time gives a
        // slice to the first of them alone: a slow machine is not made slower.
        const unsigned long hostFrame = director().hostFrames();
        // Host frames 7, 7, 8 give a slice on the first and third call; a count of 0 gives one on
        // every call.
        if (hostFrame == 0 || hostFrame != lastHostFrame_) readSlice();
        lastHostFrame_ = hostFrame;
    }
    std::vector<Read> reads = std::exchange(inbox_->reads, {});
    for (const Read& read : reads) {
        if (!read.picture) log("album: cannot show '%s': %s", read.file.filename().c_str(), read.failure.c_str());
    }
    return reads;
}

void PictureReads::readSlice() {
    Sliced& s = *sliced_;
    const std::size_t pixels = Director::AheadPixelsPerFrame;
    std::size_t done = 0;
    // Ends the current file, readable or not. The rows go before the file they read from, and once
    // enough pictures are read next jumps to the end, which ends the batch.
    const auto finish = [&](Outcome outcome) {
        s.wanted -= std::holds_alternative<Texture>(outcome) ? 1 : 0;
        inbox_->reads.push_back(resultOf(s.files[s.next], std::move(outcome)));
        s.rows.reset();
        s.open.reset();
        // Enough read: the rest of the batch is not.
        s.next = s.wanted == 0 ? s.files.size() : s.next + 1;
    };
    while (done < pixels) {
        if (s.next == s.files.size()) break;
        if (!s.rows) {
            // Opening is charged to the frame's budget even when it fails, so a run of unreadable
            // files is spread over frames too.
            done += OpenFilePixels;
            auto opened = pictures_.open(s.files[s.next].filename().string());
            if (auto* reason = std::get_if<std::string>(&opened)) {
                finish(std::move(*reason));
                continue;
            }
            s.open = std::move(std::get<OpenFile>(opened));
            s.rows = std::make_unique<FittedPngRows>(s.open.get(), s.box);
            continue;
        }
        const int slice = rowsWithin(pixels - done, s.rows->width(), s.rows->rowsLeft());
        // Ten rows of a picture 640 wide cost 6400 pixels; a width of 0 is charged as 1.
        done += static_cast<std::size_t>(slice) * static_cast<std::size_t>(std::max(s.rows->width(), 1));
        if (s.rows->decode(slice)) finish(s.rows->take());
    }
    // The reset frees what s refers to, so nothing may use s after it.
    if (s.next == s.files.size()) {
        sliced_.reset();
        inbox_->busy = false;
    }
}
