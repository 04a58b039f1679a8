/*
 * Defers painting a window background into a target area until something needs it, so pixels
 * blended over it can be mixed with the background in one pass instead of painting it first. owed_
 * is the part of the area, inside the clip, still waiting for background; BlendOver and Settle
 * remove what they cover, and SettleAll pays the rest.
 */
#include "ui/core/LazyBackground.h"

#include "platform/gfx/Blend.h"

namespace orvane {

LazyBackground::LazyBackground(gfx::Surface& target, const WindowGround& background, const gfx::Rect& area,
                               const gfx::Region* clip)
    : target_(target), background_(background), clip_(clip), owed_(area) {
    if (clip) owed_.Intersect(*clip);
    // Blending over the background needs it at the target's size; otherwise it is copied at once.
    if (background.size() != target.size()) SettleAll();
}

void LazyBackground::BlendOver(const gfx::Rect& at, const gfx::Surface& canvas, gfx::Point from,
                               unsigned alpha) {
    const gfx::Rect source{from.x, from.y, at.width, at.height};
    if (alpha == 0 || at.IsEmpty()) return;
    if (owed_.IsEmpty() || !owed_.Intersects(at)) {
        gfx::AlphaBlendPixels(target_, at, canvas, source, alpha, true, clip_);
        return;
    }
    gfx::Region fresh(at);
    // Where the canvas covers owed area, it is blended straight over the background colour or
    // backdrop; elsewhere, within the clip, it is blended over the pixels already in the target.
    fresh.Intersect(owed_);
    gfx::Region over(at);
    if (clip_) over.Intersect(*clip_);
    over.Exclude(owed_);
    owed_.Exclude(fresh);
    if (const auto plain = background_.Plain())
        gfx::BlendOverColor(target_, at, *plain, canvas, source, alpha, &fresh);
    else
        gfx::BlendOverBackdrop(target_, at, *background_.HeldPixels(), canvas, source, alpha, &fresh);
    if (!over.IsEmpty()) gfx::AlphaBlendPixels(target_, at, canvas, source, alpha, true, &over);
}

void LazyBackground::Settle(const gfx::Rect& area) {
    if (owed_.IsEmpty() || !owed_.Intersects(area)) return;
    gfx::Region part(area);
    part.Intersect(owed_);
    owed_.Exclude(part);
    background_.DrawTo(target_, &part);
}

void LazyBackground::SettleAll() {
    if (owed_.IsEmpty()) return;
    background_.DrawTo(target_, &owed_);
    owed_ = gfx::Region();
}

}  // namespace orvane
