#include "album/AlbumView.h"

#include <algorithm>
#include <cmath>

#include "album/AlbumFolder.h"
#include "kit/Navigation.h"
#include "kit/SoundSwitch.h"
#include "kit/SpritePlacement.h"
#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/input/touch.h"
#include "stage/render/fitted_png.h"

using namespace stage;

namespace {

// The grid, in design units inside the list: three cards a row.
constexpr Vec2 ListAt{24, 40};
constexpr Size ListSize{720, 850};
constexpr int Columns = 3;
constexpr Size Cell{240, 290};
constexpr float TopMargin = 20;
// The card's window for the picture, and where its centre lies in the card.
constexpr Size Window{180, 240};
constexpr Vec2 WindowCentre{100, 140};
constexpr int LargeZ = 300;
constexpr const char* CardPicture = "album_frame.png";
constexpr const char* ShadePicture = "album_shade.png";
constexpr const char* BinPicture = "album_bin.png";
// Rows beyond the window's edges that are read before they come into view, and how far
// away a row may go before its pictures are let go: a little scrolling back and forth
// reads nothing again.
constexpr int ReadAhead = 1;
constexpr int KeptAround = 2;
// Files that cannot be read are found out quickly: this many may go in one read.
constexpr int MostLostAFrame = 256;
// How long a grown-up holds a card for the bin, and where the bin shows on the card.
constexpr double LongPress = 1.0;
constexpr Vec2 BinOnCard{70, 102};
constexpr int BinZ = 5;

}  // namespace

AlbumView::AlbumView()
    : cardReads_(FileLocator(director().picturesFolder())), largeReads_(FileLocator(director().picturesFolder())) {}

std::unique_ptr<AlbumView> AlbumView::create() { return createScreen<AlbumView>(); }

std::unique_ptr<Scene> AlbumView::createScene() { return createSceneWith<AlbumView>(); }

bool AlbumView::init() {
    if (!Screen::init()) return false;
    ratios = ScreenRatios::current();

    albumBg = place(*this, ratios, {"album_bg.png", "albumBg", Fit::FullScreen});
    titleSprite = place(*this, ratios, {"album_title.png", "titleSprite", Fit::Uniform, {400, 955}, 1});
    backButton = place(*this, ratios, {"level_home.png", "backButton", Fit::Uniform, {70, 955}, 1});
    // The only way on is back: the main menu's pictures are made ready meanwhile.
    decodeAheadOnceShown(*this, ScreenId::MainMenu);
    // What the cards and the taps on them show is held from the build, which thus lists it
    // to be decoded ahead with the page: no card and no tap decodes a picture.
    for (const char* picture : {CardPicture, ShadePicture, BinPicture}) {
        held_.push_back(director().textureCache().load(picture));
    }
    // The page shows at once, its cards empty, and fills in a picture a frame, newest first,
    // each read off the frame, so a full album does not hold up the way in; the back button
    // works meanwhile.
    std::error_code unread;
    const std::vector<std::filesystem::path> kept = keptPictures(director().picturesFolder(), unread);
    if (unread) log("album: cannot read '%s': %s", director().picturesFolder().c_str(), unread.message().c_str());
    if (kept.empty()) {
        buildEmpty();
    } else {
        pictureList = makeScrollView(
            *this, ratios, {ui::ScrollView::Direction::Vertical, ListSize, ListSize, ListAt, "pictureList", 10});
        for (const std::filesystem::path& file : kept) addCard(file);
        layOutCards();
        pictureList->setScrollCallback([this] { readSoon(); });
        readSoon();
    }

    listenToTouches(false);
    return true;
}

void AlbumView::addCard(const std::filesystem::path& file) {
    const int index = static_cast<int>(pictureCards.size());
    auto* card = pictureList->innerContainer()->addChild(ui::Button::create(CardPicture));
    card->setName(indexed("pictureCards", index));
    card->setTouchEnabled(true);
    card->addTouchEventListener([this](Node* sender, ui::TouchEventType phase) { Event(sender, phase); });
    pictureCards.push_back(card);
    files_.push_back(file);
}

