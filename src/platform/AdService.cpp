/*
 * Turns each advertising request into one text and sends it to the trace and the log.
 */
#include "platform/AdService.h"

#include <string>

#include "platform/Rehearsal.h"
#include "stage/base/log.h"

namespace {

void report(const std::string& call) {
    // Checked before either output, so a rehearsed build leaves neither a trace line nor a log
    // line.
    if (Rehearsal::running()) return;
    stage::trace("ad " + call);
    stage::log("ads: %s (no advertising network on this build)", call.c_str());
}

}  // namespace

void AdService::showBanner(int position) { report("showBanner " + std::to_string(position)); }

void AdService::hideBanner(int position) { report("hideBanner " + std::to_string(position)); }

void AdService::showAdMobInterstitial() { report("showAdMobInterstitial"); }

void AdService::showChartboostInterstitial() { report("showChartboostInterstitial"); }
