#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "kit/RevealTexture.h"
#include "kit/ScreenKit.h"
#include "spa/SpaTools.h"
#include "stage/scene/layer.h"
#include "stage/scene/sprite.h"

// The single layers of the girl's face, in the order they are built.
enum FacePart { HeadTowel, Lips, ClosedEyes, EyeBrow, DarkCircles, DirtyFace, DirtyFaceArea, FacePartCount };

// The girl's face in the spa: its layers, pimples, stray hairs and masks, under the
// snapshot that the mask brushes erase. The tools change its sprites; what the face does
// by itself (snapshot, masks, bringing back what a brush hid) is here.
// Arrays the player counts from 1 (pimples, hairs, masks) keep slot 0 empty.
class SpaFace {
public:
    static constexpr int PimpleCount = 5;
    static constexpr int HairCount = 14;
    static constexpr int MaskCount = 4;

    // Builds the face on the screen; the snapshot shows the background and the girl.
    SpaFace(stage::Layer& screen, const ScreenRatios& ratios, const stage::Sprite* background,
            const stage::Sprite* character);

    // Redraws the snapshot of the face as it is now.
    void clearTexture();
    // One stamp of the brush, where the bristles are: above the finger.
    void stampAt(stage::Vec2 at);
    // Mask 4 takes the place of mask 3 under the snapshot.
    void RemoveTexture();
    // What choosing a mask brush does to the masks, then restoreFace().
    void setUpMask(const MaskSetup& setup);
    // The shower brings back, a step a move, what a brush hid.
    void pimple_extraHairAction();

    [[nodiscard]] stage::Sprite* part(FacePart p) const { return parts_[p]; }
    [[nodiscard]] stage::Sprite* pimple(int n) const { return pimples_[n]; }
    [[nodiscard]] stage::Sprite* extraHair(int n) const { return extraHairs_[n]; }
    [[nodiscard]] stage::Sprite* mask(int n) const { return masks_[n]; }
    // Until the fourteenth snip of the cutter, hairs a brush hid come back.
    [[nodiscard]] bool extraHairActive() const { return extraHairActive_; }
    void keepHairsAway() { extraHairActive_ = false; }

private:
    void drawTexture();
    // Brings back what an earlier brush stroke hid; plucked hairs and popped pimples stay gone.
    void restoreFace();

    stage::Layer& screen_;
    ScreenRatios ratios_;
    const stage::Sprite* background_;
    const stage::Sprite* character_;
    std::array<stage::Sprite*, FacePartCount> parts_{};
    std::array<stage::Sprite*, PimpleCount + 1> pimples_{};
    // hairUp 1–4, hairDown 1–3, extraLeft 1–4, extraLeftDown 1–3: the order the tools test them in.
    std::array<stage::Sprite*, HairCount + 1> extraHairs_{};
    std::array<stage::Sprite*, MaskCount + 1> masks_{};
    std::unique_ptr<RevealTexture> reveal_;
    bool extraHairActive_ = true;
};
