#include "spa/SpaTools.h"

#include <algorithm>
#include <cassert>

const std::array<SpaTool, 13> SpaTools = {{
    {.number = 1, .picture = &SpaView::useBrush1, .hiddenButton = 2, .rest = RestPoint, .mask = 1,
     .loop = &ScrubberLoop, .moved = &SpaView::brushMoved, .scrubsOutsideMask = true,
     .farParked = {&SpaView::useShower, &SpaView::useTowel}},
    {.number = 2, .picture = &SpaView::useShower, .hiddenButton = 3, .rest = ShowerRestPoint, .mask = 1,
     .loop = &ShowerLoop, .moved = &SpaView::showerMoved, .released = &SpaView::parkShowerWater},
    {.number = 3, .picture = &SpaView::useTowel, .hiddenButton = 4, .rest = RestPoint, .moved = &SpaView::towelMoved,
     .stopsScrubberOnDryDrop = true},
    {.number = 4, .picture = &SpaView::useBrush3, .hiddenButton = 6, .rest = RestPoint, .mask = 2,
     .loop = &ScrubberLoop, .moved = &SpaView::brushMoved},
    {.number = 5, .picture = &SpaView::useShower, .hiddenButton = 7, .rest = ShowerRestPoint, .mask = 2,
     .loop = &ShowerLoop, .moved = &SpaView::showerMoved, .released = &SpaView::parkShowerWater},
    {.number = 6, .picture = &SpaView::useTowel, .hiddenButton = 8, .rest = RestPoint, .moved = &SpaView::towelMoved},
    {.number = 7, .picture = &SpaView::useBrush2, .hiddenButton = 10, .rest = RestPoint, .mask = 3,
     .loop = &ScrubberLoop, .moved = &SpaView::brushMoved},
    {.number = 9, .picture = &SpaView::useTowel, .hiddenButton = 12, .rest = RestPoint, .moved = &SpaView::towelMoved},
    {.number = 10, .picture = &SpaView::useMasaj, .hiddenButton = 13, .rest = RestPoint, .mask = 4,
     .loop = &VibrateLoop, .moved = &SpaView::massageMoved},
    {.number = 11, .picture = &SpaView::useDarkCircleRemover, .hiddenButton = 14, .rest = RestPoint,
     .moved = &SpaView::darkCircleRemoverMoved},
    {.number = 12, .picture = &SpaView::smokeTool, .hiddenButton = 15, .rest = RestPoint,
     .moved = &SpaView::smokeMoved, .released = &SpaView::hideSmoke},
    {.number = 13, .picture = &SpaView::cutterTool, .hiddenButton = 16, .rest = RestPoint,
     .moved = &SpaView::cutterMoved},
    {.number = 14, .picture = &SpaView::usePimpleRemover, .hiddenButton = 17, .rest = RestPoint,
     .moved = &SpaView::pimpleRemoverMoved, .released = &SpaView::logPimpleCounter},
}};

const SpaTool& spaTool(int number) {
    const auto* found =
        std::find_if(SpaTools.begin(), SpaTools.end(), [&](const SpaTool& t) { return t.number == number; });
    assert(found != SpaTools.end() && "spa: no tool of that number");
    return *found;
}