void AlbumView::layOutCards() {
    // The list stays where the player scrolled it when the grid loses a row.
    Node* inner = pictureList->innerContainer();
    const float viewHeight = pictureList->contentSize().height;
    const float scrolled = inner->position().y - (viewHeight - pictureList->innerContainerSize().height);
    const auto rows = static_cast<int>((pictureCards.size() + Columns - 1) / Columns);
    pictureList->setInnerContainerSize({ListSize.width, TopMargin + static_cast<float>(rows) * Cell.height});
    const float height = pictureList->innerContainerSize().height;
    inner->setPosition(0, viewHeight - height + scrolled);
    for (std::size_t i = 0; i < pictureCards.size(); ++i) {
        const int column = static_cast<int>(i) % Columns, row = static_cast<int>(i) / Columns;
        pictureCards[i]->setPosition((static_cast<float>(column) + 0.5f) * Cell.width,
                                     height - TopMargin - (static_cast<float>(row) + 0.5f) * Cell.height);
    }
}

int AlbumView::rowOf(const Node& card) const {
    const float height = pictureList->innerContainerSize().height;
    return static_cast<int>((height - TopMargin - card.position().y) / Cell.height);
}

AlbumView::Rows AlbumView::rowsInView() const {
    const float height = pictureList->innerContainerSize().height;
    const float viewHeight = pictureList->contentSize().height;
    // How far below the top of the grid the window's top edge lies (less than 0 while the
    // list is pulled down past its top).
    const float top = height - viewHeight + pictureList->innerContainer()->position().y;
    const int lastRow = static_cast<int>((pictureCards.size() - 1) / Columns);
    const auto row = [&](float below) {
        return std::clamp(static_cast<int>(std::floor((below - TopMargin) / Cell.height)), 0, lastRow);
    };
    return {row(top), row(top + viewHeight)};
}

// Already scheduled, it stays as it is.
void AlbumView::readSoon() {
    schedule([this](float) { readNextCard(); }, 0, "readNextCard");
}

// A row of pictures is read at a time, off the frame, so that scrolling stays smooth; once
// what is in view and about to be shows its pictures, nothing runs until the list moves.
void AlbumView::readNextCard() {
    for (const PictureReads::Read& read : largeReads_.step()) showFull(read);
    for (const PictureReads::Read& read : cardReads_.step()) showOnCard(read);
    // Cards that close up behind the lost ones may come into view.
    dropLost();
    if (pictureList) {
        const Rows view = rowsInView();
        letGoOutside(view.first - KeptAround, view.last + KeptAround);
        if (!cardReads_.busy()) {
            std::vector<std::filesystem::path> files;
            for (const std::size_t card : unreadInTurn(view, MostLostAFrame + Columns)) files.push_back(files_[card]);
            cardReads_.start(std::move(files), thumbnailBox(), Columns);
        }
    }
    if (!cardReads_.busy() && !largeReads_.busy()) unschedule("readNextCard");
}

void AlbumView::letGoOutside(int firstRow, int lastRow) {
    std::erase_if(shown_, [&](const Shown& shown) {
        const int row = rowOf(*shown.card);
        if (row >= firstRow && row <= lastRow) return false;
        shown.card->removeAllChildren();
        return true;
    });
}

// The rows in view first, from the top, then the one below and the one above, as the
// cards will fill them once the lost ones close up: a card that cannot be read takes no
// place.
std::vector<std::size_t> AlbumView::unreadInTurn(Rows view, std::size_t most) const {
    std::vector<std::size_t> cards;
    const auto take = [&](std::size_t card, int& places) {
        if (lost_.contains(pictureCards[card])) return;
        if (pictureCards[card]->children().empty()) {
            cards.push_back(card);
        } else {
            --places;
        }
    };
    const auto top = static_cast<std::size_t>(view.first) * Columns;
    int places = (view.last + ReadAhead - view.first + 1) * Columns;
    for (std::size_t card = top; card < pictureCards.size() && places > 0 && cards.size() < most; ++card) {
        take(card, places);
    }
    places = ReadAhead * Columns;
    for (std::size_t card = std::min(top, pictureCards.size()); card > 0 && places > 0 && cards.size() < most;) {
        take(--card, places);
    }
    return cards;
}

