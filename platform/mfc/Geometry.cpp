// CPoint, CSize and CRect over the Win32 structures, with the members the layout code uses, and
// their archive form (the structure's LONGs in order).
#include "platform/mfc/Geometry.h"

#include "platform/mfc/Archive.h"

CArchive& operator<<(CArchive& ar, const POINT& p)
{
    return ar << p.x << p.y;
}
CArchive& operator<<(CArchive& ar, const SIZE& s)
{
    return ar << s.cx << s.cy;
}
CArchive& operator<<(CArchive& ar, const RECT& r)
{
    return ar << r.left << r.top << r.right << r.bottom;
}
CArchive& operator>>(CArchive& ar, POINT& p)
{
    return ar >> p.x >> p.y;
}
CArchive& operator>>(CArchive& ar, SIZE& s)
{
    return ar >> s.cx >> s.cy;
}
CArchive& operator>>(CArchive& ar, RECT& r)
{
    return ar >> r.left >> r.top >> r.right >> r.bottom;
}
