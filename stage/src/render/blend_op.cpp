#include "render/blend_op.h"

#include <set>
#include <utility>

#include "stage/base/log.h"

namespace stage {
namespace {

const char* factorName(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return "zero";
        case BlendFactor::One: return "one";
        case BlendFactor::SrcAlpha: return "source alpha";
        case BlendFactor::OneMinusSrcAlpha: return "one minus source alpha";
        case BlendFactor::DstAlpha: return "destination alpha";
        case BlendFactor::OneMinusDstAlpha: return "one minus destination alpha";
    }
    return "?";
}

}  // namespace

std::optional<pixman_op_t> blendOp(BlendFunc blend) {
    using F = BlendFactor;
    // Pictures are premultiplied, so the Porter-Duff operators are exactly
    // result = src·S + dst·D for these factor pairs.
    struct Entry {
        F src, dst;
        pixman_op_t op;
    };
    static constexpr Entry table[] = {
        {F::One, F::OneMinusSrcAlpha, PIXMAN_OP_OVER},
        {F::Zero, F::OneMinusSrcAlpha, PIXMAN_OP_OUT_REVERSE},  // the brush: erases, adds nothing
        {F::One, F::One, PIXMAN_OP_ADD},
        {F::One, F::Zero, PIXMAN_OP_SRC},
        {F::Zero, F::Zero, PIXMAN_OP_CLEAR},
        {F::DstAlpha, F::Zero, PIXMAN_OP_IN},
        {F::Zero, F::SrcAlpha, PIXMAN_OP_IN_REVERSE},
        {F::OneMinusDstAlpha, F::Zero, PIXMAN_OP_OUT},
        {F::OneMinusDstAlpha, F::One, PIXMAN_OP_OVER_REVERSE},
        {F::DstAlpha, F::OneMinusSrcAlpha, PIXMAN_OP_ATOP},
        {F::OneMinusDstAlpha, F::SrcAlpha, PIXMAN_OP_ATOP_REVERSE},
        {F::OneMinusDstAlpha, F::OneMinusSrcAlpha, PIXMAN_OP_XOR},
        // Pairs written for straight-alpha pictures: with premultiplied pictures the
        // source is already weighted by its alpha, so "source alpha" becomes "one".
        {F::SrcAlpha, F::OneMinusSrcAlpha, PIXMAN_OP_OVER},
        {F::SrcAlpha, F::One, PIXMAN_OP_ADD},
    };
    if (blend.src == F::Zero && blend.dst == F::One) return std::nullopt;
    for (const Entry& e : table) {
        if (e.src == blend.src && e.dst == blend.dst) return e.op;
    }
    static std::set<std::pair<F, F>> reported;
    if (reported.insert({blend.src, blend.dst}).second)
        log("render: blend (%s, %s) is not supported; drawing it premultiplied", factorName(blend.src),
            factorName(blend.dst));
    return PIXMAN_OP_OVER;
}

bool transparentKeepsTarget(pixman_op_t op) {
    // The others multiply the target by the source's alpha or drop it altogether.
    switch (op) {
        case PIXMAN_OP_OVER:
        case PIXMAN_OP_OUT_REVERSE:
        case PIXMAN_OP_ADD:
        case PIXMAN_OP_OVER_REVERSE:
        case PIXMAN_OP_ATOP:
        case PIXMAN_OP_XOR: return true;
        default: return false;
    }
}

bool paintsOnlyWhereShown(BlendFunc blend) {
    const std::optional<pixman_op_t> op = blendOp(blend);
    return !op || transparentKeepsTarget(*op);
}

}  // namespace stage
