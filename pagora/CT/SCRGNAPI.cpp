// The programming interface of regions: one function per region operation.
#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCREGION.h"

namespace {

// The fold joins the null tests with ||, so one null among any number of regions raises
// eBadArgument. Call it inside SCGuard, which turns the raise into the returned status.
template <class... Regions>
void Require(const Regions*... regions)
{
    if (((regions == nullptr) || ...)) SCRaise(eBadArgument);
}

}  // namespace

status SCRegionNew(scRegion*& region, int32_t vertInt)
{
    // The new region is held in a local until the guard has reported success, so a refused
    // interval or a failed construction leaves the caller's pointer as it was.
    scRegion* made = nullptr;
    const status result = SCGuard([&] {
        if (vertInt < 1) SCRaise(eBadArgument);
        made = new scRegion(vertInt);
    });
    if (result == eNoError) region = made;
    return result;
}

status SCRegionDispose(scRegion* region)
{
    return SCGuard([&] { delete region; });
}

status SCRegionSetRect(scRegion* region, const scXRect& rect)
{
    return SCGuard([&] {
        Require(region);
        region->SetRect(rect);
    });
}

status SCRegionFromOutline(scRegion* region, const scOutlinePoint* points)
{
    return SCGuard([&] {
        // The points carry no count, so besides being non-null the list must be closed by an entry
        // of kind eOutlineEnd.
        Require(region, points);
        region->FromOutline(points);
    });
}

status SCRegionCopy(scRegion* destination, const scRegion* source)
{
    return SCGuard([&] {
        Require(destination, source);
        destination->CopyFrom(*source);
    });
}

status SCRegionSect(const scRegion* a, const scRegion* b, scRegion* destination)
{
    return SCGuard([&] {
        // All three are checked before any is dereferenced; operands whose vertical intervals
        // differ come back as status -7.
        Require(a, b, destination);
        scRegion::Intersection(*a, *b, *destination);
    });
}

status SCRegionUnion(const scRegion* a, const scRegion* b, scRegion* destination)
{
    return SCGuard([&] {
        Require(a, b, destination);
        scRegion::Union(*a, *b, *destination);
    });
}

status SCRegionXor(const scRegion* a, const scRegion* b, scRegion* destination)
{
    return SCGuard([&] {
        Require(a, b, destination);
        scRegion::Xor(*a, *b, *destination);
    });
}

status SCRegionInset(scRegion* region, int32_t dx, int32_t dy)
{
    return SCGuard([&] {
        Require(region);
        // The fixed true rounds the corners; an inset without stepping needs a direct call of
        // scRegion::Inset.
        region->Inset(dx, dy, true);
    });
}

status SCRegionSetEmpty(scRegion* region)
{
    return SCGuard([&] {
        Require(region);
        region->SetEmpty();
    });
}
