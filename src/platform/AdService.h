#pragma once

// The game's one way to the advertising service. Fire and forget: nothing is returned
// and the game never waits. This desktop build has no advertising network, so every
// call is only written to the log.
class AdService {
public:
    static void showBanner(int position);
    static void hideBanner(int position);
    static void showAdMobInterstitial();
    static void showChartboostInterstitial();
};
