#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "album/PictureReads.h"
#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "stage/render/texture.h"
#include "stage/scene/button.h"
#include "stage/scene/label.h"
#include "stage/scene/scene.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

// The album: the pictures the camera kept, newest first, as cards in a grid that scrolls
// when there are many. Every card is there from the start, but only the rows in view and
// the row beyond each edge show their pictures, filled in one a frame as the list scrolls
// to them and read off the frame; rows scrolled far away let theirs go. However many
// pictures the child keeps, the album holds a few rows of them, each read at the size its
// card shows, however large the screen it was taken on. A picture that cannot be read loses
// its card. A tap on a card shows its picture large at once, scaled up from the card until
// the picture itself has been read, and until the next tap; the back button returns to
// the main menu. A grown-up deletes a picture with a gesture no child makes by chance:
// a long press on its card shows a bin beside it, and a tap on the bin deletes it (any
// other touch puts the bin away). An empty album says so with a picture.
class AlbumView : public Screen {
public:
    AlbumView();
    static std::unique_ptr<AlbumView> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    ScreenRatios ratios{};
    stage::Sprite* albumBg = nullptr;
    stage::Sprite* titleSprite = nullptr;
    stage::Sprite* backButton = nullptr;
    stage::ui::ScrollView* pictureList = nullptr;
    std::vector<stage::ui::Button*> pictureCards;  // newest first
    stage::Sprite* emptyPicture = nullptr;
    stage::Label* emptyText = nullptr;
    stage::Node* largeView = nullptr;        // while a picture is shown large
    stage::ui::Button* binButton = nullptr;  // while a long press shows it

private:
    // The first and last row of cards the list's window shows.
    struct Rows {
        int first, last;
    };
    void addCard(const std::filesystem::path& file);
    void layOutCards();
    [[nodiscard]] int rowOf(const stage::Node& card) const;
    [[nodiscard]] Rows rowsInView() const;
    void readSoon();
    void readNextCard();
    void letGoOutside(int firstRow, int lastRow);
    // The cards that would be read in turn if each could not be, most first.
    [[nodiscard]] std::vector<std::size_t> unreadInTurn(Rows view, std::size_t most) const;
    [[nodiscard]] stage::Size thumbnailBox() const;
    // A card's picture read; one that cannot be loses its card.
    void showOnCard(const PictureReads::Read& read);
    [[nodiscard]] std::optional<std::size_t> cardOf(const std::filesystem::path& file) const;
    void dropLost();
    void buildEmpty();
    void Event(stage::Node* sender, stage::ui::TouchEventType phase);
    void showBin(stage::ui::Button* card);
    void hideBin();
    void deleteBinsPicture();
    void showLarge(std::size_t card);
    void showFull(const PictureReads::Read& read);
    // Scales the large view's picture to fill its part of the screen: the card's scaled up,
    // or the one read at the large view's size at that size.
    enum class LargeFrom { Card, Read };
    void fitLarge(stage::Sprite& large, LargeFrom from) const;
    // The part of the screen, in pixels, the large view's picture fills.
    [[nodiscard]] stage::Size largeBox() const;
    void closeLarge();
    bool touchBegan(const stage::Touch& touch) override;
    void back();

    // The pictures folder is read as the resource folder is: regular files inside it only,
    // one log line for each that cannot be shown.
    PictureReads cardReads_;
    PictureReads largeReads_;
    std::vector<std::filesystem::path> files_;  // of the cards, in their order
    // The cards that show their picture now, and what they show.
    struct Shown {
        stage::ui::Button* card;
        std::shared_ptr<const stage::Texture> picture;
    };
    std::vector<Shown> shown_;
    std::filesystem::path largeFile_;  // what the large view shows
    std::vector<std::shared_ptr<const stage::Texture>> held_;
    // Cards whose pictures are gone (unreadable or deleted): the grid closes up behind
    // them once a frame, however many go.
    std::unordered_set<const stage::ui::Button*> lost_;
    stage::ui::Button* binCard_ = nullptr;  // the card the bin deletes
    bool ignoreTouchEnd_ = false;           // of the press that showed or put away the bin
};