// The thumbnail has the screen's pixels; the list scales its design units onto them.
Size AlbumView::thumbnailBox() const {
    return {Window.width * ratios.SCALE_RATIO_X, Window.height * ratios.SCALE_RATIO_Y};
}

std::optional<std::size_t> AlbumView::cardOf(const std::filesystem::path& file) const {
    const auto at = std::find(files_.begin(), files_.end(), file);
    if (at == files_.end()) return std::nullopt;
    return static_cast<std::size_t>(at - files_.begin());
}

void AlbumView::showOnCard(const PictureReads::Read& read) {
    // A card deleted or lost while its picture was read is gone.
    const auto card = cardOf(read.file);
    if (!card || !pictureCards[*card]->children().empty()) return;
    ui::Button* button = pictureCards[*card];
    if (!read.picture) {
        lost_.insert(button);
        return;
    }
    // Read no larger than it is: the sprite scales a small one up to fill the window.
    const Size window = thumbnailBox();
    const float fit = std::min(window.width / static_cast<float>(read.picture->width()),
                               window.height / static_cast<float>(read.picture->height()));
    Sprite* thumbnail = button->addChild(Sprite::create(read.picture, read.file.filename().string()));
    thumbnail->setPosition(WindowCentre);
    thumbnail->setScale(fit / ratios.SCALE_RATIO_X, fit / ratios.SCALE_RATIO_Y);
    shown_.push_back({button, read.picture});
}

// The cards after the lost ones move up and take the names of their new places.
void AlbumView::dropLost() {
    if (lost_.empty()) return;
    // The cards move: a bin or a long press on the way would be for another picture.
    hideBin();
    unschedule("showBin");
    const auto isLost = [this](ui::Button* card) { return lost_.contains(card); };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pictureCards.size(); ++i) {
        if (isLost(pictureCards[i])) {
            pictureCards[i]->removeFromParent();
            continue;
        }
        pictureCards[kept] = pictureCards[i];
        files_[kept] = std::move(files_[i]);
        if (kept != i) pictureCards[kept]->setName(indexed("pictureCards", static_cast<int>(kept)));
        ++kept;
    }
    pictureCards.resize(kept);
    files_.resize(kept);
    std::erase_if(shown_, [&](const Shown& shown) { return isLost(shown.card); });
    lost_.clear();
    if (pictureCards.empty()) {
        pictureList->removeFromParent();
        pictureList = nullptr;
        buildEmpty();
        return;
    }
    layOutCards();
}

void AlbumView::buildEmpty() {
    emptyPicture = place(*this, ratios, {"album_empty.png", "emptyPicture", Fit::Uniform, {384, 560}, 1});
    emptyText = named(addChild(Label::create("No pictures yet", "fonts/arial.ttf", 44), 1), "emptyText");
    emptyText->setTextColor({90, 45, 130, 255});
    emptyText->setScale(ratios.uniform());
    emptyText->setPosition(ratios.at(384, 330));
}

// A card opens when the touch on it ends; one that became a scroll of the list does not,
// nor one held until the bin showed.
void AlbumView::Event(Node* sender, ui::TouchEventType phase) {
    auto* card = static_cast<ui::Button*>(sender);
    switch (phase) {
        case ui::TouchEventType::Began:
            if (largeView) return;
            // With the bin showing, a touch only puts it away.
            if (binCard_) {
                hideBin();
                ignoreTouchEnd_ = true;
                return;
            }
            scheduleOnce([this, card](float) { showBin(card); }, LongPress, "showBin");
            return;
        case ui::TouchEventType::Moved: return;
        case ui::TouchEventType::Canceled:
            unschedule("showBin");
            ignoreTouchEnd_ = false;
            return;
        case ui::TouchEventType::Ended: {
            unschedule("showBin");
            if (std::exchange(ignoreTouchEnd_, false) || largeView) return;
            const auto at = std::find(pictureCards.begin(), pictureCards.end(), card);
            if (at != pictureCards.end()) showLarge(static_cast<std::size_t>(at - pictureCards.begin()));
            return;
        }
    }
}

