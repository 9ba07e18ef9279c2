#pragma once

// The sound switch MUSIC and the background track. Switching sound off never stops
// the track: it only takes its volume to 0.

// The background track, when sound is on.
void playBackgroundMusic();
// The background track from its start, when sound is on.
void restartBackgroundMusic();
// The click of a button, when sound is on.
void TapSound();
// Flips MUSIC and the music volume with it; returns whether sound is now on.
bool switchSound();
