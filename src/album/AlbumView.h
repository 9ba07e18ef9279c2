#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "stage/render/texture_cache.h"
#include "stage/scene/button.h"
#include "stage/scene/label.h"
#include "stage/scene/scene.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

// The album: the pictures the camera kept, newest first, as cards in a grid that scrolls
// when there are many. Every card is there from the start, but only the rows in view and
// the row beyond each edge show their pictures, filled in one a frame as the list scrolls
// to them; rows scrolled far away let theirs go. However many pictures the child keeps,
// the album holds a few rows of them. A picture that cannot be read loses its card.
// A tap on a card shows its picture large until the next tap; the back button returns to
// the main menu. An empty album says so with a picture.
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
    stage::Node* largeView = nullptr;  // while a picture is shown large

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
    [[nodiscard]] std::optional<std::size_t> nextUnread(Rows view) const;
    void readPicture(std::size_t card);
    void removeCard(std::size_t card);
    void buildEmpty();
    void Event(stage::Node* sender, stage::ui::TouchEventType phase);
    void showLarge(const std::filesystem::path& file);
    void closeLarge();
    bool touchBegan(const stage::Touch& touch) override;
    void back();

    // Reads the pictures folder the way every picture is read: the same checks of the
    // file and of the size it declares, one log line for each that cannot be shown.
    stage::FileLocator pictures_;
    stage::TextureCache reader_{pictures_};
    std::vector<std::filesystem::path> files_;  // of the cards, in their order
    std::vector<stage::ui::Button*> shown_;     // the cards that show their picture now
};