void AlbumView::showBin(ui::Button* card) {
    hideBin();
    binCard_ = card;
    ignoreTouchEnd_ = true;  // the press that showed it
    binButton = named(pictureList->innerContainer()->addChild(ui::Button::create(BinPicture), BinZ), "binButton");
    binButton->setPosition(card->position() + BinOnCard);
    binButton->setTouchEnabled(true);
    binButton->addTouchEventListener([this](Node*, ui::TouchEventType phase) {
        // Not from inside the bin's own touch: it goes with the card.
        if (phase == ui::TouchEventType::Ended)
            scheduleOnce([this](float) { deleteBinsPicture(); }, 0, "deletePicture");
    });
    TapSound();
}

void AlbumView::hideBin() {
    if (!binButton) return;
    binButton->removeFromParent();
    binButton = nullptr;
    binCard_ = nullptr;
}

void AlbumView::deleteBinsPicture() {
    const auto at = std::find(pictureCards.begin(), pictureCards.end(), binCard_);
    if (at == pictureCards.end()) return;
    const std::filesystem::path file = files_[static_cast<std::size_t>(at - pictureCards.begin())];
    if (const std::string failure = deletePicture(file); !failure.empty()) {
        log("album: cannot delete '%s': %s", file.c_str(), failure.c_str());
        hideBin();
        return;
    }
    director().pictureRemoved(file);
    TapSound();
    lost_.insert(binCard_);
    dropLost();
    readSoon();
}

// At once, with the card's own picture scaled up, or the shade alone while the card shows
// none; the picture at its own size replaces it once it is read.
void AlbumView::showLarge(std::size_t card) {
    TapSound();
    largeFile_ = files_[card];
    largeView = named(addChild(Node::create(), LargeZ), "largeView");
    place(*largeView, ratios, {ShadePicture, "largeShade", Fit::FullScreen});
    const auto shown =
        std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.card == pictureCards[card]; });
    if (shown != shown_.end()) {
        Sprite* large =
            named(largeView->addChild(Sprite::create(shown->picture, largeFile_.filename().string())), "largePicture");
        fitLarge(*large, LargeFrom::Card);
    }
    // Any touch puts it away, and nothing under it answers meanwhile.
    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch&) {
        scheduleOnce([this](float) { closeLarge(); }, 0, "closeLarge");
        return true;
    };
    largeView->addTouchListener(std::move(listener));
    largeReads_.start({largeFile_}, largeBox(), 1);
    readSoon();
}

void AlbumView::showFull(const PictureReads::Read& read) {
    if (!largeView || read.file != largeFile_) return;
    auto* large = static_cast<Sprite*>(largeView->findByName("largePicture"));
    if (!read.picture) {
        // With nothing to show it goes; else the card's picture stays.
        if (!large) closeLarge();
        return;
    }
    if (large) {
        large->setTexture(read.picture, read.file.filename().string());
    } else {
        large = named(largeView->addChild(Sprite::create(read.picture, read.file.filename().string())), "largePicture");
    }
    fitLarge(*large, LargeFrom::Read);
}

void AlbumView::fitLarge(Sprite& large, LargeFrom from) const {
    const Size box = largeBox();
    const Size picture = large.contentSize();
    float scale = std::min(box.width / picture.width, box.height / picture.height);
    // A picture read to fit the box is as large as fits in whole pixels: scaled by the
    // fraction of a pixel left over it would be sampled again, blurred and slow to draw.
    if (from == LargeFrom::Read && std::fabs(scale - 1) * std::max(picture.width, picture.height) < 1) scale = 1;
    large.setScale(scale);
    large.setPosition(ratios.centre());
}

Size AlbumView::largeBox() const {
    const Size screen = ratios.visibleSize;
    return {0.92f * screen.width, 0.8f * screen.height};
}

void AlbumView::closeLarge() {
    if (!largeView) return;
    largeReads_.cancel();
    largeView->removeFromParent();
    largeView = nullptr;
}

bool AlbumView::touchBegan(const Touch& touch) {
    hideBin();
    if (touched(backButton, touch.location) && backButton->opacity() == ReadyOpacity) back();
    return true;
}

void AlbumView::back() {
    backButton->runAction(pressPulse(ratios.uniform()));
    backButton->setOpacity(UsedOpacity);
    TapSound();
    openScreen(ScreenId::MainMenu);
}
