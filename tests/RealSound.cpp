// Only the sound tests link the mixer; the other game tests need the engine's core alone.
#include <cstdlib>

#include "GameFixture.h"
#include "stage/audio/mixer_audio_engine.h"

void GameTest::launchWithRealSound() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    launch();
    stage::director().setAudio(stage::makeMixerAudioEngine(stage::director().files()));
}
