#include "album/AlbumView.h"

#include <algorithm>
#include <cmath>

#include "album/AlbumFolder.h"
#include "app/Screens.h"
#include "shell/SettingsBar.h"
#include "shell/SpritePlacement.h"
#include "stage/director/director.h"
#include "stage/input/touch.h"
#include "stage/render/canvas.h"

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

// A copy of the picture as large as fits in `box` pixels, keeping its shape.
std::shared_ptr<const Texture> fittedCopy(const Texture& picture, Size box) {
    const float k =
        std::min(box.width / static_cast<float>(picture.width()), box.height / static_cast<float>(picture.height()));
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width()) * k)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height()) * k)));
    auto copy = std::make_shared<Texture>(w, h);
    Canvas canvas(*copy);
    const Affine scale{static_cast<float>(w) / static_cast<float>(picture.width()),  0, 0,
                       static_cast<float>(h) / static_cast<float>(picture.height()), 0, 0};
    canvas.drawTexture(picture, scale, 1, BlendFunc::Premultiplied);
    return copy;
}

}  // namespace

AlbumView::AlbumView() : pictures_(director().picturesFolder()) {}

std::unique_ptr<AlbumView> AlbumView::create() { return createScreen<AlbumView>(); }

std::unique_ptr<Scene> AlbumView::createScene() { return createSceneWith<AlbumView>(); }

bool AlbumView::init() {
    if (!Screen::init()) return false;
    ratios = ScreenRatios::current();
    reader_.showOn(ratios.visibleSize);

    albumBg = place(*this, ratios, {"album_bg.png", "albumBg", Fit::FullScreen});
    titleSprite = place(*this, ratios, {"album_title.png", "titleSprite", Fit::Uniform, {400, 955}, 1});
    backButton = place(*this, ratios, {"level_home.png", "backButton", Fit::Uniform, {70, 955}, 1});
    // The page shows at once and fills in a picture a frame, newest first, so a full album
    // does not hold up the way in; the back button works meanwhile.
    unread_ = keptPictures();
    if (unread_.empty()) {
        buildEmpty();
    } else {
        pictureList = makeScrollView(
            *this, ratios, {ui::ScrollView::Direction::Vertical, ListSize, ListSize, ListAt, "pictureList", 10});
        schedule([this](float) { readNextCard(); }, 0, "readNextCard");
    }

    listenToTouches(false);
    return true;
}

void AlbumView::readNextCard() {
    if (next_ < unread_.size()) {
        const std::filesystem::path& file = unread_[next_++];
        if (auto picture = reader_.load(file.filename().string()); !picture->empty()) {
            const Size window{Window.width * ratios.SCALE_RATIO_X, Window.height * ratios.SCALE_RATIO_Y};
            addCard(file, fittedCopy(*picture, window));
        }
        // Only the thumbnails stay, so no more than one whole picture is held at a time; a
        // picture shown large is read again.
        reader_.removeUnusedTextures();
    }
    if (next_ < unread_.size()) return;
    unschedule("readNextCard");
    if (pictureCards.empty()) {
        pictureList->removeFromParent();
        pictureList = nullptr;
        buildEmpty();
    }
}

void AlbumView::addCard(const std::filesystem::path& file, std::shared_ptr<const Texture> thumbnail) {
    const int index = static_cast<int>(pictureCards.size());
    auto* card = pictureList->innerContainer()->addChild(ui::Button::create("album_frame.png"));
    card->setName(indexed("pictureCards", index));
    card->setTouchEnabled(true);
    card->addTouchEventListener([this](Node* sender, ui::TouchEventType phase) { Event(sender, phase); });
    // The thumbnail has the screen's pixels; the list scales its design units onto them.
    Sprite* picture = card->addChild(Sprite::create(std::move(thumbnail), file.filename().string()));
    picture->setPosition(WindowCentre);
    picture->setScale(1 / ratios.SCALE_RATIO_X, 1 / ratios.SCALE_RATIO_Y);
    pictureCards.push_back(card);
    files_.push_back(file);
    layOutCards();
}

void AlbumView::layOutCards() {
    // The inner area grows by a row at a time; the list stays where the player scrolled it.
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

void AlbumView::buildEmpty() {
    emptyPicture = place(*this, ratios, {"album_empty.png", "emptyPicture", Fit::Uniform, {384, 560}, 1});
    emptyText = named(addChild(Label::create("No pictures yet", "fonts/arial.ttf", 44), 1), "emptyText");
    emptyText->setTextColor({90, 45, 130, 255});
    emptyText->setScale(ratios.uniform());
    emptyText->setPosition(ratios.at(384, 330));
}

// A card opens when the touch on it ends; one that became a scroll of the list does not.
void AlbumView::Event(Node* sender, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended || largeView) return;
    const auto card = std::find(pictureCards.begin(), pictureCards.end(), sender);
    if (card != pictureCards.end()) showLarge(files_[static_cast<std::size_t>(card - pictureCards.begin())]);
}

void AlbumView::showLarge(const std::filesystem::path& file) {
    const auto picture = reader_.load(file.filename().string());
    if (picture->empty()) return;
    SettingsBar::TapSound();
    largeView = named(addChild(Node::create(), LargeZ), "largeView");
    place(*largeView, ratios, {"album_shade.png", "largeShade", Fit::FullScreen});
    Sprite* large = named(largeView->addChild(Sprite::create(picture, file.filename().string())), "largePicture");
    const Size screen = ratios.visibleSize;
    large->setScale(std::min(0.92f * screen.width / static_cast<float>(picture->width()),
                             0.8f * screen.height / static_cast<float>(picture->height())));
    large->setPosition(ratios.centre());
    // Any touch puts it away, and nothing under it answers meanwhile.
    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch&) {
        scheduleOnce([this](float) { closeLarge(); }, 0, "closeLarge");
        return true;
    };
    largeView->addTouchListener(std::move(listener));
}

void AlbumView::closeLarge() {
    if (!largeView) return;
    largeView->removeFromParent();
    largeView = nullptr;
    reader_.removeUnusedTextures();
}

bool AlbumView::touchBegan(const Touch& touch) {
    if (touched(backButton, touch.location) && backButton->opacity() == ReadyOpacity) back();
    return true;
}

void AlbumView::back() {
    backButton->runAction(pressPulse(ratios.uniform()));
    backButton->setOpacity(UsedOpacity);
    SettingsBar::TapSound();
    openScreen(ScreenId::MainMenu);
}
