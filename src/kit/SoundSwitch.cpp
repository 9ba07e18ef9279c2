/*
 * Lets music and button clicks sound while MUSIC is 1, and flips that switch together with the
 * music volume.
 */
#include "kit/SoundSwitch.h"

#include "kit/GameState.h"
#include "platform/AudioService.h"

void playBackgroundMusic() {
    if (MUSIC == 1) AudioService::playMusic("bg_sound.mp3", true);
}

void restartBackgroundMusic() {
    if (MUSIC != 1) return;
    AudioService::stopMusic(false);
    AudioService::playMusic("bg_sound.mp3", true);
}

void TapSound() {
    if (MUSIC == 1) AudioService::playSound("Button.mp3", false);
}

bool switchSound() {
    // Anything but 1 counts as off, so it flips to 1.
    MUSIC = MUSIC == 1 ? 0 : 1;
    AudioService::setMusicVolume(MUSIC == 1 ? 1.0f : 0.0f);
    return MUSIC == 1;
}
