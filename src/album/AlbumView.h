#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "shell/Screen.h"
#include "shell/ScreenKit.h"
#include "stage/render/texture_cache.h"
#include "stage/scene/button.h"
#include "stage/scene/label.h"
#include "stage/scene/scene.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

// The album: the pictures the camera kept, newest first, as cards in a grid that scrolls
// when there are many; the cards fill in one a frame. A tap on a card shows its picture large until the next tap; the
// back button returns to the main menu. An empty album says so with a picture.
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
    void readNextCard();
    void addCard(const std::filesystem::path& file, std::shared_ptr<const stage::Texture> thumbnail);
    void layOutCards();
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
    std::vector<std::filesystem::path> unread_;  // the kept pictures, newest first
    std::size_t next_ = 0;                       // the first of them not read yet
    std::vector<std::filesystem::path> files_;   // of the cards, in their order
};
